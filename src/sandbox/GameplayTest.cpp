/*
 * Runs the sandbox table: one player aims, sets spin and power, strikes, and shoots again when the
 * balls rest, whatever was potted. StrikeTheBall starts ResetGameFlag, which moves the state on to
 * rolling; the stopped signal then leads through ProcessTurnCompletion and ResetRoutine to a
 * returned cue ball and a fresh stick. The pointer functions move the cue ball while the state
 * leaves it in hand. currentGameState_ is shared by all of these and mirrored into MatchPhysics.
 * Start must run before play, since it records the radii, rest height and rest poses that the
 * later steps use.
 */
#include "sandbox/GameplayTest.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/logging/GameLogger.h"
#include "match/aim/Aimer.h"
#include "match/balls/MatchPhysics.h"
#include "match/balls/Rack.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/InHandPlacement.h"
#include "match/cue/StrikeLog.h"
#include "match/cue/StrikeMath.h"
#include "sandbox/CueSpin.h"
#include "sandbox/Force.h"
#include "sandbox/HandArea.h"
#include "sandbox/ScreenArea.h"

#include <QString>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::GameplayTest {

using Game::kCueBallIndex;
using Game::kObjectBallCount;

GameplayTest::GameplayTest()
    : screenArea_(std::make_unique<ScreenArea>(*this)), cueSpinSpot_(std::make_unique<CueSpin>(*this)),
      forceUpdater_(std::make_unique<Force>(*this))
{
    // A slot holds -1 until Start lays the rack.
    ballInPos.fill(-1);
    ballInHand.SetText(std::string_view("Ball in hand"));
}

// Defined here because destroying the unique_ptr members needs the complete widget types, which
// the includes above supply.
GameplayTest::~GameplayTest() = default;

GameplayTest* GameplayTest::Instance(App& app)
{
    return app.Singletons().Get<GameplayTest>();
}

Game::MatchPhysics* GameplayTest::Physics() const
{
    return Game::MatchPhysics::Instance(GetApp());
}

void GameplayTest::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    // Index 7 goes into neither list: solids are 0 to 6, stripes start at 8.
    for (int i = 0; i < 7; ++i)
        solidBallList.push_back(i);
    for (int i = 8; i < kObjectBallCount; ++i)
        stripeBallList.push_back(i);
    QObject::connect(&ballInHand, &UiButton::clicked, [this] { ResetCueBall(); });
    // Without a UiRoot nothing is published, and the table still works. The returned handles are
    // kept so that OnDestroy can withdraw the names.
    if (auto* root = app.Service<UiRoot>()) {
        const std::pair<const char*, QObject*> named[] = {
            {"sandbox.touchLayer", screenArea_.get()},       {"sandbox.spin", cueSpinSpot_.get()},
            {"sandbox.power", forceUpdater_.get()},          {"sandbox.spinScreen", &cueSpinScreen},
            {"sandbox.cueBallIndicator", &cueBallIndicator}, {"sandbox.ballInHand", &ballInHand},
        };
        for (const auto& [name, state] : named)
            publications_.push_back(root->Publish(name, *state));
    }
}

void GameplayTest::OnDestroy()
{
    App& app = GetApp();
    // The published objects are members of this one, so their publications go before they do.
    publications_.clear();
    if (auto* physics = Physics()) {
        physics->allBallsStopped.Disconnect(stoppedSlot_);
        physics->ballEnteredPocket.Disconnect(pottedSlot_);
    }
    app.Singletons().ClearIf(this);
}

void GameplayTest::Start()
{
    App& app = GetApp();
    auto* physics = Physics();
    if (!physics)
        return;
    physics->fallbackInit = true;
    // The match's rack, drawn with this App's generator, on the table's rack spots.
    ballInPos = Game::SettingBallServer(app);
    SetCurrentGameState(GameState::isItCueballBreak);
    const auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    ballRadius = world.Radius(cue);
    cueBallRadius = world.Radius(cue);
    cueBallYPos = physics->Layout().restHeight;
    // Where the cue ball stands now is the spot ResetCueStick returns it to while the break is
    // still to be played.
    cueBallSpawnPosition = world.Position(cue);
    tempPos = cueBallSpawnPosition;
    if (auto* centre = centerObject.Get())
        initialCenterObjectPosition = centre->Position();
    // The stick's rest pose is a local position, so it stays right wherever the parent is moved or
    // turned.
    if (auto* stick = cueStick.Get())
        startCueStickPosition = stick->localPosition;
    speed = 5.0f;
    ShowMarker(false);
    ShowShading(false);
    stoppedSlot_ = physics->allBallsStopped.Connect([this](Game::GameState state) { OnBallsStopped(state); });
    pottedSlot_ = physics->ballEnteredPocket.Connect([this](int ball, int) { OnPotted(ball); });
}

void GameplayTest::SetCurrentGameState(GameState state)
{
    currentGameState_ = state;
    // The match's stop rule reads the state from here: it runs in the two rolling states only.
    if (auto* physics = Physics())
        physics->fallbackState = state;
    // The button can be pressed only in the ready state: not during the break, while balls roll,
    // or with the ball already in hand.
    ballInHand.SetInteractable(state == GameState::isReadyForStrike);
}

bool GameplayTest::InHandState() const
{
    // The break counts as in hand too, so the cue ball can be moved before the opening shot.
    return currentGameState_ == GameState::isItResetCueballOn ||
           currentGameState_ == GameState::isItCueballBreak;
}

glm::vec3 GameplayTest::CueBallPosition() const
{
    const auto* physics = Physics();
    // Without physics this is the origin, so callers such as Update need no check of their own.
    return physics ? physics->World().Position(physics->Body(kCueBallIndex)) : glm::vec3{0.0f};
}

float GameplayTest::CurrentYaw() const
{
    const auto* parent = cueStickParent.Get();
    return parent ? Game::YawOf(parent->Rotation()) : 0.0f;
}

void GameplayTest::ShowHandImage(bool on)
{
    // The flag records the wish even when the scene has no hand object.
    handImageShown = on;
    if (auto* hand = handImage.Get())
        hand->SetActive(on);
}

void GameplayTest::ShowMarker(bool on)
{
    markerShown = on;
    if (auto* marker = cueBallInHandCircle.Get())
        marker->SetActive(on);
}

void GameplayTest::ShowShading(bool on)
{
    headStringShadingShown = on;
    if (auto* shading = headStringAreaVisible.Get())
        shading->SetActive(on);
}

void GameplayTest::SetGuides(bool on)
{
    if (auto* guides = guideLines.Get())
        guides->SetActive(on);
}

void GameplayTest::ShowStickAndGuides(bool on)
{
    if (auto* parent = cueStickParent.Get())
        parent->SetActive(on);
    SetGuides(on);
}

// ---- stick ------------------------------------------------------------------------------------------------

void GameplayTest::RotateCueStick(glm::vec2 dragDirection, float dragDistance, glm::vec3 touchPoint)
{
    const glm::vec3 ball = CueBallPosition();
    // The match's rule as seen from its top camera, whatever the view: a step follows the finger round the
    // ball, and every step, zero included, is applied.
    const auto step = Game::DragStep({.dx = dragDirection.x,
                                      .dy = dragDirection.y,
                                      .distance = dragDistance,
                                      .touchX = touchPoint.x,
                                      .touchZ = touchPoint.z,
                                      .ballX = ball.x,
                                      .ballZ = ball.z,
                                      .topCamera = true});
    // A missing step counts as zero and still goes through SetRotate, which ends a turn in
    // progress.
    SetRotate(step.value_or(0.0f));
}

void GameplayTest::SetRotate(float step)
{
    StopRoutine(rotateStick_);
    // Counted from the yaw the stick has now, not from the previous target: whatever was left of
    // an unfinished turn is dropped.
    targetYaw = Game::TargetYawForStep(CurrentYaw(), step);
    LocalRotateStick(targetYaw, std::abs(step));
}

// Like SetRotate, but the rule for taps supplies both the target and the magnitude that sets the
// pace.
void GameplayTest::TapAndRotateCueStick(float angle)
{
    StopRoutine(rotateStick_);
    const Game::TapTurn turn = Game::TargetYawForTap(CurrentYaw(), angle);
    targetYaw = turn.targetYaw;
    LocalRotateStick(turn.targetYaw, turn.magnitude);
}

void GameplayTest::LocalRotateStick(float yaw, float magnitude)
{
    // One turn runs at a time; two routines would pull the stick toward different targets on each
    // frame.
    StopRoutine(rotateStick_);
    rotateStick_ = StartRoutine(Rotate(yaw, magnitude));
}

Routine GameplayTest::Rotate(float yaw, float magnitude)
{
    const glm::quat target = Game::YawRotation(yaw);
    while (true) {
        // Looked up again on each pass, because the object may have gone while the routine waited.
        auto* parent = cueStickParent.Get();
        if (!parent)
            co_return;
        // The frame's scaled time, not the fixed step: the sandbox turns faster on a slow frame.
        const float fraction =
            std::clamp(Game::TurnFraction(speed, magnitude, GetApp().Time().deltaTime), 0.0f, 1.0f);
        // The clamp above keeps a long frame from turning past the target. The rotation is written
        // before arrival is tested, so the last step is applied too.
        const Game::TurnStepResult step = Game::TurnStep(parent->Rotation(), target, fraction);
        parent->SetRotation(step.rotation);
        co_await NextFrame();
        if (step.arrived)
            co_return;
    }
}

void GameplayTest::UpdateForceValue(float power)
{
    v_forceValue = power;
    forceFromCueStick = constantForceFromCueStick * power;
    auto* tip = cueTip.Get();
    const glm::vec3 unit = tip ? Game::NormalizedOrZero(tip->localPosition) : glm::vec3{0.0f};
    if (tip)
        tip->localPosition += (power - prevSliderValue) * unit;
    prevSliderValue = power;
}

// ---- strike -----------------------------------------------------------------------------------------------

void GameplayTest::StrikeTheBall(float torqueZ, float torqueX)
{
    App& app = GetApp();
    auto* physics = Physics();
    if (!physics)
        return;
    Physics::World& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    Game::LogStrikeInputs(app, torqueZ, torqueX);
    const auto* aimer = Game::Aimer::Instance(app);
    // With no aimer the aim is the zero vector, which has no length to divide by; hence
    // NormalizedOrZero.
    const glm::vec3 direction =
        Game::NormalizedOrZero(Game::AimOnBed(aimer ? aimer->m_aimDirection : glm::vec3{0.0f}));
    // The offset runs from the ball's centre to the point the tip hits, so adding the ball's
    // position gives the world point.
    const glm::vec3 offset = Game::LoggedContactOffset(app, direction, torqueZ, torqueX, ballRadius);
    const glm::vec3 contactPoint = world.Position(cue) + offset;
    GameLogger::Log(app, Game::LogText("contactPoint: %.4f", static_cast<double>(glm::length(contactPoint))));
    GameLogger::Log(app, "contactPoint: " + Game::VecText(contactPoint));
    GameLogger::Log(app, "hit dir: " + Game::VecText(direction));
    // The power is the one last given to UpdateForceValue, so the bar's fill must still be there
    // when the strike is made.
    const glm::vec3 impulse = Game::StrikeImpulse(
        direction, Game::StrikeImpulseLength(world.Mass(cue), v_forceValue, maxTargetSpeed));
    GameLogger::Log(app, "impulse: " + Game::VecText(impulse));

    GlobalAudio::PlaySound(app, TypeAudio::SFX, "CuetoBall");
    showGuidelineFlag = false;
    SetGuides(false);
    ShowHandImage(false);
    // The ball has been lying still and may be asleep, so it is woken before the impulse.
    world.WakeUp(cue);
    world.AddImpulseAtPoint(cue, impulse, contactPoint);
    // Follows the impulse and takes the same impulse and offset, so that spin and push describe
    // one hit.
    Game::ApplySpinAfterImpulse(app, world, cue, impulse, offset, ballRadius, maxOmega);
    // Undoes any shift of the stick at once; ResetGameFlag hides it a second later.
    if (auto* stick = cueStick.Get())
        stick->localPosition = startCueStickPosition;
    GameLogger::Log(app,
                    Game::LogText("cue stick rot : (0.00, %.2f, 0.00)", static_cast<double>(CurrentYaw())));
    GameLogger::Log(app,
                    "impulse : " + Game::VecText(impulse) + " contactPoint: " + Game::VecText(contactPoint));
    GameLogger::Log(app, "cue ball vel : " + Game::VecText(world.Velocity(cue)));
    Game::LogStrikePower(app, forceFromCueStick, glm::length(world.Velocity(cue)));
    // Set here and not with the later state change: the state stays isItCueballBreak for another
    // 0.8 s, and BallHandler pushes the rack only while both hold.
    if (currentGameState_ == GameState::isItCueballBreak)
        breakStruck = true;
    StopRoutine(resetGameFlag_);
    resetGameFlag_ = StartRoutine(ResetGameFlag());
}

Routine GameplayTest::ResetGameFlag()
{
    // The stop rule does not run until the state changes, so the shot has 0.8 s to get going
    // before the balls can be judged at rest.
    co_await Seconds(0.8);
    SetCurrentGameState(currentGameState_ == GameState::isItCueballBreak ? GameState::isItCueballBreakDone
                                                                         : GameState::isStrikeDone);
    co_await Seconds(0.2);
    if (auto* stick = cueStick.Get())
        stick->SetActive(false);
}

// ---- the turn loop ----------------------------------------------------------------------------------------

void GameplayTest::OnBallsStopped(GameState state)
{
    // The state passed in is only logged; the completion routine reads currentGameState_ when it
    // runs.
    GameLogger::Log(GetApp(),
                    std::string("Processing turn completion for state: ") + Game::GameStateName(state));
    // A second stop signal replaces a completion still under way, so two never overlap.
    StopRoutine(completion_);
    completion_ = StartRoutine(ProcessTurnCompletion());
}

Routine GameplayTest::ProcessTurnCompletion()
{
    co_await NextFrame();
    // OnTurnCompletion: no rule is applied, the same player shoots again.
    StopRoutine(reset_);
    // Started beside this routine, not awaited: the state changes at once, while the stick comes
    // back 0.45 s later (0.3 + 0.15). ResetCueStick therefore no longer sees the break state after
    // a break shot and leaves the cue ball where it came to rest.
    reset_ = StartRoutine(ResetRoutine());
    // A cue ball already taken in hand stays in hand.
    if (currentGameState_ != GameState::isItResetCueballOn)
        SetCurrentGameState(GameState::isReadyForStrike);
    // The flag is cleared only after the state has left the rolling ones, in which the stop rule
    // runs.
    co_await Seconds(0.05);
    if (auto* physics = Physics())
        physics->isProcessingTurnCompletion = false;
}

Routine GameplayTest::ResetRoutine()
{
    co_await Seconds(0.3);
    GameLogger::Log(GetApp(), "Resetting cue stick for next turn.");
    // The ball must be back before the stick is reset, because the stick is placed at the cue
    // ball's position.
    ReturnPottedCueBall();
    co_await Seconds(0.15);
    ResetCueStick();
}

void GameplayTest::OnPotted(int ball)
{
    auto* physics = Physics();
    if (!physics)
        return;
    // A potted ball leaves the table: its body is taken out of the world's play and its object hidden.
    physics->World().SetEnabled(physics->Body(ball), false);
    physics->RemoveFromPlay(ball);
    if (auto* object = physics->BallObject(ball))
        object->SetActive(false);
    // Only remembered here; the ball comes back in ResetRoutine, after the others have stopped.
    if (ball == kCueBallIndex)
        cueBallPotted_ = true;
}

void GameplayTest::ReturnPottedCueBall()
{
    auto* physics = Physics();
    if (!physics)
        return;
    if (auto* object = physics->BallObject(kCueBallIndex))
        object->SetActive(true);
    if (!cueBallPotted_)
        return;
    // Cleared at once, so that a later call cannot add the cue ball's index to the list a second
    // time.
    cueBallPotted_ = false;
    // Where it fell it would only drop again: it comes back on the bed, on the match's free spot from the
    // table's centre.
    const Game::FreeSpot spot = Game::SearchFreeSpot(GetApp(), *physics, physics->Layout().centre,
                                                     physics->ObjectBallPositions(), cueBallRadius);
    physics->World().SetEnabled(physics->Body(kCueBallIndex), true);
    // Only x and z come from the search; the height is the table's rest height.
    physics->PlaceBall(kCueBallIndex, {spot.position.x, cueBallYPos, spot.position.z});
    // Appended and then sorted, which keeps the list in ascending order.
    physics->remainingBallsInPlay.push_back(kCueBallIndex);
    std::sort(physics->remainingBallsInPlay.begin(), physics->remainingBallsInPlay.end());
}

void GameplayTest::ResetCueStick()
{
    // A turn still running would go on overwriting the rotation set below.
    StopRoutine(rotateStick_);
    auto* parent = cueStickParent.Get();
    const bool brk = currentGameState_ == GameState::isItCueballBreak;
    // The quaternion takes w first, so this is no rotation at all.
    if (parent && brk)
        parent->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* physics = Physics();
    if (physics && brk)
        physics->PlaceBall(kCueBallIndex, cueBallSpawnPosition);
    isMouseButtonPressed = false;
    ShowMarker(false);
    ShowShading(false);
    // Dragging switches the cue ball's gravity off; it is switched on here even if the pointer
    // never came up.
    if (physics)
        physics->World().SetGravity(physics->Body(kCueBallIndex), true);
    ShowStickAndGuides(true);
    if (parent) {
        // Read after the ball may have been put back on its spawn spot, so that the stick lands on
        // the right place. The parent keeps its own height.
        const glm::vec3 ball = CueBallPosition();
        parent->SetPosition({ball.x, parent->Position().y, ball.z});
    }
    if (auto* stick = cueStick.Get())
        stick->localPosition = startCueStickPosition;
    // This goes through UpdateForceValue and overwrites forceFromCueStick, so the full constant
    // has to be written after it.
    forceUpdater_->ResetTheForceSliderValues();
    forceFromCueStick = constantForceFromCueStick;
    cueSpinSpot_->ResetCueSpinPosition();
    SetGuides(false);
    SetGuides(true);
    showGuidelineFlag = true;
    // ResetGameFlag hid the stick itself, apart from its parent, so showing the parent alone would
    // not bring it back.
    if (auto* stick = cueStick.Get())
        stick->SetActive(true);
}

// ---- cue ball in hand -------------------------------------------------------------------------------------

void GameplayTest::OnPointerDownFunction()
{
    ShowHandImage(false);
    auto* physics = Physics();
    if (!InHandState() || !physics)
        return;
    // Taken once for each press; the drag tests its spots against this copy, not against live
    // positions.
    ballPositions = physics->ObjectBallPositions();
    ShowStickAndGuides(false);
    isMouseButtonPressed = true;
    ShowMarker(true);
    // Only the break limits placement to the head string area, so the shading appears only then.
    if (currentGameState_ == GameState::isItCueballBreak)
        ShowShading(true);
}

void GameplayTest::OnDragFunction(glm::vec3 point)
{
    auto* physics = Physics();
    if (!isMouseButtonPressed || !physics)
        return;
    noObstaclesFlag = true;
    const bool brk = currentGameState_ == GameState::isItCueballBreak;
    // Before the break the ball may go anywhere in the head string area, later anywhere on the
    // floor area.
    const Table::Area& area = brk ? physics->Layout().headStringArea : physics->Layout().floorArea;
    mousePos = {point.x, area.centre.y, point.z};
    const Sandbox::AreaSpot clamped = Sandbox::ClampToArea(area, point.x, point.z);
    // With no usable spot the ball stays where the last drag event left it.
    if (!clamped.spot)
        return;
    if (clamped.rule != Sandbox::AreaCase::Inside)
        GameLogger::Log(GetApp(), "Drag " + Game::VecText(mousePos));
    if (!brk) {
        // The eight ball's radius stands for that of all object balls. On a blocked spot the cue
        // ball waits at its last free one, and the flag stays false until the next drag event sets
        // it again.
        const float eight = physics->World().Radius(physics->Body(Game::kEightBallIndex));
        if (Sandbox::SandboxSpotBlocked(*clamped.spot, cueBallYPos, ballPositions, cueBallRadius, eight)) {
            noObstaclesFlag = false;
            return;
        }
    }
    // The spot is two-dimensional, so its y is the table's z. The ball is held addedCueYPos above
    // its rest height, and with gravity on it would sink while held.
    tempPos = {clamped.spot->x, cueBallYPos + addedCueYPos, clamped.spot->y};
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    // Placed at once, above the others with its collider on; nothing else is frozen.
    world.SetGravity(cue, false);
    physics->PlaceBall(kCueBallIndex, tempPos);
    if (auto* marker = cueBallInHandCircle.Get())
        marker->SetPosition({tempPos.x, marker->Position().y, tempPos.z});
}

void GameplayTest::OnPointerUpFunction()
{
    ShowHandImage(true);
    auto* physics = Physics();
    if (!InHandState() || !physics)
        return;
    // The state is left alone, so the ball can be picked up and moved again until a strike changes
    // the state.
    isMouseButtonPressed = false;
    ShowMarker(false);
    ShowShading(false);
    ShowStickAndGuides(true);
    const glm::vec3 ball = CueBallPosition();
    if (auto* parent = cueStickParent.Get())
        parent->SetPosition({ball.x, parent->Position().y, ball.z});
    // Lowered from the held height to the bed before gravity returns, so it does not drop.
    physics->PlaceBall(kCueBallIndex, {ball.x, cueBallYPos, ball.z});
    physics->World().SetGravity(physics->Body(kCueBallIndex), true);
}

void GameplayTest::SetCueBallInHand()
{
    ShowHandImage(true);
    SetCurrentGameState(GameState::isItResetCueballOn);
}

void GameplayTest::ResetCueBall()
{
    App& app = GetApp();
    auto* physics = Physics();
    auto* centre = centerObject.Get();
    // The centre object is where the search starts and physics is what it searches, so neither can
    // be missing.
    if (!physics || !centre) {
        GameLogger::LogError(app, "ResetCueBall: missing required references/arrays.");
        return;
    }
    // An earlier call left the centre on the spot it found; starting there again would let the
    // search wander away from the middle.
    centre->SetPosition(initialCenterObjectPosition);
    ballPositions = physics->ObjectBallPositions();
    // The state change also disables the button that led here, until the next turn is ready.
    SetCueBallInHand();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    // Both speeds are cleared, or the ball would roll or spin on from its new place.
    physics->World().SetVelocity(cue, glm::vec3{0.0f});
    physics->World().SetAngularVelocity(cue, glm::vec3{0.0f});
    const Game::FreeSpot spot =
        Game::SearchFreeSpot(app, *physics, centre->Position(), ballPositions, cueBallRadius);
    centre->SetPosition(spot.position);
    physics->PlaceBall(kCueBallIndex, spot.position);
    if (auto* parent = cueStickParent.Get())
        parent->SetPosition({spot.position.x, parent->Position().y, spot.position.z});
}

void GameplayTest::OnCueSpinClicked()
{
    cueSpinScreen.SetShown(!cueSpinScreen.Shown());
}

void GameplayTest::ClearPressedLater(double seconds)
{
    // A new call restarts the wait: 1 s asked at 0 and again at 0.6 clears the flag at 1.6, not at
    // 1.0.
    StopRoutine(pressed_);
    pressed_ = StartRoutine(ClearPressed(seconds));
}

Routine GameplayTest::ClearPressed(double seconds)
{
    co_await Seconds(seconds);
    isCueBallPressed = false;
}

void GameplayTest::Update()
{
    // The marker follows the cue ball and the hand hint sits on it.
    const glm::vec3 ball = CueBallPosition();
    if (auto* marker = cueBallInHandCircle.Get()) {
        // Only x and z follow the ball; the marker keeps its own height, and the hand takes the
        // marker's whole position.
        marker->SetPosition({ball.x, marker->Position().y, ball.z});
        if (auto* hand = handImage.Get())
            hand->SetPosition(marker->Position());
    }
}

} // namespace Pellucor::GameplayTest
