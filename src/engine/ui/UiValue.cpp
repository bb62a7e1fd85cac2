/*
 * Keeps a number inside its range whichever of the two is set, and turns drags into the same
 * clamped writes. NaN is refused at each entry, because it compares unequal even to itself and
 * would defeat the clamp and the change checks.
 */
#include "engine/ui/UiValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Pellucor {

double UiValue::Clamp(double value) const
{
    return std::clamp(value, minimum_, maximum_);
}

void UiValue::SetValue(double value)
{
    if (std::isnan(value))
        return;
    value = Clamp(value);
    if (value_ == value)
        return;
    value_ = value;
    Q_EMIT valueChanged();
}

void UiValue::SetRange(double minimum, double maximum)
{
    if (std::isnan(minimum) || std::isnan(maximum))
        return;
    // std::clamp needs minimum <= maximum, so (10, 2) becomes 2..10.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (minimum != minimum_ || maximum != maximum_) {
        minimum_ = minimum;
        maximum_ = maximum;
        Q_EMIT rangeChanged();
    }
    const double clamped = Clamp(value_);
    if (clamped != value_) {
        value_ = clamped;
        Q_EMIT valueChanged();
    }
}

double UiValue::Fraction() const
{
    const double span = maximum_ - minimum_;
    // An empty range gives 0 instead of dividing by zero; 3 in 2..6 gives 0.25.
    return span > 0 ? (value_ - minimum_) / span : 0;
}

void UiValue::Move(double value)
{
    if (!AcceptsInput() || std::isnan(value))
        return;
    SetValue(value);
    // Raised even when the value stayed the same, and with the clamped value: 12 in 0..10 reports
    // 10.
    Q_EMIT moved(value_);
}

void UiValue::Release()
{
    if (AcceptsInput())
        Q_EMIT released(value_);
}

} // namespace Pellucor
