#pragma once

// A person's pointer and keyboard on a real client window, for the programs that drive one from
// inside: find an item by its object name, wait until it is seen or gone, press it, type into it,
// pull it. Every wait is bounded by real time and leaves the event loop running, so the client keeps
// ticking while the pointer waits.

#include "view/ViewHarness.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

#include <functional>
#include <string>

namespace Pellucor::Testing {

class WindowPointer
{
public:
    explicit WindowPointer(QQuickWindow& window) : window_(window) {}

    /// Why the last step failed, for the driver's answer.
    std::string failure;

    QQuickItem* Item(const QString& name) const { return FindItem(window_, name); }

    bool Seen(const QString& name) const { return Testing::Seen(Item(name)); }

    bool WaitSeen(const QString& name, int budgetMs)
    {
        if (PumpFor([&] { return Seen(name); }, budgetMs))
            return true;
        failure = "never seen: " + name.toStdString();
        return false;
    }
    bool WaitGone(const QString& name, int budgetMs)
    {
        if (PumpFor([&] { return !Seen(name); }, budgetMs))
            return true;
        failure = "never went: " + name.toStdString();
        return false;
    }

    /// Seen, enabled, faded in all the way and no longer moving: a press lands where the item stays.
    bool WaitReady(const QString& name, int budgetMs)
    {
        if (!WaitSeen(name, budgetMs))
            return false;
        if (!PumpFor([&] { return Item(name) && Item(name)->isEnabled() && Opacity(Item(name)) > 0.99; },
                     budgetMs)) {
            failure = "never enabled and opaque: " + name.toStdString();
            return false;
        }
        QPointF at = Centre(Item(name));
        PumpUntil(
            [&] {
                QQuickItem* item = Item(name);
                const QPointF now = item ? Centre(item) : at;
                const bool still = now == at;
                at = now;
                return still;
            },
            100);
        return Item(name) != nullptr;
    }

    /// A press and release at the middle of the item, as a mouse gives them.
    bool Click(const QString& name, int budgetMs)
    {
        if (!WaitReady(name, budgetMs))
            return false;
        const QPoint point = Centre(Item(name)).toPoint();
        QTest::mouseMove(&window_, point);
        QTest::mouseClick(&window_, Qt::LeftButton, Qt::NoModifier, point);
        PumpUntil([] { return false; }, 3);
        return true;
    }

    /// Clicks `button` until `panel` has gone: a press that comes while a panel is still settling
    /// in may not be taken, as a person would press again.
    bool ClickUntilGone(const QString& button, const QString& panel, int budgetMs)
    {
        const QDeadlineTimer deadline(budgetMs);
        while (Seen(panel)) {
            if (deadline.hasExpired() || !Click(button, static_cast<int>(deadline.remainingTime()))) {
                failure = "pressing " + button.toStdString() + " never closed " + panel.toStdString();
                return false;
            }
            PumpFor([&] { return !Seen(panel); }, 3000);
        }
        return true;
    }

    /// Clicks the field, selects what it holds (a form may come filled in, as the sign-in does after
    /// a registration), then types over it key by key.
    bool Type(const QString& name, const QString& text, int budgetMs)
    {
        if (!Click(name, budgetMs))
            return false;
        if (!PumpFor([&] { return Within(window_.activeFocusItem(), Item(name)); }, budgetMs)) {
            failure = name.toStdString() + " took no keyboard";
            return false;
        }
        QTest::keyClick(&window_, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::keyClick(&window_, c.toLatin1());
        PumpUntil([] { return false; }, 3);
        QObject* field = window_.activeFocusItem();
        if ((field ? field->property("text").toString() : QString()) != text) {
            failure = "typing into " + name.toStdString() + " did not take";
            return false;
        }
        return true;
    }

    /// Presses `atY` below the item's top edge at its middle, moves down by `pull` in small steps
    /// with the event loop running between, and lets go.
    void PullDown(QQuickItem& item, double atY, double pull, int steps = 12)
    {
        const QPointF from = item.mapToScene(QPointF(item.width() / 2, atY));
        Mouse(QEvent::MouseButtonPress, from);
        for (int i = 1; i <= steps; ++i)
            Mouse(QEvent::MouseMove, from + QPointF(0, pull * i / steps));
        Mouse(QEvent::MouseButtonRelease, from + QPointF(0, pull));
    }

    QQuickWindow& Window() const { return window_; }

private:
    void Mouse(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, window_.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QGuiApplication::sendEvent(&window_, &event);
        PumpUntil([] { return false; }, 2);
    }
    static QPointF Centre(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    static bool Within(QQuickItem* item, QQuickItem* ancestor)
    {
        for (QQuickItem* at = item; at; at = at->parentItem())
            if (at == ancestor)
                return true;
        return false;
    }

    QQuickWindow& window_;
};

} // namespace Pellucor::Testing
