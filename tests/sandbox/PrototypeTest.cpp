#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/StrikeMath.h"
#include "sandbox/PrototypeControls.h"
#include "sandbox/PrototypeTables.h"
#include "sandbox/dummy/CueStick.h"
#include "sandbox/dummy/ForceUpdater.h"
#include "sandbox/dummy/RespawnBall.h"
#include "sandbox/ui/CueBall.h"
#include "sandbox/ui/CueStick.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Pellucor::Sandbox {
namespace {

using Game::kCueBallIndex;

struct PrototypeTable : ::testing::Test
{
    void Open(const char* name, void (*build)(Scene&))
    {
        app.Scenes().Register(name, build);
        app.Scenes().Load(name);
        Run(0.1);
        physics = Game::MatchPhysics::Instance(app);
        ASSERT_NE(physics, nullptr);
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            app.Tick(1.0 / 60);
    }
    SceneObject& Named(const std::string& name)
    {
        SceneObject* found = app.Scenes().Active()->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    glm::vec3 Cue() const { return physics->World().Position(physics->Body(kCueBallIndex)); }
    glm::vec3 CueVelocity() const { return physics->World().Velocity(physics->Body(kCueBallIndex)); }
    PrototypeControls& Controls() { return *Named("PrototypeControls").GetComponent<PrototypeControls>(); }

    App app;
    Game::MatchPhysics* physics = nullptr;
};

TEST_F(PrototypeTable, TheTorqueCueStrikesAlongItsAimWithTheForceOfAFullBar)
{
    Open("PrototypeTorque", AddPrototypeTorque);
    SceneObject& pivot = Named("CueStickParent");
    pivot.SetRotation(Game::YawRotation(212.0f));
    auto& bar = Controls().power;
    bar.beginDrag(0);
    for (int y = 10; y <= 420; y += 10)
        bar.drag(y);
    EXPECT_EQ(bar.Fill(), 1.0);
    EXPECT_EQ(bar.HandleY(), 0.0);
    bar.endDrag();
    app.Tick(1.0 / 60);
    const glm::vec3 v = CueVelocity();
    EXPECT_GT(glm::dot(glm::normalize(v), Game::AimOfYaw(212.0f)), 0.99f);
}

} // namespace
} // namespace Pellucor::Sandbox
