#pragma once

#include "engine/ui/UiElement.h"

#include <QString>

#include <string_view>

namespace Pellucor {

/// A button: its label and whether it can be pressed. QML calls Click(); logic listens to `clicked`.
class UiButton : public UiElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)

public:
    explicit UiButton(bool shown = true, QObject* parent = nullptr) : UiElement(shown, parent) {}

    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    void SetText(std::string_view utf8);

    /// From QML: the player pressed the button. Ignored while it is hidden or not interactable.
    Q_INVOKABLE void Click();

Q_SIGNALS:
    void textChanged();
    void clicked();

private:
    QString text_;
};

} // namespace Pellucor
