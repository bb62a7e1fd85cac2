/*
 * Tests two UI effects through the objects they publish to the UI root: a named tween that
 * restarts with its object, and a list of flying coins. Each test builds a one-object scene, ticks
 * once so the components start, then looks the published object up by name or reads it from the
 * component. Time moves only through Tick and Run, so landing times can be checked to within a
 * frame or two.
 */
#include "engine/ui/UiRoot.h"
#include "foundation/effects/CollectCoinsAnim.h"
#include "foundation/effects/TweenAnim.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pellucor;

namespace {

constexpr double kFrame = 1.0 / 60;

struct EffectsTest : ::testing::Test
{
    App app;
    UiRoot& ui = app.AddService(std::make_unique<UiRoot>(app));
    SceneObject* object = nullptr;

    // The builder is copied into the scene callback, while object is set first so that a test can
    // use it after loading.
    template <class Build>
    void LoadScene(Build build)
    {
        app.Scenes().Register("Effects", [this, build](Scene& scene) {
            object = &scene.AddObject("Balance");
            build(*object);
        });
        app.Scenes().Load("Effects");
        app.Tick(kFrame);
    }
};

} // namespace

TEST_F(EffectsTest, TweenAnimPlaysInOnEveryAppearanceAndPausesWhenHidden)
{
    LoadScene([](SceneObject& o) {
        o.AddComponent<NamedTween>("balanceTween");
        o.AddComponent<TweenAnim>();
    });
    auto* tween = ui.FindAs<UiTween>("balanceTween");
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->TweenId(), QString("in"));
    EXPECT_TRUE(tween->Playing());
    // Playing() alone could not tell a resumed tween from a restarted one; a higher serial can.
    const int firstSerial = tween->Serial();

    object->SetActive(false);
    EXPECT_FALSE(tween->Playing());
    object->SetActive(true);
    app.Tick(kFrame);
    EXPECT_TRUE(tween->Playing());
    EXPECT_GT(tween->Serial(), firstSerial) << "re-enabled: the tween plays again from its start";
}

TEST_F(EffectsTest, CollectCoinsFliesAtMostTheMaximumOneDelayApartAndRemovesEachWhenItLands)
{
    CollectCoinsAnim* coins = nullptr;
    LoadScene([&](SceneObject& o) {
        o.localPosition = {640, 40, 0};
        coins = &o.AddComponent<CollectCoinsAnim>();
        coins->m_camera = [](const glm::vec3& p) { return glm::vec2(p.x * 100, p.z * 100); };
    });
    ASSERT_EQ(ui.FindAs<UiList>("collectCoins"), &coins->Coins());

    coins->PlayAnim(50, {3, 0, 2});
    const UiList& rows = coins->Coins();
    ASSERT_EQ(rows.Count(), 30);
    double latest = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        const QVariantMap row = rows.Row(i);
        latest = std::max(latest, row["delay"].toDouble());
        const double dx = row["fromX"].toDouble() - 300, dy = row["fromY"].toDouble() - 200;
        EXPECT_LE(std::hypot(dx, dy), 10.0 + 1e-4) << "starts inside the spawn circle";
        EXPECT_EQ(row["toX"].toDouble(), 640);
        EXPECT_EQ(row["toY"].toDouble(), 40);
    }
    // 50 coins were asked for and 30 fly, 0.03 s apart, so the last one waits 29 * 0.03 = 0.87 s.
    EXPECT_NEAR(latest, 0.87, 1e-6);
    EXPECT_NEAR(rows.Row(0)["delay"].toDouble(), 0.87, 1e-6) << "the newest coin is drawn behind the others";

    // Stops half a frame short of 0.92 s, when some coins have landed and others have not.
    app.Run(0.5 + 0.03 * 14 - kFrame / 2);
    EXPECT_GT(rows.Count(), 0);
    EXPECT_LT(rows.Count(), 30);
    // Brings the total to about 1.395 s, just past 0.87 + 0.5 = 1.37 s, when the last coin lands.
    app.Run(0.87 - 0.03 * 14 + 2 * kFrame);
    EXPECT_EQ(rows.Count(), 0) << "every coin is gone once the last has landed";
}

TEST_F(EffectsTest, CollectCoinsWithoutACameraWarnsAndFliesNothing)
{
    app.Log().SetCapture(true);
    CollectCoinsAnim* coins = nullptr;
    LoadScene([&](SceneObject& o) { coins = &o.AddComponent<CollectCoinsAnim>(); });
    coins->PlayAnim(5, {});
    // A negative count must add no rows either.
    coins->PlayAnim(-3, {});
    EXPECT_EQ(coins->Coins().Count(), 0);
    EXPECT_TRUE(app.Log().Contains("no camera"));
}
