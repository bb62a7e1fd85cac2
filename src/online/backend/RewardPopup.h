#pragma once

#include "online/backend/JsonNode.h"

#include <string>

namespace Pellucor {

class APIManager;

/// The popup that shows balance gains: one icon and one amount per kind (0 earning, 1 shop,
/// 2 referral), and the earning-balance gain of a reward or a claim.
class RewardPopup
{
public:
    explicit RewardPopup(APIManager& session) : session_(session) {}

    void ShowReward(int index, double value);
    void CloseAllIconReward();
    /// The new earning balance is node."currentBalanceEarning"; a gain above 0 is shown.
    void GetShowBalance(const JsonNode& node);
    void GetShowBalanceUSDC(const JsonNode& node);
    void GetShowBalanceRef(double amount);

    /// "#,##0.####": thousands grouped, at most four decimals, no trailing zeros.
    static std::string AmountText(double value);

private:
    APIManager& session_;
};

} // namespace Pellucor
