/*
 * Holds a text field's state and signals a property only when it changes. Logic writes through the
 * setters, which check neither the length limit nor whether input is accepted; the player's
 * changes go through Edit, which checks both and raises edited after textChanged.
 */
#include "engine/ui/UiTextField.h"

namespace Pellucor {

void UiTextField::SetText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    Q_EMIT textChanged();
}

void UiTextField::SetText(std::string_view utf8)
{
    SetText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void UiTextField::SetPlaceholder(const QString& placeholder)
{
    if (placeholder_ == placeholder)
        return;
    placeholder_ = placeholder;
    Q_EMIT placeholderChanged();
}

void UiTextField::SetPlaceholder(std::string_view utf8)
{
    SetPlaceholder(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void UiTextField::SetSecret(bool secret)
{
    if (secret_ == secret)
        return;
    secret_ = secret;
    Q_EMIT secretChanged();
}

void UiTextField::SetMaxLength(int maxLength)
{
    // A negative limit becomes 0, which leaves Edit accepting only the empty text. Text already
    // longer than a new limit stays.
    maxLength = maxLength < 0 ? 0 : maxLength;
    if (maxLength_ == maxLength)
        return;
    maxLength_ = maxLength;
    Q_EMIT maxLengthChanged();
}

bool UiTextField::Edit(const QString& text)
{
    if (!AcceptsInput() || text.size() > maxLength_)
        return false;
    // An unchanged text counts as accepted but raises no signal.
    if (text_ == text)
        return true;
    text_ = text;
    Q_EMIT textChanged();
    Q_EMIT edited(text_);
    return true;
}

void UiTextField::Submit()
{
    if (AcceptsInput())
        Q_EMIT submitted();
}

} // namespace Pellucor
