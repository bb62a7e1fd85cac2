/*
 * Builds the two prototype scenes and wires their parts together. Each builder first makes the
 * balls, whose physics supplies the layout, then the stick on its pivot, then the controls, and
 * connects these by pointers and handles. The presenter comes last and pulls its picture through
 * source functions, which look up the live objects on each call and return a default pose when one
 * is gone. The controls therefore change only the cue and the ball, and the picture follows from
 * their state.
 */
#include "sandbox/PrototypeTables.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/view/TablePresenter.h"
#include "sandbox/PrototypeControls.h"
#include "sandbox/PrototypeCue.h"
#include "sandbox/SandboxTable.h"
#include "sandbox/dummy/CueStick.h"
#include "sandbox/dummy/RespawnBall.h"
#include "sandbox/leftovers/CueBall.h"
#include "sandbox/ui/CueBall.h"
#include "sandbox/ui/CueStick.h"

#include <QString>

#include <functional>

namespace Pellucor::Sandbox {

using Game::kCueBallIndex;

namespace {

/// Metres per local unit of the stick's pivot: the early cues' 5 units of draw-back are half a metre.
constexpr float kLocalUnit = 0.1f;
/// Where the cue's centre rests, in the pivot's local units: its tip 5 cm behind the cue ball.
float RestLocalX(float ballRadius)
{
    // For a ball radius of 0.03 m this is -(0.03 + 0.05 + 0.75) / 0.1 = -8.3 units. The centre
    // then lies 0.83 m behind the pivot and the tip, 0.75 m ahead of it, 0.08 m behind: 5 cm clear
    // of the ball's surface. The 0.75 has to agree with `StickPlacement::halfLength`, and the
    // divisor with the cue's `localUnit`.
    return -(ballRadius + 0.05f + 0.75f) / kLocalUnit;
}

/// The early cue's pivot on the head spot, and its stick at rest on it.
SceneObject& AddStick(Scene& scene, const Table::TableLayout& layout)
{
    auto& pivot = scene.AddObject("CueStickParent");
    pivot.SetPosition(layout.headSpot);
    auto& stick = pivot.AddChild("CueStick");
    stick.localPosition = {RestLocalX(layout.ballRadius), 0.0f, 0.0f};
    return stick;
}

/// The picture's stick: where the early cue on `stick` lies and how far it is drawn back.
std::function<Game::StickPose()> StickPoseOf(const SceneObject& stick)
{
    // The handle is captured rather than the reference, so that each call can find out whether the
    // stick still exists. Looking up the base type `PrototypeCue` lets both prototypes share this
    // function.
    return [handle = GuardOf(&stick)] {
        Game::StickPose pose;
        const SceneObject* object = handle.Get();
        const auto* cue = object ? object->GetComponent<PrototypeCue>() : nullptr;
        if (!cue || !object->Parent())
            return pose;
        pose.pivot = object->Parent()->Position();
        pose.yaw = cue->Placement().yaw;
        pose.drawBack = cue->DrawBack();
        pose.shown = object->ActiveInHierarchy();
        return pose;
    };
}

std::optional<std::pair<glm::vec2, glm::vec2>> Line(const UI::GuideLineState& line)
{
    // A hidden line and one whose ends coincide both count as no line, so callers need to test
    // only the optional. Height is dropped: world x and z become the two plane coordinates.
    if (!line.shown || line.from == line.to)
        return std::nullopt;
    return std::pair{glm::vec2{line.from.x, line.from.z}, glm::vec2{line.to.x, line.to.z}};
}

} // namespace

void AddPrototypeGuides(Scene& scene)
{
    App& app = scene.GetApp();
    Table::TableSpec numbers;
    numbers.ball.mass = 1.2f;
    UI::CueBall* cueBall = nullptr;
    // `AddTableBalls` runs the callback before it returns and does not keep it, so capturing the
    // local pointer by reference is enough. The pointer is set once the loop has passed the cue
    // ball's index, and the wiring below relies on that.
    auto& physics = AddTableBalls(scene, numbers, [&cueBall](SceneObject& ball, int index) {
        if (index == kCueBallIndex)
            cueBall = &ball.AddComponent<UI::CueBall>();
    });
    const Table::TableLayout& layout = physics.Layout();

    auto& stickObject = AddStick(scene, layout);
    auto& pivot = *stickObject.Parent();
    auto& dummy = pivot.AddChild("CubeDummy");
    dummy.localPosition = {1.0f, 0.0f, 0.0f};
    auto& marker = scene.AddObject("CueBallInHand");
    marker.SetPosition(layout.headSpot);

    auto& controls = scene.AddObject("PrototypeControls")
                         .AddComponent<PrototypeControls>(app, PrototypeControls::Kind::Guides);
    auto& stick = stickObject.AddComponent<UI::CueStick>();
    stick.CubeDummy = GuardOf(&dummy);
    // The cue holds plain pointers into the controls component, so the controls are created before
    // the cue is wired and must outlive its use of them.
    stick.forceSlider = &controls.slider;
    stick.strikeButton = &controls.strike;
    // The same unit that `RestLocalX` divided by; with another value the cue's computed placement
    // would no longer match the stick's rest position.
    stick.localUnit = kLocalUnit;

    cueBall->CueBallInHand = GuardOf(&marker);
    cueBall->CueStickParent = GuardOf(&pivot);
    cueBall->HeadStringArea = layout.headStringArea;
    cueBall->FloorArea = layout.floorArea;
    // The pointer reaches the ball itself, and the touch layer forwards what begins on it.
    controls.BallPointer().cueBall = cueBall;
    controls.Touch().cueBall = cueBall;
    controls.Touch().cueStrikeParent = GuardOf(&pivot);

    auto& presenter = AddTablePresenter(scene);
    const Handle<SceneObject> stickHandle = GuardOf(&stickObject);
    const Handle<SceneObject> ballHandle = GuardOf(physics.BallObject(kCueBallIndex));
    // Copied by value, so the guide source does not depend on the layout reference.
    const float restHeight = layout.restHeight;
    presenter.sources.stick = StickPoseOf(stickObject);
    presenter.sources.hand = [ballHandle] {
        Game::HandPose pose;
        const SceneObject* ball = ballHandle.Get();
        const auto* hand = ball ? ball->GetComponent<UI::CueBall>() : nullptr;
        const SceneObject* circle = hand ? hand->CueBallInHand.Get() : nullptr;
        if (!circle)
            return pose;
        pose.markerShown = hand->markerShown;
        pose.marker = circle->Position();
        pose.clear = hand->noObstaclesFlag;
        pose.headStringShown = hand->headStringAreaShown;
        return pose;
    };
    presenter.sources.guide = [stickHandle, restHeight] {
        Game::GuidePose pose;
        const SceneObject* object = stickHandle.Get();
        const auto* cue = object ? object->GetComponent<UI::CueStick>() : nullptr;
        if (!cue)
            return pose;
        const auto aim = Line(cue->GuideLine);
        // The flag alone is not enough: without a usable aim line the guide stays hidden, which
        // also guarantees that `aim` holds a value when it is dereferenced below.
        pose.shown = cue->showGuidelineFlag && aim.has_value();
        if (!pose.shown)
            return pose;
        pose.height = restHeight;
        pose.aimFrom = aim->first;
        pose.aimTo = aim->second;
        pose.marker = {cue->CircleLine.from.x, cue->CircleLine.from.z};
        pose.ghostShown = cue->CircleLine.shown;
        // Either of these may be empty while the aim line is shown, for instance when the aim
        // meets no ball and the reflected line is not shown.
        pose.objectLine = Line(cue->BallReflectLine);
        pose.cueLine = Line(cue->CueBallReflectLine);
        return pose;
    };
}

void AddPrototypeTorque(Scene& scene)
{
    App& app = scene.GetApp();
    Table::TableSpec numbers;
    numbers.ball.mass = 2.5f;
    auto& physics = AddTableBalls(scene, numbers, [](SceneObject& ball, int index) {
        if (index == kCueBallIndex)
            ball.AddComponent<CueBall>();
    });
    const Table::TableLayout& layout = physics.Layout();

    auto& stickObject = AddStick(scene, layout);
    auto& pivot = *stickObject.Parent();
    // Out of sight under the bed's centre, where the catcher keeps what it caught.
    auto& parking = scene.AddObject("PottedTransform");
    parking.SetPosition({layout.centre.x, layout.restHeight - 1.0f, layout.centre.z});

    auto& controls = scene.AddObject("PrototypeControls")
                         .AddComponent<PrototypeControls>(app, PrototypeControls::Kind::Torque);
    auto& stick = stickObject.AddComponent<Dummy::CueStick>();
    stick.localUnit = kLocalUnit;
    // A follow about the table's z axis: top spin on the break's line, a sideways twist on any other.
    stick.torqueXValue = 0.0f;
    // With y up, a negative torque about z carries the ball's top towards +x, which is where the
    // cue aims at yaw 0.
    stick.torqueZValue = -12.0f;
    stick.forceSlider = &controls.slider;
    // Cue and bar point at each other. Dragging the bar calls the cue's `UpdateForceValue` and
    // letting go strikes; once the ball rests, the cue resets the bar, which calls
    // `UpdateForceValue(0)` in turn.
    stick.forceUpdater = &controls.power;
    stick.cueStickSpotScreen = &controls.spotScreen;
    controls.power.cueStick = &stick;
    // The text is formatted once from the values set above, so it has to follow them, and a later
    // change of torque would not show in it.
    controls.torque.SetText(
        QString::asprintf("Every strike adds a torque:\n%.0f N·m about x, %.0f N·m about z",
                          static_cast<double>(stick.torqueXValue), static_cast<double>(stick.torqueZValue)));
    // `OpenCloseCueStickSpot` only shows the screen, so hiding it needs the second button.
    QObject::connect(&controls.spotOpen, &UiButton::clicked, [&stick] { stick.OpenCloseCueStickSpot(); });
    QObject::connect(&controls.spotClose, &UiButton::clicked, [&stick] { stick.CloseCueStickSpot(); });
    controls.Touch().cueStrikeParent = GuardOf(&pivot);

    auto& catcher = scene.AddObject("RespawnBall").AddComponent<Dummy::RespawnBall>();
    catcher.pottedTransform = GuardOf(&parking);
    catcher.cueBallObject = GuardOf(physics.BallObject(kCueBallIndex));
    catcher.cueStick = &stick;

    auto& presenter = AddTablePresenter(scene);
    presenter.sources.stick = StickPoseOf(stickObject);
    // This prototype has neither ball in hand nor guide lines, so both sources supply default
    // poses.
    presenter.sources.hand = [] { return Game::HandPose{}; };
    presenter.sources.guide = [] { return Game::GuidePose{}; };
}

} // namespace Pellucor::Sandbox
