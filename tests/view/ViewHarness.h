#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace Pellucor {
class App;
class ClientWindow;
} // namespace Pellucor

namespace Pellucor::Testing {

/// Every QML warning (and any other warning Qt prints) since the last Take().
QStringList TakeWarnings();

/// Runs Qt's event loop until `done` holds or `maxPasses` passes of the loop have run; each pass
/// waits at most about 10 ms for events. Returns whether `done` held.
bool PumpUntil(const std::function<bool()>& done, int maxPasses = 500);

/// Resizes, waits for the window to be exposed at that size and renders a frame.
QImage Render(QQuickWindow& window, QSize size);

/// Text items whose text does not fit: cut by an ellipsis, or outside the window.
QStringList ClippedTexts(QQuickWindow& window);

QQuickItem* FindItem(QQuickWindow& window, const QString& objectName);

QString ScreenshotDir();

/// A real window with one QML stage in it, bound to an App's published state: the window's own App only
/// lends its engine, so the App under test ticks when the test says. The stage fills the window and
/// follows its size. Fails the current test (and leaves `stage` empty) when the stage does not load.
struct WindowStage
{
    WindowStage();
    ~WindowStage();
    /// Opens the window and loads `qmlFile` (under the tests' qml folder) with `ui` set to `app`'s UiRoot.
    void Mount(const QString& qmlFile, App& app);
    QQuickWindow& Window() const;

    std::unique_ptr<App> windowApp;
    std::unique_ptr<ClientWindow> window;
    std::unique_ptr<QObject> stage;
};

} // namespace Pellucor::Testing
