/*
 * Exercises the registry through which user interface objects are published by name, found again
 * and withdrawn. Publishing returns a token that can be moved, and the entry lasts until the token
 * goes, the object dies or a later publication takes the name. Other tests cover the active
 * scene's name, tweens published by scene objects, and the guarded lookup with its revision
 * counter. Change signals are counted or inspected along the way.
 */
#include "engine/ui/UiRoot.h"
#include "engine/ui/NamedTween.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Pellucor;

namespace {

struct Fixture : ::testing::Test
{
    App app;
    // The app owns the root, and this is a reference to it. It must stay below `app`, because its
    // initialiser uses that member.
    UiRoot& root = app.AddService(std::make_unique<UiRoot>(app));
    int changes = 0;

    void SetUp() override
    {
        QObject::connect(&root, &UiRoot::publishedChanged, [this] { ++changes; });
    }
};

} // namespace

using UiRootTest = Fixture;

TEST_F(UiRootTest, PublishesUntilTheTokenGoes)
{
    UiLabel label;
    {
        UiPublication token = root.Publish("percent", label);
        EXPECT_EQ(root.Find(std::string_view("percent")), &label);
        EXPECT_EQ(root.FindAs<UiLabel>("percent"), &label);
        EXPECT_EQ(root.FindAs<UiPanel>("percent"), nullptr);
        EXPECT_EQ(root.Published().value("percent").value<QObject*>(), &label);
        EXPECT_TRUE(token.Active());
        // Moving hands over the duty to withdraw, so the entry is removed once at the end of the
        // block. The move itself sends no signal: the two changes counted below are the
        // publication and the withdrawal.
        UiPublication moved = std::move(token);
        EXPECT_TRUE(moved.Active());
        EXPECT_FALSE(token.Active());
    }
    EXPECT_EQ(root.Find(std::string_view("percent")), nullptr);
    EXPECT_TRUE(root.Published().isEmpty());
    EXPECT_EQ(changes, 2);
}

TEST_F(UiRootTest, ALaterPublicationTakesTheNameAndSurvivesTheEarlierOnesWithdrawal)
{
    UiPanel first, second;
    UiPublication a = root.Publish("loadingScreen", first);
    UiPublication b = root.Publish("loadingScreen", second);
    EXPECT_EQ(root.Find(std::string_view("loadingScreen")), &second);
    // The earlier token goes inactive as soon as the name is taken. Its withdrawal must therefore
    // leave the second panel in place, where removal by name alone would take it out.
    EXPECT_FALSE(a.Active());
    a.Withdraw();
    EXPECT_EQ(root.Find(std::string_view("loadingScreen")), &second);
    b.Withdraw();
    EXPECT_EQ(root.Find(std::string_view("loadingScreen")), nullptr);
}

TEST_F(UiRootTest, AStateObjectDestroyedWhilePublishedIsWithdrawn)
{
    UiPublication token;
    {
        auto panel = std::make_unique<UiPanel>();
        token = root.Publish("popup", *panel);
        bool sawOnlyLiveObjects = true;
        QObject scope; // ends the connection with this block
        // Connected after publishing, so the signal for the publication itself, when the name is
        // rightly listed, is not seen. During the panel's destruction the entry must be gone
        // before listeners run, or they could read a dying object.
        QObject::connect(&root, &UiRoot::publishedChanged, &scope, [&] {
            sawOnlyLiveObjects = sawOnlyLiveObjects && !root.Published().contains("popup");
        });
        panel.reset();
        EXPECT_TRUE(sawOnlyLiveObjects);
    }
    EXPECT_EQ(root.Find(std::string_view("popup")), nullptr);
    EXPECT_FALSE(token.Active());
    token.Withdraw(); // the object is gone: nothing to do, nothing to crash on
    UiPanel replacement;
    UiPublication fresh = root.Publish("popup", replacement);
    // Assigning over the old token ends it while its name is in use again. It must match its own
    // publication and not just the name.
    token = UiPublication();
    EXPECT_EQ(root.Find(std::string_view("popup")), &replacement)
        << "an old token never withdraws a newer object";
}

TEST(UiRootLifetime, ATokenOutlivingTheRootIsHarmless)
{
    UiLabel label;
    UiPublication token;
    {
        App app;
        auto& root = app.AddService(std::make_unique<UiRoot>(app));
        // The app and its root die at the end of this block, so the token must learn of that and
        // not reach back to a destroyed root.
        token = root.Publish("x", label);
    }
    EXPECT_FALSE(token.Active());
    token.Withdraw();
}

TEST_F(UiRootTest, FollowsTheActiveSceneInTheFrameItChanges)
{
    app.Scenes().Register("AuthMenu", [](Scene&) {});
    app.Scenes().Register("LobbyMenu", [](Scene&) {});
    QStringList seen;
    QObject::connect(&root, &UiRoot::activeSceneChanged, [&] { seen << root.ActiveScene(); });
    EXPECT_EQ(root.ActiveScene(), QString());
    app.Scenes().Load("AuthMenu");
    app.Tick(1.0 / 60);
    EXPECT_EQ(root.ActiveScene(), QString("AuthMenu"));
    app.Scenes().Load("LobbyMenu");
    app.Tick(1.0 / 60);
    // A second frame in the same scene must add nothing to `seen`, so the signal marks a change
    // and is not sent per frame.
    app.Tick(1.0 / 60);
    EXPECT_EQ(seen, (QStringList{"AuthMenu", "LobbyMenu"}));
}

TEST_F(UiRootTest, ANamedTweenIsPublishedWhileItsObjectLives)
{
    app.Scenes().Register(
        "AuthMenu", [](Scene& scene) { scene.AddObject("Banner").AddComponent<NamedTween>("bannerTween"); });
    app.Scenes().Load("AuthMenu");
    app.Tick(1.0 / 60);
    auto* tween = root.FindAs<UiTween>("bannerTween");
    ASSERT_NE(tween, nullptr);
    // Destroying the scene object must withdraw the tween by the end of the next frame. The
    // pointer found above is not used after this.
    app.Scenes().Active()->Find("Banner")->Destroy();
    app.Tick(1.0 / 60);
    EXPECT_EQ(root.Find(std::string_view("bannerTween")), nullptr);
}

namespace {
std::vector<QObject*> guarded;
} // namespace

TEST_F(UiRootTest, LookupHandsOutOnePublishedObjectThroughTheGuardAndTheRevisionCountsChanges)
{
    // The guard is static, shared by all roots, so the test clears it at the end to keep it out of
    // later tests. The lambda captures nothing and records into the vector above.
    UiRoot::SetLookupGuard([](QObject* state) { guarded.push_back(state); });
    UiLabel label;
    const int before = root.Revision();
    {
        UiPublication token = root.Publish("percent", label);
        EXPECT_EQ(root.Revision(), before + 1);
        EXPECT_EQ(root.lookup("percent").value<QObject*>(), &label);
        EXPECT_EQ(guarded, std::vector<QObject*>{&label});
        EXPECT_FALSE(root.lookup("missing").isValid()) << "an unknown name reads as undefined";
    }
    // Publishing and withdrawing add one each, and the lookups in between add none. The guard's
    // list also stays at one entry, so failed lookups do not call it.
    EXPECT_EQ(root.Revision(), before + 2);
    EXPECT_FALSE(root.lookup("percent").isValid());
    EXPECT_EQ(guarded.size(), 1u);
    UiRoot::SetLookupGuard(nullptr);
}
