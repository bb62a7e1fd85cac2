/*
 * Records which tween should run and announces each request that alters that record.
 */
#include "engine/ui/UiTween.h"

namespace Pellucor {

namespace {
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

void UiTween::Restart(std::string_view id)
{
    tweenId_ = FromUtf8(id);
    playing_ = true;
    // When the same id is already playing, only the new serial tells a view to start over.
    ++serial_;
    Q_EMIT changed();
}

void UiTween::Play(std::string_view id)
{
    const QString name = FromUtf8(id);
    if (name != tweenId_) {
        Restart(id);
        return;
    }
    if (playing_)
        return;
    // The serial stays as it is, so a resume does not look like a restart.
    playing_ = true;
    Q_EMIT changed();
}

void UiTween::Pause()
{
    if (!playing_)
        return;
    playing_ = false;
    Q_EMIT changed();
}

} // namespace Pellucor
