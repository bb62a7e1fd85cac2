/*
 * Follows components through scene loads, activation and fixed steps. A probe writes its lifecycle
 * callbacks into a journal shared by the probes of a test, so one comparison checks both which
 * callbacks came and their order across objects. Scenes are registered as builder functions, and
 * frames are run by hand with Tick or Run.
 */
#include "engine/runtime/App.h"

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {
struct Probe : Component
{
    std::vector<std::string>* journal;
    std::string name;
    Probe(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
    void Awake() override { journal->push_back(name + " awake"); }
    void OnEnable() override { journal->push_back(name + " enable"); }
    void Start() override { journal->push_back(name + " start"); }
    // Updates and fixed steps are counted, not journalled, so the journal does not depend on how
    // many frames ran.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { journal->push_back(name + " disable"); }
    void OnDestroy() override { journal->push_back(name + " destroy"); }
    int updates = 0;
    int fixedSteps = 0;
};
} // namespace

TEST(Scene, LoadingReplacesTheOpenSceneButKeepsPersistentObjects)
{
    // Declared before the app so that it is destroyed after it: the probes keep a bare pointer to
    // it.
    std::vector<std::string> journal;
    App app;
    Probe* kept = nullptr;
    app.Scenes().Register("A", [&](Scene& s) {
        auto& o = s.AddObject("keeper");
        kept = &o.AddComponent<Probe>(&journal, "keeper");
        s.AddObject("a").AddComponent<Probe>(&journal, "a");
    });
    app.Scenes().Register("B", [&](Scene& s) { s.AddObject("b").AddComponent<Probe>(&journal, "b"); });
    app.Scenes().Load("A");
    app.Tick(0.01);
    app.Scenes().DontDestroyOnLoad(kept->Object());
    app.Scenes().Load("B");
    app.Tick(0.01);
    EXPECT_EQ(app.Scenes().ActiveName(), "B");
    // Awake and enable come in pairs as each component is added, while the starts wait until the
    // whole scene is built. The old scene is torn down before the new one wakes, and the keeper
    // has no disable or destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"keeper awake", "keeper enable", "a awake", "a enable",
                                                 "keeper start", "a start", "a disable", "a destroy",
                                                 "b awake", "b enable", "b start"}));
    EXPECT_EQ(kept->updates, 2);
}

TEST(Scene, HeldActivationWaitsAtNinetyPercent)
{
    App app;
    app.Scenes().Register("A", [](Scene&) {});
    auto load = app.Scenes().LoadAsync("A");
    load->allowSceneActivation = false;
    app.Run(1);
    // A full second of frames cannot carry the load past 0.9 while activation is held; one frame
    // after release completes it.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    load->allowSceneActivation = true;
    app.Tick(0.01);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(app.Scenes().ActiveName(), "A");
}

TEST(Scene, FixedStepsFollowScaledTime)
{
    std::vector<std::string> journal;
    App app;
    Probe* p = nullptr;
    app.Scenes().Register("A", [&](Scene& s) { p = &s.AddObject("p").AddComponent<Probe>(&journal, "p"); });
    app.Scenes().Load("A");
    app.Tick(0);
    app.Run(1.0, 0.01);
    // At 0.02 s a step, one second gives 50. The next second at half scale adds 0.5 / 0.02 = 25,
    // making 75.
    EXPECT_EQ(p->fixedSteps, 50);
    app.Time().timeScale = 0.5f;
    app.Run(1.0, 0.01);
    EXPECT_EQ(p->fixedSteps, 75);
}

TEST(Scene, DeactivatingAnObjectDisablesItsComponentsAndItsChildren)
{
    std::vector<std::string> journal;
    App app;
    SceneObject* parent = nullptr;
    app.Scenes().Register("A", [&](Scene& s) {
        parent = &s.AddObject("parent");
        parent->AddChild("child").AddComponent<Probe>(&journal, "child");
    });
    app.Scenes().Load("A");
    app.Tick(0);
    // Drops the lines from loading. No frame runs afterwards, so the two callbacks come from
    // SetActive itself, and waking again does not repeat Awake.
    journal.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child disable", "child enable"}));
}
