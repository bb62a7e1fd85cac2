/*
 * Assembles the table's physics and balls, and on top of them the offline sandbox. `AddTableBalls`
 * is the common base, with a callback by which each caller adds its own components to the balls.
 * `AddSandbox` then creates the scene objects, hands them to `GameplayTest` and the aimer as
 * handles, and gives the presenter three source functions. Those sources find the current
 * instances through the app on every call, so they read state without owning it and fall back to a
 * default pose when something is absent.
 */
#include "sandbox/SandboxTable.h"

#include "engine/runtime/SceneObject.h"
#include "match/aim/Aimer.h"
#include "match/aim/GeometrySlave.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/balls/MatchTable.h"
#include "match/cue/StrikeMath.h"
#include "match/view/TablePresenter.h"
#include "sandbox/BallHandler.h"
#include "sandbox/GameplayTest.h"

namespace Pellucor::Sandbox {

using Game::kBallCount;
using Game::kCueBallIndex;

Game::MatchPhysics& AddTableBalls(Scene& scene, const Table::TableSpec& numbers,
                                  const std::function<void(SceneObject&, int)>& decorate)
{
    auto& table = scene.AddObject("MatchPhysics");
    auto& physics = table.AddComponent<Game::MatchPhysics>(numbers);
    const Table::TableLayout& layout = physics.Layout();
    for (int index = 0; index < kBallCount; ++index) {
        auto& ball = scene.AddObject(Game::BallName(index));
        const bool cue = index == kCueBallIndex;
        ball.tag = cue ? "CueBall" : "Ball";
        // `rackSpots` is indexed by ball number, while the cue ball takes the head spot instead of
        // an entry there.
        ball.SetPosition(cue ? layout.headSpot : layout.rackSpots[static_cast<std::size_t>(index)]);
        // The callback may be empty. Tag, position and added components are all in place before
        // the ball is registered with the physics, so registration sees the finished object.
        if (decorate)
            decorate(ball, index);
        physics.RegisterBall(index, ball);
    }
    return physics;
}

Game::TablePresenter& AddTablePresenter(Scene& scene)
{
    return scene.AddObject("TablePresenter").AddComponent<Game::TablePresenter>();
}

void AddSandbox(Scene& scene, const Table::TableSpec& numbers)
{
    auto& physics = AddTableBalls(scene, numbers, [](SceneObject& ball, int index) {
        ball.AddComponent<GameplayTest::BallHandler>(index, index == kCueBallIndex);
    });
    const Table::TableLayout& layout = physics.Layout();

    // The match's stick: at yaw 0 it aims along +x, from the head spot towards the rack.
    auto [parent, stick, cue, dummy] = Game::AddStickObjects(scene, layout);
    auto& guides = scene.AddObject("GuideLines");
    auto& marker = scene.AddObject("CueBallInHandCircle");
    auto& hand = scene.AddObject("HandImage");
    auto& shading = scene.AddObject("HeadStringAreaVisible");
    auto& centre = scene.AddObject("CenterObject");
    centre.SetPosition(layout.centre);

    auto& gameplay = scene.AddObject("GameplayTest").AddComponent<GameplayTest::GameplayTest>();
    gameplay.cueStickParent = GuardOf(&parent);
    gameplay.cueStick = GuardOf(&stick);
    gameplay.cueTip = GuardOf(&cue);
    gameplay.cubeDummy = GuardOf(&dummy);
    gameplay.guideLines = GuardOf(&guides);
    gameplay.cueBallInHandCircle = GuardOf(&marker);
    gameplay.handImage = GuardOf(&hand);
    gameplay.headStringAreaVisible = GuardOf(&shading);
    gameplay.centerObject = GuardOf(&centre);

    scene.AddObject("GeometrySlave").AddComponent<Game::GeometrySlave>();
    auto& aimer = scene.AddObject("Aimer").AddComponent<Game::Aimer>();
    // The aimer gets the same dummy as `GameplayTest`, so the aim line and the stick refer to one
    // object.
    aimer.targetDummy = GuardOf(&dummy);

    auto& presenter = AddTablePresenter(scene);
    App& app = scene.GetApp();
    presenter.sources.stick = [&app] {
        Game::StickPose pose;
        const auto* game = GameplayTest::GameplayTest::Instance(app);
        const SceneObject* pivot = game ? game->cueStickParent.Get() : nullptr;
        const SceneObject* body = game ? game->cueStick.Get() : nullptr;
        // Only a missing pivot gives up the pose. A missing stick body still yields position and
        // yaw, but leaves `shown` false.
        if (!pivot)
            return pose;
        pose.pivot = pivot->Position();
        pose.yaw = game->CurrentYaw();
        pose.drawBack = game->prevSliderValue;
        pose.shown = body && pivot->ActiveInHierarchy() && body->ActiveInHierarchy();
        // Mind the argument order: the torque about z goes first, then the one about x.
        pose.contact = Game::ContactAcross(game->torqueZValue, game->torqueXValue, game->ballRadius);
        return pose;
    };
    presenter.sources.hand = [&app] {
        Game::HandPose pose;
        const auto* game = GameplayTest::GameplayTest::Instance(app);
        const SceneObject* marker = game ? game->cueBallInHandCircle.Get() : nullptr;
        if (!marker)
            return pose;
        // Both the sandbox's own flag and the object's active state must agree before the marker
        // is drawn; its position is filled in either way.
        pose.markerShown = game->markerShown && marker->ActiveInHierarchy();
        pose.marker = marker->Position();
        pose.clear = game->noObstaclesFlag;
        pose.headStringShown = game->headStringShadingShown;
        return pose;
    };
    presenter.sources.guide = [&app] {
        Game::GuidePose pose;
        const auto* game = GameplayTest::GameplayTest::Instance(app);
        const auto* aimer = Game::Aimer::Instance(app);
        const SceneObject* guides = game ? game->guideLines.Get() : nullptr;
        if (!aimer || !guides)
            return pose;
        // Three switches have to be on together: the aimer itself, its aim line, and the sandbox's
        // guide object. The remaining fields are copied even when the guide is hidden.
        pose.shown = aimer->m_isEnable && aimer->aimLineEnabled && guides->ActiveInHierarchy();
        const Game::AimDrawing& d = aimer->drawing;
        pose.height = aimer->height;
        pose.aimFrom = d.aimFrom;
        pose.aimTo = d.aimTo;
        pose.marker = d.marker;
        pose.ghostShown = aimer->ghostShown;
        // The cue ball's and the object ball's lines have switches of their own; one that is off
        // leaves its field at the default instead of passing on the line still held in `drawing`.
        if (aimer->cueLineEnabled)
            pose.cueLine = d.cueLine;
        if (aimer->targetLineEnabled)
            pose.objectLine = d.objectLine;
        return pose;
    };
}

} // namespace Pellucor::Sandbox
