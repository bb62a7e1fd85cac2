#include "engine/ui/UiToggle.h"

namespace Pellucor {

void UiToggle::SetOn(bool on)
{
    if (on_ == on)
        return;
    on_ = on;
    Q_EMIT onChanged();
}

void UiToggle::SetText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    Q_EMIT textChanged();
}

void UiToggle::SetText(std::string_view utf8)
{
    SetText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void UiToggle::Flip(bool on)
{
    if (!AcceptsInput())
        return;
    // Raised even when the state is unchanged: a switch pressed twice quickly still reports both.
    SetOn(on);
    Q_EMIT toggled(on);
}

} // namespace Pellucor
