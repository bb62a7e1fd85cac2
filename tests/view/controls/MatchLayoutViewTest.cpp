// The whole match screen in a real window at 4:3, 16:9 and 21:9, with the power bar on each side: no
// control, panel, hint or label stands over another or leaves the window, the aiming wheel and the
// power bar stay clear of the potted-ball tray, and the spin dialog is drawn over everything else.
#include "view/MatchStage.h"
#include "view/ViewHarness.h"

#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"
#include "match/game/BilliardDataManager.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardTable.h"
#include "support/MatchPeers.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QVector3D>

#include <vector>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// What the item and everything beneath it paint, in window pixels: the union of the rectangles of
/// the items that draw something (a touch area draws nothing).
QRectF Drawn(const QQuickItem& item)
{
    QRectF r;
    if (item.flags().testFlag(QQuickItem::ItemHasContents) && item.width() > 0 && item.height() > 0)
        r = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    for (const QQuickItem* child : item.childItems())
        if (child->isVisible() && child->opacity() > 0.01) {
            const QRectF c = Drawn(*child);
            if (!c.isNull())
                r = r.isNull() ? c : r.united(c);
        }
    return r;
}

/// The chain from the window's root down to the item.
std::vector<const QQuickItem*> Chain(const QQuickItem* item)
{
    std::vector<const QQuickItem*> chain;
    for (; item; item = item->parentItem())
        chain.insert(chain.begin(), item);
    return chain;
}

/// Whether `a` is painted after (over) `b`: under their nearest common ancestor, the later of the two
/// branches in paint order (z first, then the order of the children).
bool PaintedOver(const QQuickItem* a, const QQuickItem* b)
{
    const auto ca = Chain(a), cb = Chain(b);
    std::size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == ca.size() || i == cb.size())
        return i == cb.size(); // a descendant is painted over its ancestor
    const QQuickItem* branchA = ca[i];
    const QQuickItem* branchB = cb[i];
    if (branchA->z() != branchB->z())
        return branchA->z() > branchB->z();
    const auto siblings = ca[i - 1]->childItems();
    return siblings.indexOf(const_cast<QQuickItem*>(branchA)) >
           siblings.indexOf(const_cast<QQuickItem*>(branchB));
}

bool Within(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (; item; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

/// Every item a person sees that shows something of its own (a picture, a text, a filled shape).
void Painted(QQuickItem* item, std::vector<QQuickItem*>& out)
{
    if (!item->isVisible() || item->opacity() <= 0.01)
        return;
    if (item->flags().testFlag(QQuickItem::ItemHasContents) && item->width() > 0 && item->height() > 0)
        out.push_back(item);
    for (QQuickItem* child : item->childItems())
        Painted(child, out);
}

struct MatchLayoutView : MatchStage
{
    MatchLayoutView() : MatchStage(29) {}

    App* shooter = nullptr;

    void SetUp() override
    {
        MatchStage::SetUp();
        StartMatch();
        peers.Run(1.0);
        shooter = MatchPeers::Match(*alice)->IsMyTurn() ? alice : bob;
        // The aiming wheel on, so that it stands on the screen too.
        shooter->Service<Prefs>()->SetInt(SettingsKeys::kAimingWheel, 1);
        Hud().aimingWheelOn.Flip(true);
        view.Mount("MatchScreen.qml", *shooter);
        // The window's own splash would cover a table drawn beneath the 2D layers.
        for (QQuickItem* child : view.Window().contentItem()->childItems())
            if (child != qobject_cast<QQuickItem*>(view.stage.get()))
                child->setVisible(false);
        Play(0.5);
    }
    Hud::HudManager& Hud() { return *Hud::HudManager::Instance(*shooter); }

    /// The tray's outline on the screen, as the table draws it from the top camera.
    QRectF TrayOnScreen()
    {
        QQuickItem* table = Find("MatchTable");
        auto* tray = shooter->Singletons().Get<Game::BoardTable>();
        if (!table || !tray)
            return {};
        const Game::TrayPlaces places = tray->Tray();
        QRectF r;
        for (const float dx : {-0.175f, 0.175f})
            for (const float z : {places.end.z - places.ballRadius, places.start.z}) {
                QVariant p;
                QMetaObject::invokeMethod(table, "screenPoint", Q_RETURN_ARG(QVariant, p),
                                          Q_ARG(QVariant, QVariant(QVector3D(places.end.x + dx, 0, z))));
                const QPointF at = table->mapToScene(p.toPointF());
                r = r.isNull() ? QRectF(at, QSizeF(0.001, 0.001))
                               : r.united(QRectF(at, QSizeF(0.001, 0.001)));
            }
        return r;
    }

    /// Each group of named items that shows (a control with the button that belongs to it) stands
    /// wholly in the window and clear of every other group.
    void ExpectNothingOverlaps(const std::vector<std::vector<const char*>>& groups)
    {
        const QRectF window(0, 0, view.Window().width(), view.Window().height());
        std::vector<std::pair<const char*, QRectF>> shown;
        for (const auto& group : groups) {
            const char* name = group.front();
            QRectF r;
            for (const char* member : group)
                if (QQuickItem* item = Find(member); item && Seen(item))
                    r = r.isNull() ? Drawn(*item) : r.united(Drawn(*item));
            if (r.isNull())
                continue;
            EXPECT_TRUE(window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
                << name << " leaves the window: " << r.x() << "," << r.y() << " " << r.width() << "x"
                << r.height();
            for (const auto& [other, o] : shown)
                EXPECT_FALSE(r.intersects(o)) << name << " stands over " << other;
            shown.emplace_back(name, r);
        }
    }
};

} // namespace

TEST_F(MatchLayoutView, NoControlPanelOrHintStandsOverAnotherOrTheTrayAtAnyShapeOnEitherSide)
{
    const QSize sizes[] = {{1024, 768}, {1280, 720}, {1680, 720}};
    for (const bool right : {false, true}) {
        Hud().powerBarRight.Flip(right);
        for (const bool rotateHint : {true, false}) {
            // The first hint until the player has aimed, then the power bar's.
            Hud().tutorialRotate.SetShown(rotateHint);
            Hud().tutorialShot.Show();
            for (const QSize size : sizes) {
                SCOPED_TRACE(testing::Message()
                             << size.width() << "x" << size.height() << (right ? " right" : " left")
                             << (rotateHint ? " aim hint" : " power hint"));
                Render(view.Window(), size);
                Play(0.2);
                Shoot("layout",
                      QStringLiteral("%1-%2").arg(right ? "right" : "left", rotateHint ? "aim" : "pull"),
                      size);
                ASSERT_TRUE(Seen(Find("powerBar")));
                ASSERT_TRUE(Seen(Find("aimingWheel")));
                ASSERT_TRUE(Seen(Find(rotateHint ? "tutorialRotate" : "tutorialShot")));
                ExpectNothingOverlaps({{"playerPanel1"},
                                       {"playerPanel2"},
                                       {"centreStrip"},
                                       {"powerBar", "cueBallButton"},
                                       {"aimingWheel"},
                                       {"tutorialRotate"},
                                       {"tutorialShot"}});
                // The bar on its side, the wheel and the tray on the other; neither control over the tray.
                const double middle = view.Window().width() / 2.0;
                EXPECT_EQ(Drawn(*Find("powerBar")).center().x() > middle, right);
                EXPECT_EQ(Drawn(*Find("aimingWheel")).center().x() > middle, !right);
                const QRectF tray = TrayOnScreen();
                ASSERT_FALSE(tray.isNull());
                EXPECT_EQ(tray.center().x() > middle, !right) << "the tray lies on the wheel's side";
                EXPECT_FALSE(Drawn(*Find("aimingWheel")).intersects(tray))
                    << "the wheel stands over the tray";
                EXPECT_FALSE(Drawn(*Find("powerBar")).intersects(tray)) << "the bar stands over the tray";
            }
        }
    }
}

TEST_F(MatchLayoutView, TheSpinDialogIsWholeOnTheScreenAndNothingIsDrawnOverItAtAnyShape)
{
    Hud().cueSpinScreen.Show();
    for (const QSize size : {QSize(1024, 768), QSize(1280, 720), QSize(1680, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        Render(view.Window(), size);
        Play(0.5);
        Shoot("layout", "spin", size);
        QQuickItem* picker = Find("spinPicker");
        QQuickItem* card = Find("spinCard");
        ASSERT_TRUE(picker && card && Seen(card));
        const QRectF window(0, 0, view.Window().width(), view.Window().height());
        const QRectF c = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        EXPECT_TRUE(window.contains(c));
        std::vector<QQuickItem*> painted;
        Painted(view.Window().contentItem(), painted);
        for (QQuickItem* item : painted) {
            if (Within(item, picker))
                continue;
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (r.intersects(c))
                EXPECT_FALSE(PaintedOver(item, card))
                    << item->objectName().toStdString() << " " << item->metaObject()->className()
                    << " is drawn over the spin dialog";
        }
    }
}
