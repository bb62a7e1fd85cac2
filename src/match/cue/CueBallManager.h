#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/Signal.h"
#include "match/balls/BallSet.h"
#include "match/cue/InHandPlacement.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace Pellucor {
class App;
class SceneObject;
} // namespace Pellucor

namespace Pellucor::Game {

class MatchPhysics;

class MatchPhysics;

/// The free spot for a cue ball in hand, searched from `from` past every ball of `ballPositions` with the
/// table's object-ball radius; a search that gives up says so on the console.
FreeSpot SearchFreeSpot(App& app, const MatchPhysics& physics, glm::vec3 from,
                        std::span<const glm::vec3> ballPositions, float cueRadius);

/// The cue ball in hand: the player on turn picks it up, carries it to a clear spot in the allowed area and
/// puts it down. The three pointer calls run on every peer, which all apply the same placement rule to
/// their own frozen copy of the table, so the ball moves alike everywhere without positions being sent.
class CueBallManager : public Net::NetworkBehaviour
{
public:
    static CueBallManager* Instance(App& app);

    Handle<SceneObject> cueBallInHandCircle, handImage, headStringAreaVisible, centerObject;

    /// Object-ball positions recorded when a carry starts; the clearance test uses them.
    std::array<glm::vec3, kObjectBallCount> ballPositions{};
    float cueBallYPos = 0.0f;   ///< resting height of the cue ball's centre
    float cueBallRadius = 0.0f; ///< m
    glm::vec3 cueBallSpawnPosition{0.0f};
    glm::vec3 initialCenterObjectPosition{0.0f};
    bool isMouseButtonPressed = false; ///< a carry is in progress on this peer
    bool isDragging = false;           ///< the carried ball is moving towards its target
    bool noObstaclesFlag = true;       ///< the last requested spot was clear
    glm::vec3 targetCuePos{0.0f};      ///< where the carried ball goes: always the last clear spot
    float moveSmooth = 12.0f;          ///< 1/s
    float rpcDeadzone = 0.02f;         ///< m
    float placementTolerance = 0.04f;  ///< m
    float addedCueYPos = 0.6f;         ///< m above the resting height while carried
    bool handImageShown = false;
    bool headStringShadingShown = false;
    bool markerShown = false;
    /// The seat whose player picked the ball up; a carry ends when the turn leaves it.
    std::string carrySeatId;

    Net::Rpc<> OnPointerDownFunctionRpc{*this,
                                        "OnPointerDownFunctionRpc",
                                        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Anyone,
                                         [this](Net::ClientId sender) { return SeatOnTurn(sender); }},
                                        [this](const Net::RpcContext& c) { OnPointerDown(c.sender); }};
    Net::Rpc<float, float> OnDragFunctionRpc{
        *this,
        "OnDragFunctionRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Anyone,
         [this](Net::ClientId sender) { return SeatOnTurn(sender); }},
        [this](const Net::RpcContext&, float x, float z) { OnDrag(x, z); }};
    /// From either seat: a phone whose turn has just ended releases the ball it carried.
    Net::Rpc<> OnPointerUpFunctionRpc{*this,
                                      "OnPointerUpFunctionRpc",
                                      {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Anyone,
                                       [this](Net::ClientId sender) { return AnySeat(sender); }},
                                      [this](const Net::RpcContext&) { OnPointerUp(); }};
    Net::Rpc<glm::vec3> SetCueBallPosRpc{
        *this,
        "SetCueBallPosRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, glm::vec3 position) { SetCueBallPos(position); }};

    /// Server, after a potted cue ball: the free-spot search, the ball-in-hand call, the placement.
    void ResetCueBall();
    void ResetCueBallSpawnPosition();
    void SetCueBallPos(glm::vec3 position);
    void SetCueStickPos(glm::vec3 position);
    void ShowHandImage(bool on);
    /// Ends a carry on this peer as a release would: the balls are freed and the ball set down.
    void EndCarry();

    /// Server: the ball-in-hand call of the rules (state, hand hint, message); the rules connect it.
    Signal<> cueBallInHand;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool SeatOnTurn(Net::ClientId sender) const;
    bool AnySeat(Net::ClientId sender) const;
    void OnPointerDown(Net::ClientId sender);
    void OnDrag(float x, float z);
    void OnPointerUp();
    Routine Settle();
    bool InHandState() const;
    MatchPhysics* Physics() const;
    void ShowStickAndGuides(bool on);
    void ForgetSyncedCueBall();

    RoutineId settle_;
    /// The client that picked the ball up (the server for the computer opponent).
    Net::ClientId carrier_ = Net::kServerClientId;
};

} // namespace Pellucor::Game
