#include "view/match/table/ViewKeeper.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace Pellucor {

namespace {

constexpr char kKept[] = "pellucorKeptView";

/// Deletes `view`, which has left `window`, once the window has synchronised without it: that
/// synchronisation runs the jobs that release the view's renderer and deletes its scene graph nodes.
void LetGoAfterSync(QQuickItem& view, QQuickWindow& window)
{
    // Queued from the render thread's signal: the view is deleted on its own thread, after the
    // synchronisation has let that thread go on.
    QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &view, [&view] { view.deleteLater(); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window.update();
}

} // namespace

ViewKeeper::ViewKeeper(QObject* parent) : QObject(parent)
{}

void ViewKeeper::keep(QQuickItem* view)
{
    if (!view || view->property(kKept).toBool())
        return;
    view->setProperty(kKept, true);
    // Ours now: the QML engine's collector never takes it.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    // A View3D does not tell when its window changes, but a plain item inside it does, whether the
    // view itself moves or an item above it.
    auto* watcher = new QQuickItem(view);
    auto drawnIn = std::make_shared<QPointer<QQuickWindow>>();
    const auto follow = [view, drawnIn](QQuickWindow* window) {
        if (window) {
            *drawnIn = window;
            // The window owns the view, so an item that goes only takes it out of the window.
            view->setParent(window);
        } else if (QQuickWindow* left = drawnIn->data()) {
            *drawnIn = nullptr;
            LetGoAfterSync(*view, *left);
        }
    };
    connect(watcher, &QQuickItem::windowChanged, view, follow);
    follow(watcher->window());
}

void ViewKeeper::retire(QQuickItem* view)
{
    if (!view)
        return;
    const bool drawn = view->window() != nullptr;
    keep(view);
    view->setParentItem(nullptr);
    // One that was never drawn has nothing on the render thread.
    if (!drawn)
        view->deleteLater();
}

} // namespace Pellucor
