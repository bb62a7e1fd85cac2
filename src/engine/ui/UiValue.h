#pragma once

#include "engine/ui/UiElement.h"

namespace Pellucor {

/// A number in a range: a progress bar the player only watches, or a slider the player drags
/// (the power bar). QML forwards drags through Move and the end of a drag through Release.
class UiValue : public UiElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(double value READ Value NOTIFY valueChanged)
    Q_PROPERTY(double minimum READ Minimum NOTIFY rangeChanged)
    Q_PROPERTY(double maximum READ Maximum NOTIFY rangeChanged)
    /// Where the value sits in its range, 0..1: what a bar draws.
    Q_PROPERTY(double fraction READ Fraction NOTIFY valueChanged)

public:
    explicit UiValue(bool shown = true, QObject* parent = nullptr) : UiElement(shown, parent) {}

    double Value() const { return value_; }
    /// Clamped into the range; NaN is refused.
    void SetValue(double value);
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    /// Swaps reversed bounds; the value is clamped into the new range.
    void SetRange(double minimum, double maximum);
    double Fraction() const;

    /// From QML: the player dragged to `value`. Ignored while it takes no input or for NaN.
    Q_INVOKABLE void Move(double value);
    /// From QML: the player let go.
    Q_INVOKABLE void Release();

Q_SIGNALS:
    void valueChanged();
    void rangeChanged();
    void moved(double value);
    void released(double value);

private:
    double Clamp(double value) const;

    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 1;
};

} // namespace Pellucor
