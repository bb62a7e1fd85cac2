/*
 * Turns requests from the seat on turn into one cue stick and one strike shared by the peers. Yaw
 * steps, power and strikes go to the server, whose handlers work out the target yaw, tip step or
 * impulse and send out the result for the peers to replay. A shot runs in a cycle: ResetCueStick
 * opens it, turns and power changes adjust it, OnStrikeRequest closes it with strikeTakenThisTurn,
 * OnStrike applies the impulse, and ResetGameFlag reports the strike and hides the stick. Only the
 * next ResetCueStick lets another strike through.
 */
#include "match/cue/CueStickManager.h"

#include "engine/device/Prefs.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/CueBallCollisionHandler.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/SeatSender.h"
#include "match/cue/StrikeLog.h"
#include "match/cue/StrikeMath.h"
#include "match/game/BilliardDataManager.h"
#include "match/game/GameManager.h"

#include <QString>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::Game {
CueStickManager* CueStickManager::Instance(App& app)
{
    return app.Singletons().Get<CueStickManager>();
}

void CueStickManager::Awake()
{
    GetApp().Singletons().Set(this);
}

void CueStickManager::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

void CueStickManager::Start()
{
    speed = 5.0f;
    // This is the rest place that OnStrike, ResetCueStick and ResetStickPos put the stick back to,
    // so the stick must stand at rest when Start runs.
    if (auto* stick = cueStick.Get())
        startCueStickPosition = stick->localPosition;
    if (auto* physics = Physics()) {
        ballRadius = physics->World().Radius(physics->Body(kCueBallIndex));
        // The handler holds a guard instead of a bare pointer, so a hit after this manager is gone
        // does nothing. ResetCueStick sets firstHitDoneCueBall to true; the first ball the cue
        // ball hits turns it false for the rest of the shot.
        physics->cueBallHitBall.Connect([guard = GuardOf(this)](int) {
            if (auto* self = guard.Get())
                self->firstHitDoneCueBall = false;
        });
    }
}

MatchPhysics* CueStickManager::Physics() const
{
    return MatchPhysics::Instance(GetApp());
}

bool CueStickManager::SeatOnTurn(Net::ClientId sender) const
{
    return IsSeatOnTurnSender(GetApp(), sender);
}

// The offset is relative to the ball's centre, and adding the centre makes it the world point that
// AddImpulseAtPoint takes. OnStrikeRequest passes side as torqueZ and top as torqueX; swapping
// them would turn side spin into top or draw.
glm::vec3 CueStickManager::CalculateContactPoint(glm::vec3 aim, float torqueZ, float torqueX) const
{
    const glm::vec3 offset = LoggedContactOffset(GetApp(), aim, torqueZ, torqueX, ballRadius);
    const auto* physics = Physics();
    const glm::vec3 centre =
        physics ? physics->World().Position(physics->Body(kCueBallIndex)) : glm::vec3{0.0f};
    return centre + offset;
}

// Changes nothing, so it can be asked at any time. A missing GameManager refuses the strike, while
// a missing CueBallManager, a missing MatchPhysics or an unset pocketCallPending merely skips its
// own check.
bool CueStickManager::StrikeAllowed(const std::string& seatId) const
{
    const auto* game = GameManager::Instance(GetApp());
    if (!game || !game->isGameInit.Value() || !game->currentPlayer || game->currentPlayer->id != seatId)
        return false;
    const GameState state = game->CurrentGameState();
    if (state != GameState::isReadyForStrike && state != GameState::isItResetCueballOn &&
        state != GameState::isItCueballBreak)
        return false;
    if (strikeTakenThisTurn)
        return false;
    if (const auto* hand = CueBallManager::Instance(GetApp()); hand && hand->isMouseButtonPressed)
        return false;
    if (pocketCallPending && pocketCallPending())
        return false;
    if (const auto* physics = Physics(); physics && physics->isProcessingTurnCompletion)
        return false;
    return true;
}

void CueStickManager::OnStrikeRequest(glm::vec3 rotation, const QString& seatId, float side, float top,
                                      glm::vec3 aim)
{
    App& app = GetApp();
    // Once per turn, only while aiming, never while the ball is carried or a pocket call waits: a second
    // strike in the same turn would move the balls again under a shot the rules already count.
    if (!StrikeAllowed(seatId.toStdString()))
        return;
    auto* physics = Physics();
    if (!physics)
        return;
    // Set only once the physics is known to exist, so a request dropped for lack of it does not
    // use up the turn. The game state changes only when ResetGameFlag reports the strike 0.4 s
    // later; until then this flag is what turns a second request away.
    strikeTakenThisTurn = true;
    LogStrikeInputs(app, side, top);
    // A cue strikes along the bed. An aim with no part along it is no aim at all: the strike is spent and
    // gives the ball nothing, as a strike without an aim does.
    const glm::vec3 flat = AimOnBed(aim);
    const glm::vec3 contact = CalculateContactPoint(flat, side, top);
    const float mass = physics->World().Mass(physics->Body(kCueBallIndex));
    // The power comes from v_forceValue, which OnPower stored on the server, and not from the
    // strike request. A power change must therefore reach the server before the strike that is
    // meant to use it.
    const float length = StrikeImpulseLength(mass, v_forceValue, maxTargetSpeed);
    const glm::vec3 impulse = StrikeImpulse(flat, length);
    // Every peer turns its stick to this; whatever turn was sent, it goes on as an angle in range.
    OnStrikeTheBallRpc(StickRotationInRange(rotation), impulse, contact, length);
    if (GameLoggerDraw) {
        const float cueSpeed = glm::length(physics->World().Velocity(physics->Body(kCueBallIndex)));
        LogStrikePower(app, forceFromCueStick, cueSpeed);
    }
}

// Runs on every peer with the server's numbers. Nothing is recomputed from the local stick or
// power, so a peer whose stick is still turning applies the same impulse as the others.
void CueStickManager::OnStrike(glm::vec3 rotation, glm::vec3 impulse, glm::vec3 contact, float length)
{
    App& app = GetApp();
    auto* physics = Physics();
    if (!physics)
        return;
    Physics::World& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    GlobalAudio::PlaySound(app, TypeAudio::SFX, "CuetoBall");
    strikeInProgress = true;
    showGuidelineFlag = false;
    if (auto* guides = guideLines.Get())
        guides->SetActive(false);
    if (auto* hand = CueBallManager::Instance(app))
        hand->ShowHandImage(false);
    strikeApplied();
    // The rotation travels as Euler angles in degrees, while glm builds a quaternion from radians.
    // Setting it outright also brings a stick that lags behind its turn to the yaw of the strike.
    if (auto* parent = cueStickParent.Get())
        parent->SetRotation(glm::quat(glm::radians(rotation)));
    physics->StrikeApplied();
    world.WakeUp(cue);
    world.AddImpulseAtPoint(cue, impulse, contact);
    // The spin is worked out from the contact point relative to the ball's present centre, so it
    // belongs right after the impulse, before the ball has rolled away from that point.
    ApplySpinAfterImpulse(impulse, contact, 0.0f, 0.0f);
    GameLogger::Log(app, "cue stick rot : " + VecText(rotation));
    GameLogger::Log(app, "impulse : " + VecText(impulse) + " contactPoint: " + VecText(contact) +
                             LogText(" length: %.2f", static_cast<double>(length)));
    GameLogger::Log(app, "cue ball vel : " + VecText(world.Velocity(cue)));
    if (auto* stick = cueStick.Get())
        stick->localPosition = startCueStickPosition;
    // A routine left from an earlier strike would otherwise go on to report that strike and hide
    // the stick during this one.
    StopRoutine(resetGameFlag_);
    resetGameFlag_ = StartRoutine(ResetGameFlag());
}

void CueStickManager::ApplySpinAfterImpulse(glm::vec3 impulse, glm::vec3 contactPoint, float, float)
{
    auto* physics = Physics();
    if (!physics)
        return;
    Physics::World& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    Game::ApplySpinAfterImpulse(GetApp(), world, cue, impulse, contactPoint - world.Position(cue), ballRadius,
                                maxOmega);
}

// Closes the strike in two waits: 0.4 s after it the state is reported and the turn markers go,
// and at 0.8 s the stick is hidden. Every peer runs it, but only the server changes the game
// state.
Routine CueStickManager::ResetGameFlag()
{
    co_await RealSeconds(0.4);
    isStrikeCompleted = true;
    if (auto* game = GameManager::Instance(GetApp()); game && IsServer()) {
        // The state still tells which kind of shot this was, so it is read before being replaced:
        // a break ends in isItCueballBreakDone, any other shot in isStrikeDone.
        const bool brk = game->CurrentGameState() == GameState::isItCueballBreak;
        game->CurrentGameStateRpc(
            static_cast<std::int32_t>(brk ? GameState::isItCueballBreakDone : GameState::isStrikeDone));
    }
    turnMarkersOff();
    co_await RealSeconds(0.4);
    if (auto* stick = cueStick.Get())
        stick->SetActive(false);
    StopRoutine(rotateStick_);
}

// Turns nothing on this peer. The drag becomes a signed step that goes to the server, and the
// stick moves when DisplayRotateStickRpc comes back. When DragStep gives no step, nothing is sent.
void CueStickManager::RotateCueStick(glm::vec2 dragDirection, float dragDistance, glm::vec3 touchPoint)
{
    App& app = GetApp();
    auto* game = GameManager::Instance(app);
    if (!game || !game->IsMyTurn())
        return;
    const auto* physics = Physics();
    const glm::vec3 ball =
        physics ? physics->World().Position(physics->Body(kCueBallIndex)) : glm::vec3{0.0f};
    const auto step = DragStep({.dx = dragDirection.x,
                                .dy = dragDirection.y,
                                .distance = dragDistance,
                                .touchX = touchPoint.x,
                                .touchZ = touchPoint.z,
                                .ballX = ball.x,
                                .ballZ = ball.z,
                                .topCamera = isOnTopCameraActive,
                                .aimingWheel = isAimingWheelActive});
    if (step)
        SetRotateRpc(*step);
    // The stored value makes the signal fire once and then stay silent for as long as the
    // preference is kept.
    if (auto* prefs = app.Service<Prefs>(); prefs && prefs->GetInt("TutorialRotateHand") == 0) {
        prefs->SetInt("TutorialRotateHand", 1);
        rotateTutorialDone();
    }
}

float CueStickManager::CurrentYaw() const
{
    const auto* parent = cueStickParent.Get();
    return parent ? YawOf(parent->Rotation()) : 0.0f;
}

// Measured from the ball to the aim point with the height dropped, so the aim lies in the table
// plane. If either end is missing, the direction comes from the pivot's yaw instead.
glm::vec3 CueStickManager::StickAim() const
{
    const auto* dummy = cubeDummy.Get();
    const auto* physics = Physics();
    if (!dummy || !physics)
        return AimOfYaw(CurrentYaw());
    glm::vec3 d = dummy->Position() - physics->World().Position(physics->Body(kCueBallIndex));
    d.y = 0.0f;
    return NormalizedOrZero(d);
}

void CueStickManager::BroadcastTurn(float yaw, float magnitude)
{
    DisplayRotateStickRpc(yaw, magnitude);
    // The broadcast reaches the host's own stick but not a dedicated server's.
    if (!IsHost())
        LocalRotateStick(yaw, magnitude);
}

// The step counts from where the stick stands now, not from the last targetYaw. If the stick is at
// 10 degrees on its way to 30, a new step is taken from 10 and the rest of the old turn is
// dropped.
void CueStickManager::OnSetRotate(float step)
{
    StopRoutine(rotateStick_);
    targetYaw = TargetYawForStep(CurrentYaw(), step);
    BroadcastTurn(targetYaw, std::abs(step));
}

void CueStickManager::OnTapAngle(float angle)
{
    StopRoutine(rotateStick_);
    const TapTurn turn = TargetYawForTap(CurrentYaw(), angle);
    targetYaw = turn.targetYaw;
    BroadcastTurn(turn.targetYaw, turn.magnitude);
}

// At most one turn runs on a peer. Two routines would pull the pivot towards different yaws in the
// same frames.
void CueStickManager::LocalRotateStick(float yaw, float magnitude)
{
    StopRoutine(rotateStick_);
    rotateStick_ = StartRoutine(Rotate(yaw, magnitude));
}

// Glides the pivot to the yaw, one step a frame. The fraction is fixed at the start, so a change
// of speed counts from the next turn on.
Routine CueStickManager::Rotate(float yaw, float magnitude)
{
    const glm::quat target = YawRotation(yaw);
    const float fraction = TurnFraction(speed, magnitude);
    while (true) {
        // Looked up again each frame, since the pivot may be destroyed while the routine waits.
        auto* parent = cueStickParent.Get();
        if (!parent)
            co_return;
        const TurnStepResult step = TurnStep(parent->Rotation(), target, fraction);
        // Set before the arrival test, so the last step is shown too and the stick does not stop
        // short of its target.
        parent->SetRotation(step.rotation);
        co_await NextFrame();
        if (step.arrived)
            co_return;
    }
}

void CueStickManager::OnPower(float sent)
{
    // The tip of every peer moves by what the server takes, and the strike reads it: a power beyond what
    // the bar or the follow-through sends would carry every tip off the table and hit harder than a cue.
    const float power = PowerInRange(sent);
    v_forceValue = power;
    forceFromCueStick = constantForceFromCueStick * power;
    auto* tip = cueTip.Get();
    const glm::vec3 unit = tip ? NormalizedOrZero(tip->localPosition) : glm::vec3{0.0f};
    // Peers receive the change in power, not a position. Going from 0.2 to 0.5 moves the tip 0.3
    // along its own local direction, and going back to 0.2 moves it back by 0.3. This must be
    // worked out before MoveTip overwrites prevSliderValue; a tip at its local origin has no
    // direction and stays put.
    const glm::vec3 step = (power - prevSliderValue) * unit;
    MoveTip(step, power);
    DisplayForceStickClientRpc(step, power);
}

void CueStickManager::MoveTip(glm::vec3 step, float power)
{
    if (auto* tip = cueTip.Get())
        tip->localPosition += step;
    prevSliderValue = power;
}

// Sends the server's ball position along, so all peers place the pivot by the same spot even if
// their own cue ball lies slightly elsewhere.
void CueStickManager::ResetCueStickServer()
{
    if (!IsServer())
        return;
    const auto* physics = Physics();
    ResetCueStickRpc(physics ? physics->World().Position(physics->Body(kCueBallIndex)) : glm::vec3{0.0f});
}

// Opens the next shot on every peer. A turn still running is stopped first, as it would go on
// rotating the pivot after the reset.
void CueStickManager::ResetCueStick(glm::vec3 ballPosition)
{
    App& app = GetApp();
    StopRoutine(rotateStick_);
    const auto* game = GameManager::Instance(app);
    auto* parent = cueStickParent.Get();
    // A break starts from the identity rotation, yaw 0; any other shot keeps the yaw the stick
    // already had.
    if (parent && game && game->CurrentGameState() == GameState::isItCueballBreak)
        parent->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* hand = CueBallManager::Instance(app)) {
        // A carry never outlives its turn: the balls are freed before the stick comes back.
        hand->EndCarry();
        hand->ResetCueBallSpawnPosition();
    }
    if (parent) {
        // Only x and z follow the ball; the pivot keeps its own height.
        const glm::vec3 at = parent->Position();
        parent->SetPosition({ballPosition.x, at.y, ballPosition.z});
    }
    if (auto* stick = cueStick.Get())
        stick->localPosition = startCueStickPosition;
    isStrikeCompleted = false;
    // Only the server returns the power to zero here. The pure clients get their tip step from the
    // message OnPower sends, so calling it on them as well would move their tip twice.
    if (IsServer())
        OnPower(0.0f);
    // Must follow OnPower, which has just scaled this by the power; the full constant is put back
    // for the new shot.
    forceFromCueStick = constantForceFromCueStick;
    torqueXValue = 0.0f;
    torqueZValue = 0.0f;
    if (auto* guides = guideLines.Get())
        guides->SetActive(true);
    showGuidelineFlag = true;
    firstHitDoneBall = true;
    firstHitDoneCueBall = true;
    if (auto* stick = cueStick.Get())
        stick->SetActive(true);
    strikeTakenThisTurn = false;
    strikeInProgress = false;
    if (auto* physics = Physics())
        physics->ShotReset();
    // Signalled last, so listeners find the flags, the stick and the physics already reset.
    stickReset();
}

// Only moves the stick back to the ball. Power, spin and the strike flags stay as they are, so
// unlike ResetCueStick it does not open a new shot.
void CueStickManager::ResetStickPos()
{
    const auto* physics = Physics();
    auto* parent = cueStickParent.Get();
    if (physics && parent) {
        const glm::vec3 ball = physics->World().Position(physics->Body(kCueBallIndex));
        parent->SetPosition({ball.x, parent->Position().y, ball.z});
    }
    if (auto* stick = cueStick.Get())
        stick->localPosition = startCueStickPosition;
}

void CueStickManager::SetCueSensitivity(int value)
{
    // The local copy is what GetCueSensitivity falls back on when there is no BilliardDataManager.
    cueSensitivity = value;
    if (auto* data = Data::BilliardDataManager::Instance(GetApp()))
        data->CueSensitivity = value;
    // Every sensitivity turns the stick alike; the value is kept for the settings screen.
    speed = 2.0f;
}

void CueStickManager::CameraTransition()
{
    GameLogger::Log(GetApp(), "Camera Transition");
    isOnTopCameraActive = !isOnTopCameraActive;
    cameraTopPriority = isOnTopCameraActive ? 10 : 5;
    cameraStickPriority = isOnTopCameraActive ? 5 : 10;
    cameraChanged(isOnTopCameraActive);
}

void CueStickManager::ZoomViewCamera(float dragUp)
{
    const float k = zoomSpeed * dragUp;
    const glm::vec3 f = stickCameraOffset;
    glm::vec3 proposed{f.x - k, f.y + k, f.z};
    GameLogger::Log(GetApp(), "ZoomViewCamera AddOffset: " + VecText(proposed));
    if (f.y <= minZoom && proposed.y <= minZoom)
        proposed = f;
    else if (f.y >= maxZoom && proposed.y >= maxZoom)
        proposed = camStickFollowOffset;
    // Unscaled time keeps the camera's pace independent of the game's time scale, and the clamp
    // stops a frame longer than a second from overshooting the proposed offset.
    const float t = std::clamp(GetApp().Time().unscaledDeltaTime, 0.0f, 1.0f);
    stickCameraOffset = f + (proposed - f) * t;
}

int CueStickManager::GetTapToAimFlag() const
{
    const auto* data = Data::BilliardDataManager::Instance(GetApp());
    return data ? data->TapToAimFlag : 0;
}

int CueStickManager::GetAimingWheelFlag() const
{
    const auto* data = Data::BilliardDataManager::Instance(GetApp());
    return data ? data->AimingWheelFlag : 0;
}

int CueStickManager::GetCueSensitivity() const
{
    const auto* data = Data::BilliardDataManager::Instance(GetApp());
    return data ? data->CueSensitivity : cueSensitivity;
}

int CueStickManager::GetPowerBarLocationFlag() const
{
    const auto* data = Data::BilliardDataManager::Instance(GetApp());
    return data ? data->PowerBarLocationFlag : 0;
}

void CueStickManager::EnableIndicator(bool on)
{
    indicatorShown = on;
    indicatorChanged(on);
}

// Switches the indicator, guideline and stick together; showGuidelineFlag changes even if the
// guideline object is gone.
void CueStickManager::EnableCue(bool on)
{
    EnableIndicator(on);
    showGuidelineFlag = on;
    if (auto* guides = guideLines.Get())
        guides->SetActive(on);
    if (auto* stick = cueStick.Get())
        stick->SetActive(on);
}

// Counts from initalForce each time, so repeated calls do not add up: with the default 92, a
// rating of 2 gives 232. Both fields are set because OnPower and the reset derive the current
// force from the constant.
void CueStickManager::UpdateForceCueStickProperty(int force)
{
    forceFromCueStick = constantForceFromCueStick = initalForce + 70.0f * static_cast<float>(force);
}

// Does nothing when the physics, the cue ball's object or its handler is absent, so the rating has
// to be applied once these exist.
void CueStickManager::UpdateSpinCueStickProperty(int spin)
{
    if (auto* physics = Physics())
        if (auto* ball = physics->BallObject(kCueBallIndex))
            if (auto* handler = ball->GetComponent<CueBallCollisionHandler>())
                handler->UpdateSpinValue(spin);
}

// Also counts from a fixed base: with the default 1.1, a rating of 3 gives 1.25.
void CueStickManager::UpdateAimCueStickProperty(int aim)
{
    maxLength = initialMaxLength + 0.05f * static_cast<float>(aim);
}

} // namespace Pellucor::Game
