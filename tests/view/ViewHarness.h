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
/// Fails the current test with every warning since the last Take(), if there was any.
void ExpectNoWarnings();

/// Runs Qt's event loop until `done` holds, or until `maxPasses` passes of the loop and about 10 ms
/// of real time for each have gone; each pass waits at most about 10 ms for events. Returns whether
/// `done` held.
bool PumpUntil(const std::function<bool()>& done, int maxPasses = 500);

/// Runs the event loop until `done` holds or `budgetMs` of real time is spent; whether it held. For
/// real windows of real programs, whose own drivers tick them in real time.
bool PumpFor(const std::function<bool()>& done, int budgetMs);

/// How opaque the item is on the screen: its own opacity times that of every item above it.
double Opacity(QQuickItem* item);
/// Whether a person sees the item: it and every item above it shown, and not mostly faded out.
bool Seen(QQuickItem* item);

/// Resizes, waits until the window shows that size (exposed, and its content resized by the display
/// server's answer) and has drawn a frame at it, and grabs that; fails the current test when it never
/// shows the size.
QImage Render(QQuickWindow& window, QSize size);

/// Text items whose text does not fit: cut by an ellipsis, or outside the window.
QStringList ClippedTexts(QQuickWindow& window);

QQuickItem* FindItem(QQuickWindow& window, const QString& objectName);
/// The first item named `objectName` at or below `root`.
QQuickItem* FindItemIn(QQuickItem* root, const QString& objectName);

/// A left-button press and release at the item's centre, as a finger's tap reaches the window.
void ClickItem(QQuickWindow& window, const QQuickItem& item);
/// A mouse drag with the left button from the item's centre by `by`, in `steps` moves a frame apart,
/// as a hand on a mouse gives it; the window handles each move before the next.
void DragItem(QQuickWindow& window, const QQuickItem& item, QPointF by, int steps = 12);
/// A key's press and release; `text` is what a printable key types.
void SendKey(QQuickWindow& window, int key, const QString& text = {});

/// Renders the window at `size` and saves it as `name`.png under the screenshots folder.
bool SaveShot(QQuickWindow& window, const QString& name, QSize size = {1280, 720});
/// "`prefix`-`name`-WxH": a screenshot's name that tells its screen and its size.
QString SizedShotName(const QString& prefix, const QString& name, QSize size);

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
