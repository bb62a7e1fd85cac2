#pragma once

#include "engine/ui/UiElement.h"

#include <fmt/format.h>

#include <QString>

#include <string>
#include <string_view>

namespace Pellucor {

/// A line of text. Always shown as plain text: names and messages come from players and the
/// backend, and markup in them must never be interpreted.
class UiLabel : public UiElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)

public:
    explicit UiLabel(bool shown = true, QObject* parent = nullptr) : UiElement(shown, parent) {}

    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    /// UTF-8 text.
    void SetText(std::string_view text);
    void SetText(const char* text) { SetText(std::string_view(text)); }
    template <class... Args>
        requires(sizeof...(Args) > 0)
    void SetText(fmt::format_string<Args...> format, Args&&... args)
    {
        SetText(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    /// The text as UTF-8.
    std::string TextUtf8() const { return text_.toStdString(); }

Q_SIGNALS:
    void textChanged();

private:
    QString text_;
};

} // namespace Pellucor
