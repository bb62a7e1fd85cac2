/*
 * Checks what the match HUD shows and what its controls do, from plain formatting functions up to
 * whole matches. The match tests start a server and two clients, act through a widget or a HUD
 * method, run the network and then read the labels and panels on each phone. Player 1 on a HUD is
 * the phone's own seat, so one event appears on opposite sides of the two phones. HudSettingsMatch
 * fills a player's store before the match starts, because the HUD takes its switches from there at
 * start. The last test hosts a practice match on a single phone.
 */
#include "foundation/device/SettingsKeys.h"
#include "match/hud/NetworkStatus.h"
#include "match/rules/MatchFixture.h"
#include "support/MatchPeers.h"

#include <QObject>

#include <algorithm>
#include <cmath>

using namespace Pellucor;
using namespace Pellucor::Game;
using namespace Pellucor::Testing;

namespace {

TEST(HudForms, TierBadgesSignedAmountsPicturesAndEmoji)
{
    // The name must match exactly. QX gives 1, QX3 gives 2 and QX7 gives 6, but QX2 is no known
    // tier and falls back to 0, as do empty text and lower case.
    const std::pair<const char*, int> tiers[] = {{"Rookie", 0}, {"QX", 1}, {"QX3", 2}, {"QX7", 6},
                                                 {"QX2", 0},    {"", 0},   {"qx", 0}};
    for (const auto& [name, index] : tiers)
        EXPECT_EQ(Hud::RankedTierImage(name), index) << name;
    // The sign stands apart from the number, so -2.5 is written as a minus, a space and 2.5. Zero
    // gets no sign.
    EXPECT_EQ(Hud::SignedForm(20), "+ 20");
    EXPECT_EQ(Hud::SignedForm(-2.5), "- 2.5");
    EXPECT_EQ(Hud::SignedForm(0), "0");
    // Widened to double, 0.1f is about 0.10000000149, so the number has to be written with float
    // precision to read 0.1.
    EXPECT_EQ(Hud::NumberForm(0.1f), "0.1");
    // Amounts are grouped by thousands and rounded to two decimals, with no trailing zeros: .126
    // becomes .13, 1234.5 keeps one decimal, and 0.004 rounds away to a bare 0.
    EXPECT_EQ(Hud::AmountForm(1234.5), "1,234.5");
    EXPECT_EQ(Hud::AmountForm(20), "20");
    EXPECT_EQ(Hud::AmountForm(0.004), "0");
    EXPECT_EQ(Hud::AmountForm(1e6 + 0.126), "1,000,000.13");
    // The first argument is the ball set and the second the ball. Set 1 and the out-of-range set 7
    // both use the default pictures, while set 3 has a folder of its own.
    EXPECT_EQ(Hud::BallPicture(1, kEightBallIndex), "ball/default/7");
    EXPECT_EQ(Hud::BallPicture(3, 0), "ball/3/0");
    EXPECT_EQ(Hud::BallPicture(7, 14), "ball/default/14");
    EXPECT_EQ(Hud::EmojiState(1), "emoji cry");
    EXPECT_EQ(Hud::EmojiState(11), "emoji symbol");
    EXPECT_EQ(Hud::EmojiState(0), "emoji astonished");
    EXPECT_EQ(Hud::EmojiState(12), "emoji astonished");
}

// Every test gets a new fixture and so a new match, which lets a test surrender, disconnect or
// edit a seat without touching the others.
struct HudMatch : ::testing::Test, BoardPeers
{
    void SetUp() override { StartMatch(); }
};

TEST_F(HudMatch, TheShotClockCountsDownOnEveryPeerAndTimesOutOnce)
{
    std::map<std::string, int> timeOuts;
    // Counting the changes catches a message that is soon replaced, which reading the label at the
    // end would miss. The peer pointer is captured by copy because the handler outlives this turn
    // of the loop.
    for (TestPeer* c : Clients())
        QObject::connect(&Hud(*c)->messageText, &UiLabel::textChanged, [&, c] {
            if (Hud(*c)->messageText.TextUtf8() == "Time Out!")
                ++timeOuts[c->name];
        });
    const std::string first = OnTurnId();
    TestPeer& phone = PhoneOf(first);
    net.Run(1.2);
    EXPECT_EQ(Hud(phone)->player1Timer.TextUtf8(), "30"); // the first tick shows the full turn
    EXPECT_EQ(Hud(PhoneOf(OffTurnIdOf(first)))->player2Timer.TextUtf8(), "30");
    EXPECT_EQ(Hud(phone)->player2Timer.TextUtf8(), "-");
    // Ticks come once a second and the first shows 30, so the sixth, at about 6 of the 6.2 seconds
    // run so far, shows 25.
    net.Run(5.0);
    EXPECT_EQ(Hud(phone)->player1Timer.TextUtf8(), "25");

    // A strike pauses it; nothing counts while the shot rolls.
    Hud(*server)->stopTimer = true;
    net.Run(3.0);
    // A tick shows the value and then lowers it, so the timer already holds 24 while the label
    // reads 25. After three paused seconds it must still be 24.
    EXPECT_EQ(Gm(*server)->currentPlayer->timer, 24);
    Hud(*server)->stopTimer = false;

    // The limit of 30 seconds leaves room for the 24 that remain on the clock. The short run
    // afterwards lets both clients hear of the new turn.
    ASSERT_TRUE(net.RunUntil([&] { return OnTurnId() != first; }, 30));
    net.Run(0.5);
    EXPECT_EQ(timeOuts["alice"], 1);
    EXPECT_EQ(timeOuts["bob"], 1);
    // A time-out on the break passes the break.
    EXPECT_EQ(Gm(*server)->currentGameState, GameState::isItCueballBreak);
    for (TestPeer* p : {server, alice, bob})
        EXPECT_EQ(Gm(*p)->currentPlayer->id, OffTurnIdOf(first)) << p->name;
    // Both lines mark the same seat, the one now on turn: it is player 1 on its own phone and
    // player 2 on the other.
    EXPECT_TRUE(Hud(PhoneOf(OffTurnIdOf(first)))->Player1TimerDark.Shown());
    EXPECT_TRUE(Hud(phone)->Player2TimerDark.Shown());
}

TEST_F(HudMatch, AnEmojiShowsOnTheSendersSideAndOnlyItsOwnPhoneMaySendIt)
{
    Hud(*alice)->SendingEmoji(3);
    net.Run(0.3);
    // Index 0 is the phone's own side and index 1 the opponent's, so Alice's emoji lands in a
    // different slot on each phone.
    EXPECT_EQ(Hud(*alice)->emoji[0].shows, 1);
    EXPECT_EQ(Hud(*bob)->emoji[1].shows, 1);
    EXPECT_EQ(Hud(*bob)->emoji[1].animatorState.TextUtf8(), "emoji nerd");
    // The bubble is still moving in after 0.3 seconds and has turned to moving out two seconds
    // later, with no further message sent.
    EXPECT_EQ(Hud(*bob)->emoji[1].tween.TweenId(), "in");
    net.Run(2.0);
    EXPECT_EQ(Hud(*bob)->emoji[1].tween.TweenId(), "out");

    // Bob names Alice's seat: nobody else shows it.
    Hud(*bob)->SendEmojiRpc(2, QString("guid-alice"));
    net.Run(0.3);
    EXPECT_EQ(Hud(*alice)->emoji[0].shows, 1);
    // Both slots are checked, since the forged call could show up as Alice's own emoji in slot 0
    // or as Bob's in slot 1.
    EXPECT_EQ(Hud(*alice)->emoji[1].shows, 0);

    // The picker's rows are the twelve emoji; activating one sends it.
    ASSERT_EQ(Hud(*bob)->emojiPicker.Count(), 12);
    Hud(*bob)->emojiPicker.Activate(4, "send");
    net.Run(0.3);
    EXPECT_EQ(Hud(*alice)->emoji[1].shows, 1);
    EXPECT_EQ(Hud(*alice)->emoji[1].animatorState.TextUtf8(), "emoji rage");
    EXPECT_EQ(Hud(*bob)->emoji[0].animatorState.TextUtf8(), "emoji rage");
}

TEST_F(HudMatch, RowsShowTheSeatsBallsAndTheResultScreenTheReward)
{
    auto* hud = Hud(*alice);
    auto* gm = Gm(*alice);
    // The view finds the state by name.
    auto* root = alice->app->Service<UiRoot>();
    // Comparing addresses proves that the view is bound to the very label the HUD writes to and
    // not to a copy. For arrays the index is the last part of the name.
    EXPECT_EQ(root->FindAs<UiLabel>("hud.messageText"), &hud->messageText);
    EXPECT_EQ(root->FindAs<UiPicture>("hud.player2Balls.6"), &hud->player2Balls[6]);
    EXPECT_EQ(root->FindAs<UiPanel>("pocketCall.SelectedPocket8Ball.5"),
              &Call(*alice)->SelectedPocket8Ball[5]);
    // These lists are set on Alice's copy alone and past the server, so the rows have to be
    // refreshed by hand before they are read.
    gm->localFirstPlayer->remainingBalls = {kEightBallIndex};
    gm->localSecondPlayer->remainingBalls = {8, 9, 12};
    hud->UpdatePlayer1BallListDisplay();
    hud->UpdatePlayer2BallListDisplay();
    EXPECT_EQ(hud->player1Balls[0].Source(), "ball/default/7");
    EXPECT_EQ(hud->player1Balls[0].Opacity(), 1.0);
    // Rows past the end of the list must be cleared, or balls already potted would stay in view.
    // With one ball left, that is everything from row 1 on.
    for (std::size_t k = 1; k < hud->player1Balls.size(); ++k) {
        EXPECT_TRUE(hud->player1Balls[k].Source().isEmpty());
        EXPECT_EQ(hud->player1Balls[k].Opacity(), 0.0);
    }
    // Rows follow the order of the list and not the ball numbers: ball 12 is the third entry and
    // so sits in row 2.
    EXPECT_EQ(hud->player2Balls[2].Source(), "ball/default/12");

    // Bob gives up, which makes Alice the winner and lets the two result screens be compared.
    Hud(*bob)->OnSurrenderButtonClicked();
    net.Run(2.0);
    EXPECT_TRUE(hud->winnerScreen.Shown());
    hud->DisplayGameOverReward(20, true);
    EXPECT_EQ(hud->addExp.TextUtf8(), "+ 20");
    EXPECT_EQ(hud->rewardMatch.TextUtf8(), "+ 10"); // twice the fee of 5
    EXPECT_TRUE(hud->shareButton.Shown());
    EXPECT_TRUE(hud->UpTierPanel.Shown());
    EXPECT_EQ(hud->nameLoserSS.TextUtf8(), "bob");
    auto* lost = Hud(*bob);
    // The tier flag is true here as well, yet the panel stays hidden because this phone lost. The
    // loser pays the fee once, -5, where the winner was shown twice the fee.
    lost->DisplayGameOverReward(-4, true);
    EXPECT_EQ(lost->addExp.TextUtf8(), "- 4");
    EXPECT_EQ(lost->rewardMatch.TextUtf8(), "- 5");
    EXPECT_FALSE(lost->shareButton.Shown());
    EXPECT_FALSE(lost->rewardEffect.Shown());
    EXPECT_FALSE(lost->UpTierPanel.Shown());
    EXPECT_TRUE(hud->resultWon.Shown());
    EXPECT_FALSE(lost->resultWon.Shown());
}

TEST(HudPing, RoundTripsPickTheirIconAndRoundHalvesToEven)
{
    // A limit belongs to the worse icon: 49 ms is still full but 50 is not, and 199 is yellow but
    // 200 is red. From 500 ms on there is no icon at all.
    const std::pair<double, std::optional<Hud::PingIcon>> cases[] = {{0.0, Hud::PingIcon::Full},
                                                                     {0.049, Hud::PingIcon::Full},
                                                                     {0.05, Hud::PingIcon::OneBarMissing},
                                                                     {0.099, Hud::PingIcon::OneBarMissing},
                                                                     {0.12, Hud::PingIcon::Yellow},
                                                                     {0.199, Hud::PingIcon::Yellow},
                                                                     {0.2, Hud::PingIcon::Red},
                                                                     {0.499, Hud::PingIcon::Red},
                                                                     {0.5, std::nullopt},
                                                                     {0.6, std::nullopt}};
    for (const auto& [rtt, icon] : cases)
        EXPECT_EQ(Hud::IconForPing(Hud::PingMilliseconds(rtt)), icon) << rtt;
    EXPECT_EQ(Hud::PingMilliseconds(0.12), 120);
    // Both values lie on a half: 12.5 goes down to 12 and 13.5 up to 14, the even neighbour each
    // time. Ordinary rounding would give 13 for the first.
    EXPECT_EQ(Hud::PingMilliseconds(0.0125), 12);
    EXPECT_EQ(Hud::PingMilliseconds(0.0135), 14);
}

TEST(HudLayout, TheBarTakesItsSideAndTheWheelTheOtherPushedToTheEdgeOnlyWhereItWouldMeetTheTray)
{
    struct Case
    {
        // trayOuter is measured from the middle of the view, so the gap to the edge is width / 2 -
        // trayOuter: 640 - 540 = 100, or 840 - 498 = 342. Gaps of 100 and 110 push the wheel,
        // while 124 does not. Zero stands for no tray yet and pushes nothing.
        double width, trayOuter;
        bool right, pushed;
    };
    // The tray's outer wall as the table shows it: about 100 units in from the edge at 4:3, 124 at
    // 16:9 and 342 at 21:9; none before the table is built.
    const Case cases[] = {{1280, 540, false, true}, {1280, 540, true, true},  {1280, 516, false, false},
                          {1280, 0, false, false},  {1680, 498, true, false}, {1280, 530, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.trayOuter << (c.right ? " right" : " left"));
        Hud::HudLayout layout;
        int laidOut = 0;
        // Measure works out the sizes and then calls back, and the positions are set by Place.
        // Without this handler the values checked below would not be filled in.
        layout.onMeasured = [&] {
            ++laidOut;
            layout.Place(c.right);
        };
        layout.Measure(c.width, 720, c.trayOuter);
        EXPECT_EQ(laidOut, 1);
        // The centre is x = 0, so the sign picks the side and the wheel takes the opposite one.
        const double side = c.right ? 1 : -1;
        EXPECT_EQ(layout.powerBarX, side * (c.width / 2 - 72));
        EXPECT_EQ(layout.powerBarY, 120);
        EXPECT_EQ(layout.wheelPushed, c.pushed);
        // At a width of 1280 the wheel sits 640 - 72 = 568 from the centre, or 640 - 40 = 600 when
        // pushed.
        EXPECT_EQ(layout.wheelX, -side * (c.width / 2 - (c.pushed ? 40 : 72)));
        EXPECT_EQ(layout.wheelY, c.pushed ? 35 : 37);
        // The same measure again lays out nothing; a view with no size yet says nothing.
        layout.Measure(c.width, 720, c.trayOuter);
        layout.Measure(0, 0, c.trayOuter);
        // NaN is unequal to every number, so a check for an unchanged size would not stop it. It
        // needs a guard of its own.
        layout.Measure(std::nan(""), 720, c.trayOuter);
        EXPECT_EQ(laidOut, 1);
    }
}

/// A match whose players' stores hold settings before their HUDs start.
struct HudSettingsMatch : ::testing::Test, BoardPeers
{
    void SetUp() override
    {
        // Written before StartMatch, because the HUD reads the store when it starts. Later writes
        // made straight to the store would not test the initial state of the switches.
        Prefs& a = alice->Store();
        a.SetInt(SettingsKeys::kMusicMute, 1);
        a.SetInt(SettingsKeys::kTapToAim, 1);
        a.SetInt(SettingsKeys::kCueSensitivity, 2);
        a.SetInt(SettingsKeys::kPowerbarLocation, 1);
        a.SetInt(SettingsKeys::kTutorialRotateHand, 1);
        // The delay applies to each direction, so a round trip takes at least 100 ms. The ping
        // test counts on that.
        net.Memory().SetDefaultConditions({.latencySeconds = 0.05});
        StartMatch();
    }
};

TEST_F(HudSettingsMatch, EverySwitchShowsTheStoredStateAtStartAndAfterAChange)
{
    auto* hud = Hud(*alice);
    // The store keeps "mute" while the switch shows "on", so a stored 1 means the switch is off.
    EXPECT_FALSE(hud->musicOn.On());
    EXPECT_TRUE(hud->soundOn.On());
    EXPECT_TRUE(hud->vibrating.On());
    EXPECT_EQ(alice->Store().GetInt("vibrating", -1), 1) << "the default is written back";
    EXPECT_TRUE(hud->tapToAim.On());
    EXPECT_FALSE(hud->aimingWheelOn.On());
    EXPECT_EQ(hud->cueSensitivity.Value(), 2);
    EXPECT_TRUE(hud->powerBarRight.On());
    // A stored 1 hides this hint. Nothing was stored for the shot hint, so it still shows, which
    // proves that the two are remembered apart.
    EXPECT_FALSE(hud->tutorialRotate.Shown());
    EXPECT_TRUE(hud->tutorialShot.Shown());
    // Bob's store is fresh: the defaults.
    auto* other = Hud(*bob);
    EXPECT_TRUE(other->musicOn.On());
    EXPECT_FALSE(other->tapToAim.On());
    EXPECT_EQ(other->cueSensitivity.Value(), 1);
    EXPECT_FALSE(other->powerBarRight.On());
    EXPECT_TRUE(other->tutorialRotate.Shown());

    // The view flips them; the store and the switches agree.
    hud->musicOn.Flip(true);
    // Each control writes to the store as it changes, so the values can be read back below without
    // running the network.
    hud->vibrating.Flip(false);
    hud->tapToAim.Flip(false);
    hud->cueSensitivity.Move(0);
    hud->powerBarRight.Flip(false);
    // The keys are spelled out here instead of taken from SettingsKeys. Renaming a key would cut
    // players off from the settings they have saved, and this list makes such a change fail.
    const std::pair<const char*, int> stored[] = {{"musicMute", 0},
                                                  {"vibrating", 0},
                                                  {"tap to aim", 0},
                                                  {"cue sensitivity", 0},
                                                  {"powerbar location", 0}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(alice->Store().GetInt(key, -1), value) << key;
    EXPECT_TRUE(hud->musicOn.On());
    EXPECT_FALSE(hud->vibrating.On());
    EXPECT_FALSE(hud->tapToAim.On());
    EXPECT_EQ(hud->cueSensitivity.Value(), 0);
    EXPECT_FALSE(hud->powerBarRight.On());
    hud->cueSensitivity.Move(7); // clamped to fast, never out of range
    EXPECT_EQ(alice->Store().GetInt("cue sensitivity", -1), 2);

    // The aiming wheel follows its switch at once on the phone on turn, and only there.
    TestPeer& onTurn = PhoneOf(OnTurnId());
    TestPeer& offTurn = PhoneOf(OffTurnIdOf(OnTurnId()));
    // Both phones turn the switch on, so the wheel that stays hidden on the second one is due to
    // the turn and not to the setting.
    Hud(onTurn)->aimingWheelOn.Flip(true);
    Hud(offTurn)->aimingWheelOn.Flip(true);
    EXPECT_TRUE(Hud(onTurn)->aimingWheel.Shown());
    EXPECT_FALSE(Hud(offTurn)->aimingWheel.Shown());
    EXPECT_EQ(onTurn.Store().GetInt("aiming wheel", -1), 1);
    EXPECT_TRUE(Hud(onTurn)->localTurn.Shown());
    EXPECT_FALSE(Hud(offTurn)->localTurn.Shown());
    Hud(onTurn)->aimingWheelOn.Flip(false);
    EXPECT_FALSE(Hud(onTurn)->aimingWheel.Shown());
}

TEST_F(HudSettingsMatch, ThePingShowsTheRoundTripOnClientsAndNothingOnTheServer)
{
    net.Run(2.5);
    auto* status = alice->app->Service<UiRoot>()->FindAs<UiLabel>("hud.pingText");
    ASSERT_NE(status, nullptr);
    const std::string text = status->TextUtf8();
    ASSERT_TRUE(text.ends_with(" ms")) << text;
    // stoi reads the leading digits and stops at the space. The placeholder "-- ms" would pass the
    // check on the ending, but stoi throws on it and the test fails.
    const int ms = std::stoi(text);
    // 50 ms each way, plus the frames a message waits to be read.
    EXPECT_GE(ms, 100) << text;
    // Staying under 200 keeps the value out of the red band, in line with the yellow icon expected
    // below.
    EXPECT_LT(ms, 200) << text;
    auto* yellow = alice->app->Service<UiRoot>()->FindAs<UiPanel>("hud.wifiYellow");
    auto* full = alice->app->Service<UiRoot>()->FindAs<UiPanel>("hud.wifiFull");
    ASSERT_TRUE(yellow && full);
    EXPECT_TRUE(yellow->Shown());
    EXPECT_FALSE(full->Shown());
    auto* serverText = server->app->Service<UiRoot>()->FindAs<UiLabel>("hud.pingText");
    ASSERT_NE(serverText, nullptr);
    // The server has no round trip to a server of its own, so its label keeps the placeholder.
    EXPECT_EQ(serverText->TextUtf8(), "-- ms");

    // A lost connection reads "-- ms" with no icon.
    alice->connection->StopClient();
    // The label and the icon were looked up before the client stopped and are read again after
    // this run, so the HUD has to outlive the connection for at least that long.
    net.Run(0.2);
    EXPECT_EQ(status->TextUtf8(), "-- ms");
    EXPECT_FALSE(yellow->Shown());
}

TEST_F(HudMatch, LeavingEndsTheSessionAsTheUsersOwnAndTryAgainWaitsForTraining)
{
    auto* hud = Hud(*alice);
    hud->tryAgainButton.Click(); // hidden outside training: nothing happens
    // The click above is stopped by the hidden button. Calling the handler directly shows that it
    // also refuses by itself outside training.
    hud->TryAgainGameButtonClicked();
    EXPECT_FALSE(hud->transitionInPanel.Shown());

    // The reconnect panel comes when the connection states ask for it.
    alice->connection->reconnectPanelRequested();
    EXPECT_TRUE(hud->panelReconnect.Shown());

    // Set by hand so that the check after the click can see it being cleared.
    APIManager::instance(*alice->app)->isPlayingPvp = true;
    hud->leaveButton.Click();
    EXPECT_TRUE(hud->transitionInPanel.Shown());
    EXPECT_FALSE(APIManager::instance(*alice->app)->isPlayingPvp) << "no rejoin offer";
    net.Run(2.0);
    // The list is searched rather than its last entry read, since stopping the client may add
    // further events after this one.
    EXPECT_NE(std::find(alice->events.begin(), alice->events.end(), ConnectStatus::UserRequestedDisconnect),
              alice->events.end());
    EXPECT_FALSE(alice->Network().IsListening());
    // The one request counted is the one made by hand above, so leaving has added none.
    EXPECT_EQ(alice->reconnectPanels, 1) << "no automatic reconnect follows";
}

} // namespace

TEST(HudTraining, PracticeShowsTheOpponentsLevelPlaysAgainAndLeavesForTheLobby)
{
    MatchPeers peers{23, false};
    App& phone = peers.AddClient("alice");
    auto* session = MatchPeers::Session(phone);
    // The session has to say practice, and name the level, before the host starts, because the
    // match is built from it.
    session->isBotTrain = true;
    session->botTrainEnv = "2";
    // Looks up both managers afresh on each poll, so the same wait serves the first match and the
    // one on the reloaded scene. Two players are expected although one phone is present, as the
    // opponent takes the second seat.
    auto hosting = [&] {
        return peers.RunUntil(
            [&] {
                auto* gm = GameManager::Instance(phone);
                return gm && gm->isGameInit.Value() && gm->currentPlayer && gm->players.size() == 2 &&
                       Hud::HudManager::Instance(phone);
            },
            30);
    };
    ApplicationEntryPoint::Singleton(phone)->StartHostLocal("TrainingScene");
    ASSERT_TRUE(hosting());
    auto* hud = Hud::HudManager::Instance(phone);
    EXPECT_TRUE(hud->levelDiff.Shown());
    // The session counts levels from 1 and the control from 0, so "2" is shown as value 1.
    EXPECT_EQ(hud->levelDiff.Value(), 1) << "the second of three difficulties";
    EXPECT_TRUE(hud->tryAgainButton.Shown());

    // Play again: a fresh practice match on a fresh scene.
    hud->tryAgainButton.Click();
    EXPECT_TRUE(hud->transitionInPanel.Shown());
    // The old pointer is only compared here, never followed. The new instance may still be null
    // when this wait ends, which is why hosting() has to succeed before the HUD is used again.
    ASSERT_TRUE(peers.RunUntil([&] { return Hud::HudManager::Instance(phone) != hud; }, 10));
    ASSERT_TRUE(hosting());
    EXPECT_FALSE(Hud::HudManager::Instance(phone)->transitionInPanel.Shown());

    // Fetched again because hud still points to the HUD of the first match.
    Hud::HudManager::Instance(phone)->leaveButton.Click();
    ASSERT_TRUE(peers.RunUntil([&] { return phone.Scenes().ActiveName() == "LobbyMenu"; }, 10));
    EXPECT_FALSE(phone.Service<Net::NetworkManager>()->IsListening()) << "the practice host stopped";
}
