#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "screens/lists/ScreenCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

/// Screenshots of a screen with sharing buttons: the whole window saved as "Winner_<time>.png", or one
/// panel captured as "screenshot_<time>.png" and offered to other apps. Files go to the player's data
/// folder as 24-bit RGB PNGs; a second picture in the same second gets a name of its own. The buttons
/// are hidden while the picture is taken, and shown again afterwards, also when the capture, the file
/// or the share failed.
///
/// Publishes, under its prefix `P` (for example "account"):
///   P.shareButtons            UiPanel   the buttons hidden while capturing
///   P.ShareScreenshotButton   UiButton  captures the panel and shares it
///   P.SavePanelScreenshot     UiButton  saves the whole window
///   P.screenshotNotice        UiLabel   a short word on what happened (hidden after 2.5 s)
class ScreenshotManager
{
public:
    /// `panelItem`: the objectName of the view's item that the share captures.
    ScreenshotManager(App& app, std::string prefix, std::string panelItem);
    ~ScreenshotManager();
    ScreenshotManager(const ScreenshotManager&) = delete;
    ScreenshotManager& operator=(const ScreenshotManager&) = delete;

    UiPanel buttonsGroup;
    UiButton shareButton;
    UiButton saveButton;
    UiLabel notice{false};
    /// The objectName of the panel to share.
    std::string panel;
    /// The app has the focus (a share sheet takes it away).
    bool isFocus = true;
    /// A share is running.
    bool isProcessing = false;

    void SavePanelScreenshot();
    void ShareScreenshotButton();
    /// Writes the picture as "Winner_<time>.png" and tells the media index; the path, or empty.
    std::string SaveToGallery(const ScreenPixels& picture);

    /// The last file written, for tests and logs.
    const std::string& LastPath() const { return lastPath_; }

private:
    Routine CaptureRoutine();
    Routine ShareScreenshotInAndroid(std::string rectangle);
    /// Steps 2 to 5 of a panel share: capture, crop, write, share. Empty on success, else why not.
    std::string CaptureAndShare(const std::string& rectangle);
    void Notice(const std::string& text);
    Routine HideNotice();

    App& app_;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    std::string lastPath_;
    std::uint64_t focusConnection_ = 0;
    RoutineId noticeRoutine_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
