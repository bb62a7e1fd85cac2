#pragma once

#include "engine/ui/UiElement.h"

#include <QString>

#include <string>
#include <string_view>

namespace Pellucor {

/// An editable line of text. QML forwards each edit through Edit(); logic reads Text() and may
/// overwrite it. `secret` asks the view to hide what is typed (passwords).
class UiTextField : public UiElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ Placeholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool secret READ Secret NOTIFY secretChanged)
    Q_PROPERTY(int maxLength READ MaxLength NOTIFY maxLengthChanged)

public:
    explicit UiTextField(bool shown = true, QObject* parent = nullptr) : UiElement(shown, parent) {}

    const QString& Text() const { return text_; }
    std::string TextUtf8() const { return text_.toStdString(); }
    void SetText(const QString& text);
    void SetText(std::string_view utf8);

    const QString& Placeholder() const { return placeholder_; }
    void SetPlaceholder(const QString& placeholder);
    void SetPlaceholder(std::string_view utf8);

    bool Secret() const { return secret_; }
    void SetSecret(bool secret);

    /// Longest text in UTF-16 code units; longer edits are refused whole, never cut.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);

    /// From QML: the player changed the text. Returns false (and changes nothing) when the field
    /// takes no input or the text is longer than `maxLength`.
    Q_INVOKABLE bool Edit(const QString& text);
    /// From QML: the player confirmed the text (return key).
    Q_INVOKABLE void Submit();

Q_SIGNALS:
    void textChanged();
    void placeholderChanged();
    void secretChanged();
    void maxLengthChanged();
    /// The player changed the text (not raised by SetText).
    void edited(const QString& text);
    void submitted();

private:
    QString text_;
    QString placeholder_;
    bool secret_ = false;
    int maxLength_ = 32767;
};

} // namespace Pellucor
