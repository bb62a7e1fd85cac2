#pragma once

#include "engine/ui/UiElement.h"

#include <QString>

#include <string_view>

namespace Pellucor {

/// An on/off switch. Logic sets the state with SetOn (no `toggled` news: logic already knows);
/// the player flips it through Flip, which raises `toggled` with the new state.
class UiToggle : public UiElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(bool on READ On NOTIFY onChanged)
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)

public:
    explicit UiToggle(bool shown = true, QObject* parent = nullptr) : UiElement(shown, parent) {}

    bool On() const { return on_; }
    void SetOn(bool on);

    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    void SetText(std::string_view utf8);

    /// From QML: the player set the switch to `on`. Ignored while it takes no input.
    Q_INVOKABLE void Flip(bool on);

Q_SIGNALS:
    void onChanged();
    void textChanged();
    void toggled(bool on);

private:
    bool on_ = false;
    QString text_;
};

} // namespace Pellucor
