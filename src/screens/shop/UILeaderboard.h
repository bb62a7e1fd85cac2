#pragma once

#include <QVariantMap>

#include <string>

namespace Pellucor {

/// One fixed row of the leaderboard: the place, the player's name, their tier and points.
class UILeaderboard
{
public:
    /// The place as the board prints it: at least two digits (01, 02, ... 10, 11, 100).
    static std::string PlaceNumber(int number);

    void SetDataDisplay(int number, const std::string& name, const std::string& tier,
                        const std::string& points);

    /// number, name, tier, tierPicture ("rank/N"), points.
    QVariantMap Row() const;

    std::string numberText;
    std::string nameLead;
    std::string rankLead;
    std::string pointText;
    bool shown = false;
};

} // namespace Pellucor
