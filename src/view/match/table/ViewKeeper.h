#pragma once

#include <QObject>

class QQuickItem;

namespace Pellucor {

/// Lets a 3D view go only once its window's render thread has let go of it.
///
/// Deleting a View3D frees its scene's render nodes on the thread that deletes it, while the render
/// thread may still be drawing the frame that holds them; and a view deleted while it is still in its
/// window skips its own hand-back of the renderer it drew with. Either leaves the render thread with
/// freed memory, which corrupts the heap. So a kept view belongs to its window rather than to the item
/// it sits in: when it leaves the window (its item went, or it was retired) Qt Quick takes back its
/// renderer and scene graph nodes at the window's next synchronisation, and only after that
/// synchronisation is the view deleted.
/// A kept view that leaves its window is gone for good; a window that goes takes its kept views with
/// it once its render thread has stopped. Registered for QML by ClientWindow::RegisterTypes.
class ViewKeeper : public QObject
{
    Q_OBJECT

public:
    explicit ViewKeeper(QObject* parent = nullptr);

    /// From now on `view` goes safely: when it leaves its window, for whatever reason.
    Q_INVOKABLE void keep(QQuickItem* view);
    /// Takes a kept `view` out of its window now; it is deleted once the window has drawn without it.
    Q_INVOKABLE void retire(QQuickItem* view);
};

} // namespace Pellucor
