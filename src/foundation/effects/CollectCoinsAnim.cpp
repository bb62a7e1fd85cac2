/*
 * Turns a burst of coins into rows of a published list. For each coin PlayAnim inserts a row with
 * its own id, start point and delay, and starts a RemoveCoinAfter routine that takes the row out
 * when its flight time is over. Overlapping bursts share the one list and the one id counter, so a
 * row is found by id and not by its position, which shifts with each insert.
 */
#include "foundation/effects/CollectCoinsAnim.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Pellucor {

void CollectCoinsAnim::Awake()
{
    if (auto* root = GetApp().Service<UiRoot>())
        publication_ = root->Publish(publishName_, coins_);
}

void CollectCoinsAnim::OnDestroy()
{
    // Withdrawn first, so the list is no longer published when its rows are cleared.
    publication_.Withdraw();
    coins_.Clear();
}

void CollectCoinsAnim::PlayAnim(int count, const glm::vec3& worldPosition)
{
    if (!m_camera) {
        GetApp().Log().Warning("CollectCoinsAnim: no camera to place the coins; nothing flies.");
        return;
    }
    const glm::vec2 start = m_camera(worldPosition);
    const glm::vec3 here = Object().Position();
    const glm::vec2 target(here.x, here.y);
    // A count of 50 with the default limit gives 30 coins, and a negative count gives none. The
    // inner max keeps the upper bound from falling below 0, as std::clamp needs.
    const int coins = std::clamp(count, 0, std::max(0, MaxCoinsCount));
    Random& random = GetApp().Rng();
    for (int i = 0; i < coins; ++i) {
        // Uniform over the disc: the square root keeps coins from crowding its centre.
        const float radius = SpawnCircleRadius * std::sqrt(static_cast<float>(random.NextDouble()));
        const float angle = static_cast<float>(random.NextDouble() * 2 * std::numbers::pi);
        const glm::vec2 from = start + radius * glm::vec2(std::cos(angle), std::sin(angle));
        const double delay = static_cast<double>(CoinFlyDelay) * i;
        const std::uint64_t id = nextCoinId_++;
        // Row 0 is drawn first, so each new coin starts behind the ones already flying.
        coins_.Insert(0, {{"id", QVariant::fromValue<qulonglong>(id)},
                          {"picture", QString::fromStdString(CoinPrefab)},
                          {"fromX", from.x},
                          {"fromY", from.y},
                          {"toX", target.x},
                          {"toY", target.y},
                          {"delay", delay},
                          {"duration", static_cast<double>(CoinFlyDuration)},
                          {"easing", QString::fromStdString(CoinFlyEase)}});
        // With the default times, the last of 30 coins waits 29 * 0.03 = 0.87 s and its row goes
        // at 1.37 s.
        StartRoutine(RemoveCoinAfter(id, delay + CoinFlyDuration));
    }
}

Routine CollectCoinsAnim::RemoveCoinAfter(std::uint64_t coinId, double seconds)
{
    co_await Seconds(seconds);
    for (int i = 0; i < coins_.Count(); ++i)
        if (coins_.Row(i).value("id").toULongLong() == coinId) {
            coins_.RemoveAt(i);
            break;
        }
}

} // namespace Pellucor
