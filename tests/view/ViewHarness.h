#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QQuickItem;
class QQuickWindow;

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

} // namespace Pellucor::Testing
