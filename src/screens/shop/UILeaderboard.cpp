/*
 * Formats one leaderboard entry into text fields and hands them to the view as a map.
 */
#include "screens/shop/UILeaderboard.h"

#include "match/hud/HudManager.h"

#include <fmt/format.h>

namespace Pellucor {

std::string UILeaderboard::PlaceNumber(int number)
{
    // Two is a minimum width, not a limit: 7 gives "07" and 100 stays "100".
    return fmt::format("{:02}", number);
}

void UILeaderboard::SetDataDisplay(int number, const std::string& name, const std::string& tier,
                                   const std::string& points)
{
    numberText = PlaceNumber(number);
    nameLead = name;
    rankLead = tier;
    pointText = points;
}

QVariantMap UILeaderboard::Row() const
{
    // The tier's picture is worked out from rankLead at each call, so it cannot disagree with the
    // tier's name.
    return {{"number", QString::fromStdString(numberText)},
            {"name", QString::fromStdString(nameLead)},
            {"tier", QString::fromStdString(rankLead)},
            {"tierPicture", QStringLiteral("rank/%1").arg(Hud::RankedTierImage(rankLead))},
            {"points", QString::fromStdString(pointText)}};
}

} // namespace Pellucor
