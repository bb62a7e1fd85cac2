#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace Pellucor::Game {

struct BallPose
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Where potted balls are shown: a ball first shows at `start` and glides to its place, the first at
/// `end` and each next one a ball diameter further along +z.
struct TrayPlaces
{
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float ballRadius = 0.11f; ///< m
    /// This phone has moved its tray to the other end of the table (x changes sign); the server's
    /// tray never moves.
    bool mirrored = false;
};

/// What the rules ask of the table in motion and of the cue. The owner of the balls registers one under
/// this type in the App's single instances; ball 0..14 are the object balls and 15 the cue ball.
class BoardTable
{
public:
    virtual ~BoardTable() = default;

    virtual BallPose Pose(int ball) const = 0;
    /// Shown, in play and at rest at `pose` (the server's word on where a ball lies).
    virtual void PlaceAtRest(int ball, const BallPose& pose) = 0;
    /// Stopped and hidden where it dropped; the cue ball also goes to the middle of the table.
    virtual void HidePotted(int ball) = 0;
    virtual void ShowBall(int ball) = 0;
    /// Shown on the bed (or in the tray); false while `HidePotted` keeps it out of sight.
    virtual bool Shown(int /*ball*/) const { return true; }
    /// Still on the bed: neither gliding to the tray nor in it.
    virtual bool InPlay(int /*ball*/) const { return false; }
    /// Takes the ball out of play, shows it at `start` and starts its glide to `target`.
    virtual void GlideToTray(int ball, glm::vec3 start, glm::vec3 target) = 0;
    /// Out of play and still at `position` in the tray, with no glide.
    virtual void PutInTray(int ball, glm::vec3 position) = 0;
    virtual TrayPlaces Tray() const = 0;
    /// The tray to the other end of the table, on this peer only: its places change the sign of x.
    virtual void MirrorTray() {}
    /// A ball in the tray, or gliding to it, moves to world x `x` (its glide ends there too); a ball
    /// still waiting for its glide is left alone.
    virtual void MoveTrayBall(int /*ball*/, float /*x*/) {}
    /// The rack spot of a ball (the 8-ball's is where it is re-spotted).
    virtual glm::vec3 RackSpot(int ball) const = 0;
    /// The nearest place to `preferred` where `ball` touches no other ball in play; none when the table
    /// has no room.
    virtual std::optional<glm::vec3> FreeSpotNear(int ball, glm::vec3 preferred) const = 0;
    /// Every ball in play frozen (a carry) or free again.
    virtual void SetRemainingBallsKinematic(bool kinematic) = 0;

    /// The scratch placement: the cue ball on a free spot, at rest (the rules announce the ball in hand).
    virtual void ResetCueBallOnFreeSpot() = 0;
    /// The stick back behind the cue ball for the next shot, on this peer.
    virtual void ResetCueStick() {}
    /// The ball-state sync: strict correction (`true`) from turn completion to the next strike.
    virtual void SetStrictCorrection(bool /*strict*/) {}
    /// The ball-state sync forgets a ball that goes to the tray.
    virtual void UnregisterFromSync(int /*ball*/) {}
    virtual void ShowHandImage(bool /*show*/) {}
    virtual void EnableCue(bool /*enable*/) {}
    /// The table's touch layer on this phone.
    virtual void ShowTouchLayer(bool /*show*/) {}
    virtual bool TopCameraActive() const { return true; }
    /// Switches between the stick camera and the top camera.
    virtual void CameraTransition() {}
    /// The networked object id of a ball (0 when it has none), and back (-1 when none).
    virtual std::uint64_t NetworkIdOf(int /*ball*/) const { return 0; }
    virtual int BallOfNetworkId(std::uint64_t /*id*/) const { return -1; }
};

} // namespace Pellucor::Game
