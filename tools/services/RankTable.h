#pragma once

#include <QJsonObject>
#include <QString>

namespace Pellucor::Services {

/// Rank tiers by points. The names are the ones the client has badges for.
class RankTable
{
public:
    struct Tier
    {
        QString name;
        int minPoint = 0;
        int maxPoint = 0; ///< where the tier ends; the last tier's is its cap
    };

    static Tier ForPoints(int points);
    /// "name", "currentPoint", "maxPoint" of the user record and the reward.
    static QJsonObject Describe(int points);

    static constexpr int kWinPoints = 25;
    static constexpr int kLossPoints = 10;
};

} // namespace Pellucor::Services
