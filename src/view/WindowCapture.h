#pragma once

#include "screens/lists/ScreenCapture.h"

#include <QPointer>

class QQuickWindow;

namespace Pellucor {

/// The window's side of screenshots: the picture of a real QQuickWindow and where its items lie, in
/// the window's device pixels. Lets go of nothing it does not own: once the window is gone every
/// capture comes back empty.
class WindowCapture final : public ScreenCapture
{
public:
    WindowCapture(QQuickWindow* window, std::string pictureFolder);

    ScreenPixels Grab() override;
    std::optional<ScreenRect> ItemRect(const std::string& objectName) override;
    std::string PictureFolder() const override { return folder_; }

    /// The player's data folder of an App's arguments (`--profile NAME` or the client's own).
    static std::string DataFolder(const App& app);

private:
    QPointer<QQuickWindow> window_;
    std::string folder_;
};

} // namespace Pellucor
