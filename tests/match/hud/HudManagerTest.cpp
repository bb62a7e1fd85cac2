#include "match/rules/MatchFixture.h"

#include <QObject>

using namespace Pellucor;
using namespace Pellucor::Game;
using namespace Pellucor::Testing;

namespace {

TEST(HudForms, TierBadgesSignedAmountsPicturesAndEmoji)
{
    const std::pair<const char*, int> tiers[] = {{"Rookie", 0}, {"QX", 1}, {"QX3", 2}, {"QX7", 6},
                                                 {"QX2", 0},    {"", 0},   {"qx", 0}};
    for (const auto& [name, index] : tiers)
        EXPECT_EQ(Hud::RankedTierImage(name), index) << name;
    EXPECT_EQ(Hud::SignedForm(20), "+ 20");
    EXPECT_EQ(Hud::SignedForm(-2.5), "- 2.5");
    EXPECT_EQ(Hud::SignedForm(0), "0");
    EXPECT_EQ(Hud::NumberForm(0.1f), "0.1");
    EXPECT_EQ(Hud::AmountForm(1234.5), "1,234.5");
    EXPECT_EQ(Hud::AmountForm(20), "20");
    EXPECT_EQ(Hud::AmountForm(0.004), "0");
    EXPECT_EQ(Hud::AmountForm(1e6 + 0.126), "1,000,000.13");
    EXPECT_EQ(Hud::BallPicture(1, kEightBallIndex), "ball/default/7");
    EXPECT_EQ(Hud::BallPicture(3, 0), "ball/3/0");
    EXPECT_EQ(Hud::BallPicture(7, 14), "ball/default/14");
    EXPECT_EQ(Hud::EmojiState(1), "emoji cry");
    EXPECT_EQ(Hud::EmojiState(11), "emoji symbol");
    EXPECT_EQ(Hud::EmojiState(0), "emoji astonished");
    EXPECT_EQ(Hud::EmojiState(12), "emoji astonished");
}

struct HudMatch : ::testing::Test, BoardPeers
{
    void SetUp() override { StartMatch(); }
};

TEST_F(HudMatch, TheShotClockCountsDownOnEveryPeerAndTimesOutOnce)
{
    std::map<std::string, int> timeOuts;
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
    net.Run(5.0);
    EXPECT_EQ(Hud(phone)->player1Timer.TextUtf8(), "25");

    // A strike pauses it; nothing counts while the shot rolls.
    Hud(*server)->stopTimer = true;
    net.Run(3.0);
    EXPECT_EQ(Gm(*server)->currentPlayer->timer, 24);
    Hud(*server)->stopTimer = false;

    ASSERT_TRUE(net.RunUntil([&] { return OnTurnId() != first; }, 30));
    net.Run(0.5);
    EXPECT_EQ(timeOuts["alice"], 1);
    EXPECT_EQ(timeOuts["bob"], 1);
    // A time-out on the break passes the break.
    EXPECT_EQ(Gm(*server)->currentGameState, GameState::isItCueballBreak);
    for (TestPeer* p : {server, alice, bob})
        EXPECT_EQ(Gm(*p)->currentPlayer->id, OffTurnIdOf(first)) << p->name;
    EXPECT_TRUE(Hud(PhoneOf(OffTurnIdOf(first)))->Player1TimerDark.Shown());
    EXPECT_TRUE(Hud(phone)->Player2TimerDark.Shown());
}

TEST_F(HudMatch, AnEmojiShowsOnTheSendersSideAndOnlyItsOwnPhoneMaySendIt)
{
    Hud(*alice)->SendingEmoji(3);
    net.Run(0.3);
    EXPECT_EQ(Hud(*alice)->emoji[0].shows, 1);
    EXPECT_EQ(Hud(*bob)->emoji[1].shows, 1);
    EXPECT_EQ(Hud(*bob)->emoji[1].animatorState, "emoji nerd");
    EXPECT_EQ(Hud(*bob)->emoji[1].tween.TweenId(), "in");
    net.Run(2.0);
    EXPECT_EQ(Hud(*bob)->emoji[1].tween.TweenId(), "out");

    // Bob names Alice's seat: nobody else shows it.
    Hud(*bob)->SendEmojiRpc(2, QString("guid-alice"));
    net.Run(0.3);
    EXPECT_EQ(Hud(*alice)->emoji[0].shows, 1);
    EXPECT_EQ(Hud(*alice)->emoji[1].shows, 0);
}

TEST_F(HudMatch, RowsShowTheSeatsBallsAndTheResultScreenTheReward)
{
    auto* hud = Hud(*alice);
    auto* gm = Gm(*alice);
    // The view finds the state by name.
    auto* root = alice->app->Service<UiRoot>();
    EXPECT_EQ(root->FindAs<UiLabel>("hud.messageText"), &hud->messageText);
    EXPECT_EQ(root->FindAs<UiPicture>("hud.player2Balls.6"), &hud->player2Balls[6]);
    EXPECT_EQ(root->FindAs<UiPanel>("pocketCall.SelectedPocket8Ball.5"),
              &Call(*alice)->SelectedPocket8Ball[5]);
    gm->localFirstPlayer->remainingBalls = {kEightBallIndex};
    gm->localSecondPlayer->remainingBalls = {8, 9, 12};
    hud->UpdatePlayer1BallListDisplay();
    hud->UpdatePlayer2BallListDisplay();
    EXPECT_EQ(hud->player1Balls[0].Source(), "ball/default/7");
    EXPECT_EQ(hud->player1Balls[0].Opacity(), 1.0);
    for (std::size_t k = 1; k < hud->player1Balls.size(); ++k) {
        EXPECT_TRUE(hud->player1Balls[k].Source().isEmpty());
        EXPECT_EQ(hud->player1Balls[k].Opacity(), 0.0);
    }
    EXPECT_EQ(hud->player2Balls[2].Source(), "ball/default/12");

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
    lost->DisplayGameOverReward(-4, true);
    EXPECT_EQ(lost->addExp.TextUtf8(), "- 4");
    EXPECT_EQ(lost->rewardMatch.TextUtf8(), "- 5");
    EXPECT_FALSE(lost->shareButton.Shown());
    EXPECT_FALSE(lost->rewardEffect.Shown());
    EXPECT_FALSE(lost->UpTierPanel.Shown());
}

} // namespace
