#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Signal.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace Pellucor {

class SceneViews;
class UiRoot;

/// The client's window and its real driver. It loads the QML view, hands it the App's UiRoot
/// (adding one when the App has none), ticks the App from Qt's event loop with the real time
/// that passed, and ends the event loop when the App asks to quit. Closing the window asks the
/// App to quit.
///
///     ClientWindow window(app);
///     window.Show();
///     return QGuiApplication::exec();
class ClientWindow final : public QObject
{
    Q_OBJECT

public:
    /// Needs a QGuiApplication. Loads the view at once; the first tick follows Show().
    explicit ClientWindow(App& app);
    ~ClientWindow() override;
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    void Show();
    /// Null when the view failed to load (the reason is in the App's log).
    QQuickWindow* Window() const { return window_; }
    QQmlApplicationEngine& Engine() { return *engine_; }
    UiRoot& Ui() { return *ui_; }
    /// Frames ticked so far.
    std::int64_t Frames() const { return frames_; }

    /// Frames per second the driver aims at when the App names none.
    static constexpr int kDefaultFrameRate = 60;

    /// Registers the widget-state types for QML under "Pellucor.Ui"; safe to call more than once.
    static void RegisterTypes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScheduleNextFrame();
    void Frame();
    qint64 PeriodNs() const;

    App& app_;
    UiRoot* ui_ = nullptr;
    std::unique_ptr<SceneViews> views_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastTickNs_ = 0;
    qint64 nextDeadlineNs_ = 0;
    std::int64_t frames_ = 0;
    Signal<int>::Id quitConnection_ = 0;
    bool ticking_ = false;
};

} // namespace Pellucor
