/*
 * Stores a picture's source, fill and opacity, clamping both numbers before comparing, so 1.5 on a
 * fill of 1 signals nothing.
 */
#include "engine/ui/UiPicture.h"

#include <cmath>

namespace Pellucor {

double ClampUnit(double value)
{
    // NaN fails both comparisons below and would pass through; as it never equals itself, the
    // setters would then signal on every call.
    if (std::isnan(value))
        return 0;
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

void UiPicture::SetSource(const QString& source)
{
    if (source_ == source)
        return;
    source_ = source;
    Q_EMIT sourceChanged();
}

void UiPicture::SetSource(std::string_view utf8)
{
    SetSource(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void UiPicture::SetFillAmount(double fill)
{
    fill = ClampUnit(fill);
    if (fillAmount_ == fill)
        return;
    fillAmount_ = fill;
    Q_EMIT fillAmountChanged();
}

void UiPicture::SetOpacity(double opacity)
{
    opacity = ClampUnit(opacity);
    if (opacity_ == opacity)
        return;
    opacity_ = opacity;
    Q_EMIT opacityChanged();
}

} // namespace Pellucor
