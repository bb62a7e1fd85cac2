/*
 * Holds a button's label and reports accepted presses, staying silent when the text is unchanged
 * or input is refused.
 */
#include "engine/ui/UiButton.h"

namespace Pellucor {

void UiButton::SetText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    Q_EMIT textChanged();
}

void UiButton::SetText(std::string_view utf8)
{
    SetText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void UiButton::Click()
{
    if (AcceptsInput())
        Q_EMIT clicked();
}

} // namespace Pellucor
