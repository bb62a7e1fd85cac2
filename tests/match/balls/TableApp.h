#pragma once

// One App with the table in motion and nothing else: no network, no match manager, so the table takes
// its state from its fallbacks and acts as the server.

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/balls/MatchTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace Pellucor::Game::Testing {

struct TableApp
{
    TableApp()
    {
        app.Scenes().Register("Table", [](Scene& scene) { AddMatchTable(scene); });
        app.Scenes().Load("Table");
        app.Tick(0.0);
        physics = MatchPhysics::Instance(app);
        physics->fallbackInit = true;
    }

    Physics::World& World() { return physics->World(); }
    Physics::BodyId Body(int index) { return physics->Body(index); }
    /// Every ball but `keep` off to the far corner of nowhere, out of play, so a test sees only its own
    /// balls.
    void Clear(std::initializer_list<int> keep)
    {
        for (int i = 0; i < kBallCount; ++i)
            if (std::find(keep.begin(), keep.end(), i) == keep.end()) {
                World().SetEnabled(Body(i), false);
                physics->RemoveFromPlay(i);
            }
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            physics->Step(0.02f);
    }

    App app;
    MatchPhysics* physics = nullptr;
};

} // namespace Pellucor::Game::Testing
