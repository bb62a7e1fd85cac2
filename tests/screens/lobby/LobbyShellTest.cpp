/*
 * Runs the lobby's shell and its companions inside a LobbyWorld, a whole app on a fake backend.
 * Stored preferences and session values go in when the world is built and decide which panels are
 * up at the start; clicks, flips and edits then change both the panels and the stored values.
 * Several panels share the first moments and hold each other back: the name prompt comes before
 * the tutorial, and the rejoin offer before the banners. Delayed effects need world.Run before
 * they can be checked, and a new world gives a case its fresh start.
 */
#include "screens/lobby/LobbyWorld.h"

#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/loading/LoadingScene.h"
#include "online/backend/JsonNode.h"
#include "screens/lobby/SwipeLayout.h"
#include "screens/lobby/TutorialManager.h"
#include "screens/lobby/UILobbyManager.h"
#include "screens/lobby/UINetwork.h"
#include "screens/lobby/UISceneLoader.h"
#include "screens/shop/LobbyBanners.h"

#include <gtest/gtest.h>

namespace Pellucor::Testing {
namespace {

// The stored flags say what is off while the switches say what is on, so a stored 1 must show as
// off. There is no Run before the checks: the state has to be right as soon as the lobby exists.
TEST(LobbyShellTest, TheSwitchesShowTheStoredStateFromTheFirstFrame)
{
    struct Case
    {
        int musicMute, soundMute, notifOff;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 0}, Case{1, 1, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << "music " << c.musicMute << " sound " << c.soundMute << " notif " << c.notifOff);
        // Writes the preferences through the world's own setup hook, so they are in place when the
        // lobby reads them.
        LobbyWorld world({.prefs = [c](Prefs& prefs) {
            prefs.SetInt(SettingsKeys::kMusicMute, c.musicMute);
            prefs.SetInt(SettingsKeys::kSoundMute, c.soundMute);
            prefs.SetInt(SettingsKeys::kNotifOff, c.notifOff);
        }});
        LobbyShell& shell = world.lobby->shell;
        EXPECT_EQ(shell.musicOn.On(), c.musicMute == 0);
        EXPECT_EQ(shell.soundOn.On(), c.soundMute == 0);
        EXPECT_EQ(shell.reminderOn.On(), c.notifOff == 0);
    }
}

TEST(LobbyShellTest, FlippingASwitchStoresItAndTheSwitchFollows)
{
    LobbyWorld world({.prefs = [](Prefs& prefs) { prefs.SetInt(SettingsKeys::kMusicMute, 1); }});
    LobbyShell& shell = world.lobby->shell;
    Prefs& prefs = *world.backend.prefs;
    ASSERT_FALSE(shell.musicOn.On());
    // Turning the music on stores a mute of 0. The switch and the preference are both checked,
    // since either could change without the other.
    shell.musicOn.Flip(true);
    EXPECT_TRUE(shell.musicOn.On());
    EXPECT_EQ(prefs.GetInt(SettingsKeys::kMusicMute), 0);
    shell.soundOn.Flip(false);
    EXPECT_FALSE(shell.soundOn.On());
    EXPECT_EQ(prefs.GetInt(SettingsKeys::kSoundMute), 1);
    // The reminder switch reads "on while reminders come"; the stored flag is the reverse.
    shell.reminderOn.Flip(false);
    EXPECT_EQ(prefs.GetInt(SettingsKeys::kNotifOff), 1);
    EXPECT_FALSE(shell.reminderOn.On());
    shell.reminderOn.Flip(true);
    EXPECT_EQ(prefs.GetInt(SettingsKeys::kNotifOff), 0);
    // A quality level is chosen, stored and marked alone.
    shell.quality[0].Flip(true);
    // The levels work as one group: choosing the first stores its index, 0, and leaves the third
    // unmarked. Flipping the chosen level off does nothing, otherwise no level would be marked.
    EXPECT_EQ(prefs.GetInt(SettingsKeys::kQuality), 0);
    EXPECT_TRUE(shell.quality[0].On());
    EXPECT_FALSE(shell.quality[2].On());
    shell.quality[0].Flip(false);
    EXPECT_TRUE(shell.quality[0].On()) << "a chosen level is only replaced";
}

// The transition fades from its starting level to 0 as the lobby's clock runs. Halfway it must lie
// strictly between the two; the extra 0.05 s in the second run leaves room for the last step.
TEST(LobbyShellTest, TheTransitionLiftsOnTheLobbysClockUnlessTheLobbyFollowsASignIn)
{
    LobbyWorld world;
    LobbyShell& shell = world.lobby->shell;
    ASSERT_TRUE(shell.transitionOut.Shown());
    EXPECT_EQ(shell.transitionOutAnim.TweenId().toStdString(), "out");
    const double start = shell.transitionOutLevel.Value();
    world.Run(LobbyShell::kTransitionSeconds / 2);
    EXPECT_TRUE(shell.transitionOut.Shown());
    EXPECT_LT(shell.transitionOutLevel.Value(), start);
    EXPECT_GT(shell.transitionOutLevel.Value(), 0);
    world.Run(LobbyShell::kTransitionSeconds / 2 + 0.05);
    EXPECT_FALSE(shell.transitionOut.Shown());
    EXPECT_DOUBLE_EQ(shell.transitionOutLevel.Value(), 0);

    // The first lobby after a sign-in comes in without it, once.
    LobbyWorld signedIn({.prefs = [](Prefs&) {}, .fromSignIn = true});
    EXPECT_FALSE(signedIn.lobby->shell.transitionOut.Shown());
    // The mark left by the sign-in is used up by this lobby, so a later one would show the
    // transition again.
    EXPECT_FALSE(signedIn.backend.session->loadIn);
}

// The word "null" counts as no name, just like an empty one. While the prompt is up the tutorial
// stays away; saving a name lets it in, but only if it has not been done before. A player with a
// name gets it straight away under the same condition.
TEST(LobbyShellTest, AnEmptyOrNullNameOpensThePromptAndTheTutorialWaitsForIt)
{
    struct Case
    {
        const char* username;
        int tutorialDone;
        bool prompt;
        bool tutorialAtStart;
        bool tutorialAfterSave;
    };
    const Case cases[] = {
        {"", 0, true, false, true},    {"null", 0, true, false, true},  {"null", 1, true, false, false},
        {"Ada", 0, false, true, true}, {"Ada", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.username << "\" tutorial done " << c.tutorialDone);
        LobbyWorld world({.username = c.username, .prefs = [c](Prefs& prefs) {
                              prefs.SetInt(SettingsKeys::kTutorialMenuDisplay, c.tutorialDone);
                          }});
        LobbyShell& shell = world.lobby->shell;
        EXPECT_EQ(shell.usernamePanel.Shown(), c.prompt);
        EXPECT_EQ(world.tutorial->tutorialObject.Shown(), c.tutorialAtStart);
        if (!c.prompt)
            continue;
        world.backend.Answer("users/change-username", 200, BackendFixture::Ok(R"({"username":"Bea"})"));
        // Blanks alone count as empty: the player gets a message, nothing is sent and the prompt
        // stays.
        shell.inputUsername.Edit("   ");
        shell.inputUsername.Submit();
        world.Run(0.2);
        EXPECT_EQ(world.backend.session->information.TextUtf8(), "Username cannot be empty");
        EXPECT_TRUE(world.backend.RequestsTo("users/change-username").empty());
        EXPECT_TRUE(shell.usernamePanel.Shown());

        shell.inputUsername.Edit("Bea");
        shell.saveUsername.Click();
        world.Run(0.5);
        // Still a single request, which is the one for "Bea". Submitting the field and clicking
        // the button both lead to the save.
        EXPECT_EQ(world.backend.RequestsTo("users/change-username").size(), 1u);
        EXPECT_FALSE(shell.usernamePanel.Shown());
        EXPECT_EQ(shell.usernamePanelAnim.TweenId().toStdString(), "out");
        EXPECT_EQ(world.tutorial->tutorialObject.Shown(), c.tutorialAfterSave);
    }
}

// The prompt closes on a successful reply and not on the press, so after a refusal the player can
// try another name. The tutorial goes on waiting behind it.
TEST(LobbyShellTest, AFailedNameChangeKeepsThePromptOpen)
{
    LobbyWorld world({.username = ""});
    world.backend.Answer("users/change-username", 400, BackendFixture::Refused("taken"));
    world.lobby->shell.inputUsername.Edit("Taken");
    world.lobby->SaveUsernameAccount();
    world.Run(0.5);
    EXPECT_TRUE(world.lobby->shell.usernamePanel.Shown());
    EXPECT_FALSE(world.tutorial->tutorialObject.Shown());
}

// Goes through the tour once to its end and leaves it once by the skip button; both ways must
// store that it is done.
TEST(LobbyShellTest, TheTutorialStepsThroughAndNeverComesBack)
{
    LobbyWorld world;
    TutorialManager& tour = *world.tutorial;
    ASSERT_TRUE(tour.tutorialObject.Shown());
    const int steps = static_cast<int>(tour.stepPanel.size());
    // Each step has a panel and a character at the same index. The pointer to a control appears
    // only after the view reports that the step has come in, and only for steps with something to
    // interact with.
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(tour.stepPanel[static_cast<std::size_t>(step)].Shown());
        EXPECT_TRUE(tour.character[static_cast<std::size_t>(step)].Shown());
        tour.events.Activate(step, "appeared");
        EXPECT_EQ(tour.selectStep.Shown(), !tour.stepInteract[static_cast<std::size_t>(step)].empty());
        // On the last step the same button ends the tour.
        tour.next.Click();
    }
    EXPECT_FALSE(tour.tutorialObject.Shown());
    EXPECT_FALSE(tour.selectStep.Shown());
    EXPECT_EQ(world.backend.prefs->GetInt(SettingsKeys::kTutorialMenuDisplay), 1);

    LobbyWorld skipped;
    skipped.tutorial->next.Click();
    // The first click has moved on to step 1, so the report for step 0 is stale and must not bring
    // up the pointer.
    skipped.tutorial->events.Activate(0, "appeared"); // a late event of a step that has gone
    EXPECT_FALSE(skipped.tutorial->selectStep.Shown());
    skipped.tutorial->skip.Click();
    EXPECT_FALSE(skipped.tutorial->tutorialObject.Shown());
    EXPECT_EQ(skipped.backend.prefs->GetInt(SettingsKeys::kTutorialMenuDisplay), 1);
}

// Two things are needed for the offer: a session that says a match is running, and a stored record
// with a port other than 0. The record's time is not, since the offered cases here store none. The
// network panel in the next test does go by the time.
TEST(LobbyShellTest, TheRejoinOfferNeedsARunningMatchAndARecord)
{
    struct Case
    {
        bool playing;
        int port;
        bool offered;
    };
    for (const Case c : {Case{true, 7777, true}, Case{true, 0, false}, Case{false, 7777, false}}) {
        SCOPED_TRACE(testing::Message() << c.playing << " " << c.port);
        LobbyWorld world({.playingPvp = c.playing, .prefs = [c](Prefs& prefs) {
                              prefs.SetString("Rejoin_Ip", "10.0.0.7");
                              prefs.SetInt("Rejoin_Port", c.port);
                              prefs.SetString("Rejoin_playerSessionId", "psess-rejoin");
                              // Marks the tutorial as done, which keeps the tour out of this case.
                              prefs.SetInt(SettingsKeys::kTutorialMenuDisplay, 1);
                          }});
        EXPECT_EQ(world.lobby->shell.panelRejoinPvp.Shown(), c.offered);
    }

    {
        // The banners wait behind the offer, and come once it is answered.
        LobbyWorld offered({.playingPvp = true, .prefs = [](Prefs& prefs) {
                                prefs.SetString("Rejoin_Ip", "10.0.0.7");
                                prefs.SetInt("Rejoin_Port", 7801);
                                prefs.SetString("Rejoin_playerSessionId", "psess-rejoin");
                                prefs.SetInt(SettingsKeys::kTutorialMenuDisplay, 1);
                            }});
        ASSERT_TRUE(offered.lobby->shell.panelRejoinPvp.Shown());
        ASSERT_TRUE(offered.lobby->banners);
        // The banner list arrives while the offer is up. It has to be kept and not dropped, for
        // declining the offer shows it without a second list.
        offered.lobby->GetListBanner(JsonNode::Parse(R"([{"imgUrl":"","type":"game","redirect":"/shop"}])"));
        offered.Run(0.1);
        EXPECT_FALSE(offered.lobby->banners->bannerPanel.Shown());
        offered.lobby->shell.declineRejoinButton.Click();
        offered.Run(0.1);
        EXPECT_TRUE(offered.lobby->banners->bannerPanel.Shown());
    }

    LobbyWorld world({.playingPvp = true, .prefs = [](Prefs& prefs) {
                          prefs.SetString("Rejoin_Ip", "10.0.0.7");
                          prefs.SetInt("Rejoin_Port", 7801);
                          prefs.SetString("Rejoin_Time", "1/2/2024 3:00:00 AM");
                          prefs.SetString("Rejoin_playerSessionId", "psess-rejoin");
                      }});
    world.lobby->shell.rejoinButton.Click();
    world.Run(0.1);
    // The connection must use the stored session and port, not new ones.
    EXPECT_EQ(world.ConnectedSessionId(), "psess-rejoin");
    EXPECT_EQ(world.ConnectedPort(), 7801);

    // Shown again by hand so that declining can be tried in the same world. Declining wipes the
    // whole record, and with it the chance of a later offer.
    world.lobby->shell.panelRejoinPvp.Show();
    world.lobby->shell.declineRejoinButton.Click();
    EXPECT_FALSE(world.lobby->shell.panelRejoinPvp.Shown());
    for (const char* key : {"Rejoin_Ip", "Rejoin_Port", "Rejoin_Time", "Rejoin_playerSessionId"})
        EXPECT_FALSE(world.backend.prefs->HasKey(key)) << key;
}

TEST(LobbyShellTest, TheNetworkPanelOffersARecordYoungerThan800Seconds)
{
    // The device's clock stands at 2024-01-02 03:04:05 UTC; the device is at UTC.
    struct Case
    {
        const char* name;
        const char* time;
        bool offered;
    };
    // The clock reads 3:04:05, so 2:50:46 is 799 s ago and is offered, while 2:50:45 is 800 s ago
    // and is not: the limit itself is too old. A time of 4:00:00 lies 3355 s ahead, and a negative
    // age must not pass as a young one.
    const Case cases[] = {
        {"799 s old", "1/2/2024 2:50:46 AM", true},      {"800 s old", "1/2/2024 2:50:45 AM", false},
        {"a minute old", "1/2/2024 3:03:05 AM", true},   {"unreadable", "yesterday-ish", false},
        {"in the future", "1/2/2024 4:00:00 AM", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyWorld world({.prefs = [c](Prefs& prefs) {
            prefs.SetInt("Rejoin_Port", 7777);
            prefs.SetString("Rejoin_Time", c.time);
            prefs.SetInt(SettingsKeys::kTutorialMenuDisplay, 1);
        }});
        // Added once the preferences are stored. The short Run that follows gives the new
        // component time to start and read them.
        auto& network = world.GetApp().Scenes().Persistent().AddObject("Network").AddComponent<UINetwork>();
        world.Run(0.05);
        EXPECT_EQ(network.panelRejoinPvp.Shown(), c.offered);
        // A record that is not offered is also deleted, so it cannot come up again.
        EXPECT_EQ(world.backend.prefs->HasKey("Rejoin_Port"), c.offered);
    }
}

TEST(LobbyShellTest, TrainingMarksTheSessionAndASceneLoaderIgnoresASecondPress)
{
    LobbyWorld world;
    // The start-up component's own first load goes before the loader is tried.
    ASSERT_TRUE(world.RunUntil(
        [&] { return !world.backend.scenesLoaded.empty() && !world.backend.loading->isLoading; }));
    auto& loader = world.GetApp().Scenes().Persistent().AddObject("Loader").AddComponent<UISceneLoader>();
    world.Run(0.05);
    // The loads are counted from here, because the world has already made one of its own.
    const auto before = world.backend.scenesLoaded.size();
    // The loader waits before it loads. The second request comes 0.5 s into that wait and is
    // dropped, so one scene is added and it is the first one asked for.
    loader.LoadScene("LobbyMenu");
    world.Run(0.5);
    loader.LoadScene("AuthMenu"); // within the wait: ignored
    world.Run(1.0);
    ASSERT_EQ(world.backend.scenesLoaded.size(), before + 1);
    EXPECT_EQ(world.backend.scenesLoaded.back(), "LobbyMenu");
    EXPECT_FALSE(loader.loadSceneInProgress);

    // Rows count from 0 and the training tables from 1, so row 2 stores "3".
    world.lobby->shell.training.Activate(2, "play");
    EXPECT_TRUE(world.backend.session->isBotTrain);
    EXPECT_EQ(world.backend.session->botTrainEnv, "3");
    EXPECT_TRUE(world.RunUntil([&] { return world.GetApp().Scenes().ActiveName() == "TrainingScene"; }, 10))
        << "the training table opens";
}

TEST(LobbyShellTest, TheCarouselSnapsToTheNearestCardAndAKnobGlidesToItsCard)
{
    LobbyWorld world;
    SwipeLayout* layout = nullptr;
    // The layout is found by its component type, as the test holds no direct pointer to it. The
    // null check below has to come before the first use.
    world.GetApp().Scenes().Persistent().ForEachObject([&](SceneObject& object) {
        if (auto* found = object.GetComponent<SwipeLayout>())
            layout = found;
    });
    ASSERT_NE(layout, nullptr);
    // Three cards lie evenly on a scrollbar from 0 to 1, so they rest at 0, 0.5 and 1.
    ASSERT_EQ(layout->pos.size(), 3u);
    EXPECT_FLOAT_EQ(layout->pos[1], 0.5f);
    // Dragged to 0.4 and let go: it glides to the middle card, which grows to the front size.
    layout->scrollbar.Move(0.4);
    world.Run(0.1);
    // The bar snaps only after release: 0.4 is 0.1 from the middle card but 0.4 from the first, so
    // it glides to 0.5. Three seconds let both the glide and the change of size settle to within
    // the tolerances.
    layout->scrollbar.Release();
    world.Run(3);
    EXPECT_NEAR(layout->scrollbar.Value(), 0.5, 0.01);
    EXPECT_EQ(layout->ActiveChild(), 1);
    EXPECT_NEAR(layout->Sizes()[1].first, layout->activeSize.first, 1);
    EXPECT_NEAR(layout->Sizes()[0].first, layout->inactiveSize.first, 1);
    EXPECT_TRUE(layout->cards.Row(1).value("active").toBool());
    // A knob leads to the card with its own index, so knob 2 takes the bar to 1 without a drag.
    layout->knobs.Activate(2, "click");
    world.Run(3);
    EXPECT_NEAR(layout->scrollbar.Value(), 1.0, 0.01);
    EXPECT_EQ(layout->ActiveChild(), 2);
}

} // namespace
} // namespace Pellucor::Testing
