#pragma once

#include "engine/runtime/App.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

/// A picture of the screen: 24-bit RGB, rows from the top, three bytes a pixel, no padding.
struct ScreenPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }
};

/// A rectangle in the window's pixels, corners as the view reports them (not yet rounded).
struct ScreenRect
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// What the window gives the game to take pictures of it: the view provides it (`App::AddService`),
/// so that the logic that saves and shares pictures runs, and is tested, without a window. Absent on
/// the server and wherever no window is shown; every caller treats that as a failed capture.
class ScreenCapture : public AppService
{
public:
    /// The window as it is drawn now, in its own pixels; empty when there is no window.
    virtual ScreenPixels Grab() = 0;
    /// Where the view's item named `objectName` lies, in the pixels of Grab; none when it is not
    /// shown.
    virtual std::optional<ScreenRect> ItemRect(const std::string& objectName) = 0;
    /// The player's data folder, where pictures are saved.
    virtual std::string PictureFolder() const = 0;
};

} // namespace Pellucor
