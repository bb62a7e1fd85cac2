#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPublication.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Pellucor {

/// Coins that fly from a point of the world to this object (a balance on the screen).
///
/// Each coin is a row of `coins`, published under the name given at construction, that tells
/// the view where the coin starts and ends, its delay, duration and ease; the view flies it. The
/// row goes when its flight is over. Screen points are in canvas units.
class CollectCoinsAnim : public Component
{
public:
    /// Projects a world point onto the canvas: the main camera.
    using Projection = std::function<glm::vec2(const glm::vec3&)>;

    explicit CollectCoinsAnim(std::string publishName = "collectCoins") : publishName_(std::move(publishName))
    {}

    /// The picture each coin shows (the coin template).
    std::string CoinPrefab = "coin";
    int MaxCoinsCount = 30;
    /// Canvas units.
    float SpawnCircleRadius = 10;
    Projection m_camera;
    /// Seconds of scaled time.
    float CoinFlyDuration = 0.5f;
    float CoinFlyDelay = 0.03f;
    /// An ease named as QML's easing curves name it.
    std::string CoinFlyEase = "OutCubic";

    /// Flies min(count, MaxCoinsCount) coins from `worldPosition` to this object, each
    /// `CoinFlyDelay` after the one before. Without a camera nothing flies and a warning is logged.
    void PlayAnim(int count, const glm::vec3& worldPosition);

    const UiList& Coins() const { return coins_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine RemoveCoinAfter(std::uint64_t coinId, double seconds);

    std::string publishName_;
    UiList coins_;
    UiPublication publication_;
    std::uint64_t nextCoinId_ = 1;
};

} // namespace Pellucor
