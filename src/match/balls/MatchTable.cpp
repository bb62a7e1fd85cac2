/*
 * Builds the moving part of a match scene in one pass. The physics component comes first because
 * its layout places the balls, the stick and the centre object. The balls follow, then the stick's
 * objects, then the two networked managers, which are handed the objects they work on. The
 * geometry and aim components are added last, on objects of their own.
 */
#include "match/balls/MatchTable.h"

#include "engine/net/NetworkObject.h"
#include "engine/runtime/SceneObject.h"
#include "match/aim/Aimer.h"
#include "match/aim/GeometrySlave.h"
#include "match/balls/BallCollisionHandler.h"
#include "match/balls/CueBallCollisionHandler.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"

namespace Pellucor::Game {

StickObjects AddStickObjects(Scene& scene, const Table::TableLayout& layout)
{
    // At yaw 0 the stick aims along +x, from the head spot towards the rack.
    auto& parent = scene.AddObject("CueStickParent");
    // The stick, the cue and the dummy all hang below this pivot, so moving or turning it carries
    // them along and their local offsets stay as set here.
    parent.SetPosition(layout.headSpot);
    auto& stick = parent.AddChild("CueStick");
    // The visible cue's origin is its middle, 1.5 m long with its tip 0.05 m behind the ball. The power moves
    // it along its own offset by up to a metre either way, so the offset must stay longer than that.
    auto& cue = stick.AddChild("Cue");
    cue.localPosition = {-(layout.ballRadius + 0.05f + 0.75f), 0.0f, 0.0f};
    auto& dummy = parent.AddChild("CubeDummy");
    dummy.localPosition = {1.0f, 0.0f, 0.0f};
    // The result holds references only: the objects live in the scene, and the struct must not be
    // used after they are gone.
    return {parent, stick, cue, dummy};
}

void AddMatchTable(Scene& scene, const Table::TableSpec& numbers)
{
    auto& table = scene.AddObject("MatchPhysics");
    auto& physics = table.AddComponent<MatchPhysics>(numbers);
    const Table::TableLayout& layout = physics.Layout();

    for (int index = 0; index < kBallCount; ++index) {
        auto& ball = scene.AddObject(BallName(index));
        ball.AddComponent<Net::NetworkObject>();
        if (index == kCueBallIndex) {
            ball.tag = "CueBall";
            ball.SetPosition(layout.headSpot);
            ball.AddComponent<CueBallCollisionHandler>();
        } else {
            ball.tag = "Ball";
            // Ball i starts on rack spot i, so ball 3 lies on spot 3. SettingBallServer later
            // deals the drawn rack over this order.
            ball.SetPosition(layout.rackSpots[static_cast<std::size_t>(index)]);
            ball.AddComponent<BallCollisionHandler>(index);
        }
        // Registration makes the body where the object stands, so the position must be set before
        // this call.
        physics.RegisterBall(index, ball);
    }

    // The struct's members are references, so these four names mean the scene's own objects, not
    // copies.
    auto [parent, stick, cue, dummy] = AddStickObjects(scene, layout);
    auto& guides = scene.AddObject("GuideLines");

    auto& stickObject = scene.AddObject("CueStickManager");
    stickObject.AddComponent<Net::NetworkObject>();
    auto& stickManager = stickObject.AddComponent<CueStickManager>();
    stickManager.cueStickParent = GuardOf(&parent);
    stickManager.cueStick = GuardOf(&stick);
    stickManager.cueTip = GuardOf(&cue);
    stickManager.cubeDummy = GuardOf(&dummy);
    stickManager.guideLines = GuardOf(&guides);

    auto& marker = scene.AddObject("CueBallInHandCircle");
    // The marker and the head string shading start inactive, unlike the hand image and the centre
    // object.
    marker.SetActive(false);
    auto& hand = scene.AddObject("HandImage");
    auto& shading = scene.AddObject("HeadStringAreaVisible");
    shading.SetActive(false);
    auto& centre = scene.AddObject("CenterObject");
    centre.SetPosition(layout.centre);
    auto& handObject = scene.AddObject("CueBallManager");
    handObject.AddComponent<Net::NetworkObject>();
    auto& handManager = handObject.AddComponent<CueBallManager>();
    handManager.cueBallInHandCircle = GuardOf(&marker);
    handManager.handImage = GuardOf(&hand);
    handManager.headStringAreaVisible = GuardOf(&shading);
    handManager.centerObject = GuardOf(&centre);

    auto& geometry = scene.AddObject("GeometrySlave");
    geometry.AddComponent<GeometrySlave>();
    auto& aimer = scene.AddObject("Aimer");
    aimer.AddComponent<Aimer>();
}

} // namespace Pellucor::Game
