/*
 * Stores a label's text, converting UTF-8 input to QString first, and signals only when it
 * differs.
 */
#include "engine/ui/UiLabel.h"

namespace Pellucor {

void UiLabel::SetText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    Q_EMIT textChanged();
}

void UiLabel::SetText(std::string_view text)
{
    SetText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace Pellucor
