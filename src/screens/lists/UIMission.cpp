/*
 * Turns a mission's figures into the texts, bar and marks of a row, and answers its buttons with a
 * sound and, for sharing and rating, a call to the InvitationShare.
 */
#include "screens/lists/UIMission.h"

#include "foundation/audio/GlobalAudio.h"
#include "screens/lists/InvitationShare.h"
#include "screens/lists/ListFormats.h"

#include <algorithm>
#include <cmath>

namespace Pellucor {

void UIMission::SetData(const std::string& missionId, const std::string& text, bool done, double xp,
                        double points, double progressNow, double maximum, bool isClaimed)
{
    id = missionId;
    description = QString::fromStdString(text);
    complated = done;
    rewardXp = ListFormats::RewardText(xp);
    rewardPoint = ListFormats::RewardText(points);
    progress =
        ListFormats::GeneralNumber(progressNow) + QStringLiteral(" / ") + ListFormats::GeneralNumber(maximum);
    // 3 of 4 fills 0.75 of the bar. With a maximum of 0 or less there is nothing to divide by, so
    // the done mark decides between full and empty.
    const double fill = maximum > 0 ? progressNow / maximum : (done ? 1.0 : 0.0);
    // std::clamp would let NaN through, so a value that is not finite empties the bar. 5 of 4 is
    // held at 1, while the progress text keeps the real figures.
    progressFill = std::isfinite(fill) ? std::clamp(fill, 0.0, 1.0) : 0.0;
    claimed = isClaimed;
}

void UIMission::ButtonShare()
{
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "ButtonGeneral");
    // Without a share object the button only makes its sound.
    if (share_)
        share_->ShareTextButton();
}

void UIMission::ButtonRate()
{
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "ButtonGeneral");
    if (share_)
        share_->OpenPlayStore();
}

void UIMission::ButtonClaim()
{
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "Yes");
}

QVariantMap UIMission::Row() const
{
    return {{QStringLiteral("id"), QString::fromStdString(id)},
            {QStringLiteral("description"), description},
            {QStringLiteral("rewardXp"), rewardXp},
            {QStringLiteral("rewardPoint"), rewardPoint},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("fill"), progressFill},
            {QStringLiteral("done"), complated},
            {QStringLiteral("claimed"), claimed}};
}

} // namespace Pellucor
