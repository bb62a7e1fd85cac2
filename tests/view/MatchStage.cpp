/*
 * Sets up and drives the match that view tests look at: StartMatch joins two clients to a server
 * and waits for the game, Play advances virtual time in step with the window, and Shoot renders
 * and checks a picture.
 */
#include "MatchStage.h"

#include "match/game/GameManager.h"

#include <QImage>
#include <QQuickWindow>

namespace Pellucor::Testing {

void MatchStage::SetUp()
{
    TakeWarnings();
}

void MatchStage::TearDown()
{
    // The stage goes first, so warnings raised while it is torn down still count.
    view.stage.reset();
    ExpectNoWarnings();
}

void MatchStage::StartMatch(const std::string& aliceSession, const std::string& bobSession)
{
    alice = &peers.AddClient("alice");
    bob = &peers.AddClient("bob");
    peers.Join(*alice, aliceSession);
    peers.Join(*bob, bobSession);
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            // Server and clients each hold their own match, so all three must be ready.
            for (App* app : {&peers.Server(), alice, bob}) {
                auto* gm = MatchPeers::Match(*app);
                if (!gm || !gm->currentPlayer || !gm->isGameInit.Value())
                    return false;
            }
            return true;
        },
        30));
}

void MatchStage::Play(double seconds)
{
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        peers.Tick(1.0 / 60.0);
        // Pumping the window on every sixth tick, ten times per virtual second, keeps it following
        // without the cost of each frame.
        if (i % 6 == 0)
            PumpUntil([] { return false; }, 1);
    }
    PumpUntil([] { return false; }, 3);
}

QQuickItem* MatchStage::Find(const char* name) const
{
    return FindItem(view.Window(), name);
}

void MatchStage::Shoot(const QString& prefix, const QString& name, QSize size)
{
    SCOPED_TRACE(name.toStdString());
    const QImage image = Render(view.Window(), size);
    EXPECT_TRUE(image.save(ScreenshotDir() + "/" + prefix + "-" + name +
                           QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height())));
    const QStringList clipped = ClippedTexts(view.Window());
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

} // namespace Pellucor::Testing
