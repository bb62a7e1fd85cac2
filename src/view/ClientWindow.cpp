/*
 * Loads the QML view and drives the App from a single-shot timer on Qt's event loop. Show starts
 * the clock; each Frame that is due ticks the App with the measured time and arms the timer again.
 * Quitting travels through the App: a close event calls Quit, and the quitRequested handler stops
 * the ticking and ends the event loop.
 */
#include "view/ClientWindow.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/UiValue.h"
#include "view/SceneViews.h"
#include "view/WindowCapture.h"
#include "view/match/table/BallMesh.h"
#include "view/match/table/TablePicture.h"
#include "view/match/table/ViewKeeper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>

namespace Pellucor {

void ClientWindow::RegisterTypes()
{
    // The static's initialiser runs once per process, so later windows do not register the types
    // again.
    static const bool registered = [] {
        qmlRegisterTypesAndRevisions<UiElement, UiPanel, UiLabel, UiPicture, UiTextField, UiButton, UiToggle,
                                     UiValue, UiList, UiTween, UiRoot, SceneViews>("Pellucor.Ui", 1);
        qmlRegisterType<TablePicture>("Pellucor.Ui", 1, 0, "TablePicture");
        qmlRegisterType<BallMesh>("Pellucor.Ui", 1, 0, "BallMesh");
        qmlRegisterType<ViewKeeper>("Pellucor.Ui", 1, 0, "ViewKeeper");
        // QML may otherwise take ownership of a parentless object returned to it from a call and
        // garbage-collect it; these state objects stay with C++.
        UiRoot::SetLookupGuard(
            [](QObject* state) { QQmlEngine::setObjectOwnership(state, QQmlEngine::CppOwnership); });
        return true;
    }();
    (void)registered;
}

ClientWindow::ClientWindow(App& app) : app_(app), views_(std::make_unique<SceneViews>())
{
    RegisterTypes();
    // ui_ is only borrowed: the App's services own the UiRoot, whether found or added here.
    ui_ = app_.Service<UiRoot>();
    if (!ui_)
        ui_ = &app_.AddService(std::make_unique<UiRoot>(app_));

    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Initial properties are applied while the root object is created, so they have to be set
    // before load().
    engine_->setInitialProperties({{QStringLiteral("ui"), QVariant::fromValue<QObject*>(ui_)},
                                   {QStringLiteral("views"), QVariant::fromValue<QObject*>(views_.get())}});
    // Connected before load(), so that errors of the load itself reach the log.
    QObject::connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
                     [this](const QList<QQmlError>& errors) {
                         for (const QQmlError& error : errors)
                             app_.Log().Warning("[View] " + error.toString().toStdString());
                     });
    engine_->load(QUrl(SceneViews::ModuleUrl() + QStringLiteral("Main.qml")));
    if (!engine_->rootObjects().isEmpty())
        window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
    if (!window_) {
        app_.Log().Error("[View] The main view did not load; the client has no window.");
    } else {
        window_->installEventFilter(this);
        // Screenshots are pictures of this window, saved in the player's data folder.
        if (!app_.Service<ScreenCapture>())
            app_.AddService<ScreenCapture>(
                std::make_unique<WindowCapture>(window_, WindowCapture::DataFolder(app_)));
    }

    quitConnection_ = app_.quitRequested.Connect([this](int exitCode) {
        // A quit raised inside Tick returns into Frame, which still calls ScheduleNextFrame; the
        // cleared ticking_ keeps that call from arming the timer again.
        timer_.stop();
        ticking_ = false;
        QCoreApplication::exit(exitCode);
    });
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Frame(); });
}

ClientWindow::~ClientWindow()
{
    timer_.stop();
    // The handler captures this window, and the App outlives it.
    app_.quitRequested.Disconnect(quitConnection_);
    // The view goes before the App's state objects it binds to.
    engine_.reset();
}

bool ClientWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the window still closes as usual.
    if (watched == window_ && event->type() == QEvent::Close)
        app_.Quit(0);
    return QObject::eventFilter(watched, event);
}

void ClientWindow::Show()
{
    if (window_)
        window_->show();
    // A second Show() must not restart the clock, and a quit already requested must not be
    // followed by ticks. Without a window the App is ticked all the same.
    if (ticking_ || app_.QuitRequested())
        return;
    ticking_ = true;
    clock_.start();
    lastTickNs_ = clock_.nsecsElapsed();
    nextDeadlineNs_ = lastTickNs_ + PeriodNs();
    ScheduleNextFrame();
}

qint64 ClientWindow::PeriodNs() const
{
    // Read anew for each frame, so a changed rate takes effect at the next one. At 60 the period
    // is 16,666,666 ns; a rate of zero or less falls back to the default, which also avoids
    // dividing by zero.
    const int rate = app_.targetFrameRate > 0 ? app_.targetFrameRate : kDefaultFrameRate;
    return 1'000'000'000 / rate;
}

void ClientWindow::ScheduleNextFrame()
{
    if (!ticking_)
        return;
    // A wait of 16,666,666 ns becomes 17 ms; a deadline already past becomes 0, which fires on the
    // next pass of the event loop.
    const qint64 wait = std::max<qint64>(0, nextDeadlineNs_ - clock_.nsecsElapsed());
    // Whole milliseconds, rounded up: the timer never fires before the deadline by our doing.
    timer_.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

void ClientWindow::Frame()
{
    if (!ticking_)
        return;
    const qint64 now = clock_.nsecsElapsed();
    if (now < nextDeadlineNs_) {
        ScheduleNextFrame();
        return;
    }
    // Deadlines sit one period apart, so the rate holds on average without drifting low; a
    // frame that is more than a period late starts the count afresh instead of catching up.
    const qint64 period = PeriodNs();
    // With a 16.7 ms period and a deadline at 100 ms, a frame at 103 sets the next to 116.7; one
    // at 120 finds 116.7 already past and sets 136.7.
    nextDeadlineNs_ += period;
    if (nextDeadlineNs_ <= now)
        nextDeadlineNs_ = now + period;
    const double elapsed = static_cast<double>(now - lastTickNs_) * 1e-9;
    lastTickNs_ = now;
    ++frames_;
    app_.Tick(elapsed);
    ScheduleNextFrame();
}

} // namespace Pellucor
