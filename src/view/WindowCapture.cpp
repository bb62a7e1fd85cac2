/*
 * Takes screenshots of a Quick window and locates named items in them. Grab copies the rendered
 * window into tightly packed RGB rows, and ItemRect searches the item tree and scales the result
 * to the same device pixels. The window is held by a QPointer, so both check for null first.
 */
#include "view/WindowCapture.h"

#include "engine/device/StorageLocation.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstring>

namespace Pellucor {

namespace {

// Depth-first search that returns the first match. A hidden item ends the search of its whole
// branch, so an item under a hidden parent is not found.
QQuickItem* FindShown(QQuickItem* item, const QString& name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindShown(child, name))
            return found;
    return nullptr;
}

} // namespace

WindowCapture::WindowCapture(QQuickWindow* window, std::string pictureFolder)
    : window_(window), folder_(std::move(pictureFolder))
{}

ScreenPixels WindowCapture::Grab()
{
    if (!window_ || !window_->isExposed())
        return {};
    const QImage image = window_->grabWindow().convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        return {};
    ScreenPixels pixels{image.width(), image.height(), {}};
    // Three bytes per pixel: a row 5 pixels wide takes 15 bytes here and 16 in the QImage.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 3;
    pixels.rgb.resize(rowBytes * static_cast<std::size_t>(image.height()));
    // QImage pads its rows to 4 bytes; ours have none.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.rgb.data() + rowBytes * static_cast<std::size_t>(y), image.constScanLine(y),
                    rowBytes);
    return pixels;
}

std::optional<ScreenRect> WindowCapture::ItemRect(const std::string& objectName)
{
    if (!window_)
        return std::nullopt;
    QQuickItem* item = FindShown(window_->contentItem(), QString::fromStdString(objectName));
    if (!item)
        return std::nullopt;
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Scene coordinates are logical: at a ratio of 1.5, x = 100 lies at pixel 150 of the grabbed
    // picture.
    const double ratio = window_->effectiveDevicePixelRatio();
    return ScreenRect{scene.left() * ratio, scene.top() * ratio, scene.right() * ratio,
                      scene.bottom() * ratio};
}

std::string WindowCapture::DataFolder(const App& app)
{
    std::string error;
    const auto location = StorageLocation::FromArguments(app.Arguments(), error);
    // An empty string means the arguments gave no location.
    return location ? location->folder.toStdString() : std::string();
}

} // namespace Pellucor
