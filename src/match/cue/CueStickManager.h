#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/Signal.h"

#include <QString>
#include <glm/vec3.hpp>

#include <functional>

namespace Pellucor {
class SceneObject;
}

namespace Pellucor::Game {

class MatchPhysics;

/// The cue stick of the match: its yaw about the cue ball (the aim), its pull-back (the power), its reset
/// before each shot, and the strike. The server is the authority over yaw, power and the strike: the phone
/// on turn (or the computer opponent on the server) asks, the server decides and tells every peer to move
/// its own stick and strike its own cue ball.
class CueStickManager : public Net::NetworkBehaviour
{
public:
    static CueStickManager* Instance(App& app);

    /// The stick's objects: the pivot on the cue ball, the stick under it, the visible cue under that, and
    /// the point in front of the ball that the aim line aims at.
    Handle<SceneObject> cueStickParent, cueStick, cueTip, cubeDummy, guideLines;

    float targetYaw = 0.0f; ///< degrees, 0..360
    float speed = 5.0f;     ///< turning speed factor; 2 once a cue sensitivity is applied
    bool isOnTopCameraActive = true;
    bool isAimingWheelActive = false;
    float prevSliderValue = 0.0f; ///< the power the tip shows on this peer
    float v_forceValue = 0.0f;    ///< the power last received by the server; the strike reads it
    float forceFromCueStick = 92.0f, constantForceFromCueStick = 92.0f, initalForce = 92.0f;
    float maxTargetSpeed = 12.0f; ///< m/s at full power
    float maxOmega = 300.0f;      ///< rad/s right after a strike
    float torqueXValue = 0.0f;    ///< top (positive) or draw, −1..1
    float torqueZValue = 0.0f;    ///< side, −1..1
    bool showGuidelineFlag = true;
    bool firstHitDoneBall = true, firstHitDoneCueBall = true;
    bool isStrikeCompleted = false;
    glm::vec3 startCueStickPosition{0.0f};
    float ballRadius = 0.11f;
    float initialMaxLength = 1.1f, maxLength = 1.1f;
    bool GameLoggerDraw = true;
    int cueSensitivity = 1;

    /// Server: a strike was accepted this turn; cleared by the reset before the next shot.
    bool strikeTakenThisTurn = false;
    /// Every peer: a strike was applied and the turn has not been reset yet. The cue ball may not be
    /// picked up or moved meanwhile.
    bool strikeInProgress = false;
    /// Server: a pocket call is waiting for its answer; the pocket call sets it. No strike meanwhile.
    std::function<bool()> pocketCallPending;

    glm::vec3 CalculateContactPoint(glm::vec3 aim, float torqueZ, float torqueX) const;
    void ApplySpinAfterImpulse(glm::vec3 impulse, glm::vec3 contactPoint, float sideSpin, float topSpin);
    Routine ResetGameFlag();

    void RotateCueStick(glm::vec2 dragDirection, float dragDistance, glm::vec3 touchPoint);
    void LocalRotateStick(float yaw, float magnitude);
    void ResetCueStickServer();
    void ResetCueStick(glm::vec3 ballPosition);
    void ResetStickPos();
    void SetCueSensitivity(int value);
    float CurrentYaw() const;
    /// The stick's rotation as the strike carries it: Euler angles in degrees, the yaw about up.
    glm::vec3 StickRotation() const { return {0.0f, CurrentYaw(), 0.0f}; }
    /// The stick's aim in the table plane, from the cue ball towards the aim point.
    glm::vec3 StickAim() const;

    // ---- cameras, settings and the cue's ratings ----------------------------------------------------------
    /// Priorities of the two match cameras: the active one has 10, the other 5.
    int cameraTopPriority = 10, cameraStickPriority = 5;
    /// The stick camera's follow offset, and its home.
    glm::vec3 stickCameraOffset{0.0f, 1.5f, -3.0f};
    glm::vec3 camStickFollowOffset{0.0f, 1.5f, -3.0f};
    float zoomSpeed = 1.4f, minZoom = 6.0f, maxZoom = 2.0f;
    /// The power bar and the in-hand indicator may be shown.
    bool indicatorShown = true;
    void CameraTransition();
    /// `dragUp` is the vertical part of the normalised drag direction, −1..1.
    void ZoomViewCamera(float dragUp);
    int GetTapToAimFlag() const;
    int GetAimingWheelFlag() const;
    int GetCueSensitivity() const;
    int GetPowerBarLocationFlag() const;
    void EnableIndicator(bool on);
    void EnableCue(bool on);
    void UpdateForceCueStickProperty(int force);
    void UpdateSpinCueStickProperty(int spin);
    void UpdateAimCueStickProperty(int aim);
    /// News for the HUD: which camera is active now (true: the top view); the indicators' visibility.
    Signal<bool> cameraChanged;
    /// The first turn of the stick by drag: the HUD hides its rotate tutorial.
    Signal<> rotateTutorialDone;
    Signal<bool> indicatorChanged;

    /// Whether the server would take a strike from the seat `seatId` now.
    bool StrikeAllowed(const std::string& seatId) const;

    // ---- remote calls ----------------------------------------------------------------------------------
    Net::Rpc<glm::vec3, QString, float, float, glm::vec3> StrikeTheBallRpc{
        *this,
        "StrikeTheBallRpc",
        {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone,
         [this](Net::ClientId sender) { return SeatOnTurn(sender); }},
        [this](const Net::RpcContext&, glm::vec3 rot, QString id, float side, float top, glm::vec3 aim) {
            OnStrikeRequest(rot, id, side, top, aim);
        }};
    Net::Rpc<glm::vec3, glm::vec3, glm::vec3, float> OnStrikeTheBallRpc{
        *this,
        "OnStrikeTheBallRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, glm::vec3 rot, glm::vec3 impulse, glm::vec3 contact, float length) {
            OnStrike(rot, impulse, contact, length);
        }};
    Net::Rpc<float> SetRotateRpc{*this,
                                 "SetRotateRpc",
                                 {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone,
                                  [this](Net::ClientId sender) { return SeatOnTurn(sender); }},
                                 [this](const Net::RpcContext&, float step) { OnSetRotate(step); }};
    Net::Rpc<float> TapAndRotateCueStickRpc{
        *this,
        "TapAndRotateCueStickRpc",
        {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone,
         [this](Net::ClientId sender) { return SeatOnTurn(sender); }},
        [this](const Net::RpcContext&, float angle) { OnTapAngle(angle); }};
    Net::Rpc<float, float> DisplayRotateStickRpc{
        *this,
        "DisplayRotateStickRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, float yaw, float magnitude) { LocalRotateStick(yaw, magnitude); }};
    Net::Rpc<float> UpdateForceValueRpc{*this,
                                        "UpdateForceValueRpc",
                                        {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone,
                                         [this](Net::ClientId sender) { return SeatOnTurn(sender); }},
                                        [this](const Net::RpcContext&, float power) { OnPower(power); }};
    /// To the pure clients only: the host moves its tip in the server handler.
    Net::Rpc<glm::vec3, float> DisplayForceStickClientRpc{
        *this,
        "DisplayForceStickClientRpc",
        {Net::To::NotServer, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, glm::vec3 step, float power) { MoveTip(step, power); }};
    Net::Rpc<glm::vec3> ResetCueStickRpc{
        *this,
        "ResetCueStickRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, glm::vec3 position) { ResetCueStick(position); }};

    /// News for the HUD and the sync: a strike was applied here; the stick was reset for a shot.
    Signal<> strikeApplied;
    Signal<> stickReset;
    /// 0.4 s after a strike, when the turn markers go.
    Signal<> turnMarkersOff;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool SeatOnTurn(Net::ClientId sender) const;
    void OnStrikeRequest(glm::vec3 rotation, const QString& seatId, float side, float top, glm::vec3 aim);
    void OnStrike(glm::vec3 rotation, glm::vec3 impulse, glm::vec3 contact, float length);
    void OnSetRotate(float step);
    void OnTapAngle(float angle);
    void OnPower(float power);
    void MoveTip(glm::vec3 step, float power);
    void BroadcastTurn(float yaw, float magnitude);
    Routine Rotate(float yaw, float magnitude);
    MatchPhysics* Physics() const;

    RoutineId rotateStick_;
    RoutineId resetGameFlag_;
};

} // namespace Pellucor::Game
