#pragma once

#include "engine/runtime/Component.h"
#include "match/rules/BoardTable.h"

namespace Pellucor::Game {

/// The board's view of the real table: the balls of `MatchPhysics`, the stick of `CueStickManager` and
/// the cue ball in hand of `CueBallManager`, found through the App's single instances when called. It
/// registers itself as the `BoardTable` unless the scene already has one.
class PhysicsBoardTable : public Component, public BoardTable
{
public:
    BallPose Pose(int ball) const override;
    void PlaceAtRest(int ball, const BallPose& pose) override;
    void HidePotted(int ball) override;
    bool Shown(int ball) const override;
    void ShowBall(int ball) override;
    bool InPlay(int ball) const override;
    void GlideToTray(int ball, glm::vec3 start, glm::vec3 target) override;
    void PutInTray(int ball, glm::vec3 position) override;
    TrayPlaces Tray() const override;
    void MirrorTray() override { trayMirrored_ = !trayMirrored_; }
    void MoveTrayBall(int ball, float x) override;
    glm::vec3 RackSpot(int ball) const override;
    std::optional<glm::vec3> FreeSpotNear(int ball, glm::vec3 preferred) const override;
    void SetRemainingBallsKinematic(bool kinematic) override;
    void ResetCueBallOnFreeSpot() override;
    void ResetCueStick() override;
    void ShowHandImage(bool show) override;
    bool TopCameraActive() const override;
    void EnableCue(bool enable) override;
    void CameraTransition() override;
    void SetStrictCorrection(bool strict) override;
    void UnregisterFromSync(int ball) override;
    std::uint64_t NetworkIdOf(int ball) const override;
    int BallOfNetworkId(std::uint64_t id) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetShown(int ball, bool shown);

    bool trayMirrored_ = false;
};

} // namespace Pellucor::Game
