/*
 * Takes pictures of the window in routines, so that the buttons can be hidden for a frame before
 * the pixels are read. Saving writes the whole window; sharing crops it to one item, writes that
 * and hands the file to the device. Both share isProcessing, so a press during either one starts
 * nothing. Outcomes are told through a notice that hides itself, and every routine is started with
 * this object as owner and with life_.
 */
#include "screens/lists/ScreenshotManager.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "screens/lists/ListFormats.h"
#include "screens/lists/PngFile.h"

namespace Pellucor {

ScreenshotManager::ScreenshotManager(App& app, std::string prefix, std::string panelItem)
    : panel(std::move(panelItem)), app_(app)
{
    shareButton.SetText(QStringLiteral("Share screenshot"));
    saveButton.SetText(QStringLiteral("Save screenshot"));
    QObject::connect(&shareButton, &UiButton::clicked, [this] { ShareScreenshotButton(); });
    QObject::connect(&saveButton, &UiButton::clicked, [this] { SavePanelScreenshot(); });
    // The focus is read once and then kept current by the signal; ShareScreenshotInAndroid waits
    // on it.
    if (auto* device = app_.Service<Device>()) {
        isFocus = device->HasFocus();
        focusConnection_ = device->focusChanged.Connect([this](bool focus) { isFocus = focus; });
    }
    if (auto* root = app_.Service<UiRoot>()) {
        publications_.push_back(root->Publish(prefix + ".shareButtons", buttonsGroup));
        publications_.push_back(root->Publish(prefix + ".ShareScreenshotButton", shareButton));
        publications_.push_back(root->Publish(prefix + ".SavePanelScreenshot", saveButton));
        publications_.push_back(root->Publish(prefix + ".screenshotNotice", notice));
    }
}

// The routines and the focus handler all use `this`, so they are stopped and disconnected before
// the members go.
ScreenshotManager::~ScreenshotManager()
{
    life_->alive = false;
    app_.Routines().StopAllOf(this);
    if (auto* device = app_.Service<Device>())
        device->focusChanged.Disconnect(focusConnection_);
}

void ScreenshotManager::SavePanelScreenshot()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonSmall");
    // A press during a running capture still clicks, but starts no second one.
    if (isProcessing)
        return;
    app_.Routines().Start(CaptureRoutine(), this, life_);
}

void ScreenshotManager::ShareScreenshotButton()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonSmall");
    if (isProcessing)
        return;
    // The routine takes the name by value and keeps its own copy while suspended, so changing
    // `panel` meanwhile does not affect a running share.
    app_.Routines().Start(ShareScreenshotInAndroid(panel), this, life_);
}

Routine ScreenshotManager::CaptureRoutine()
{
    isProcessing = true;
    buttonsGroup.Hide();
    // Lets a frame pass without the buttons before Grab reads the window; grabbing at once could
    // still catch them.
    co_await EndOfFrame{};
    auto* capture = app_.Service<ScreenCapture>();
    ScreenPixels picture = capture ? capture->Grab() : ScreenPixels{};
    // The pixels are in memory by now, so the buttons return before the encoding and writing, and
    // also when the grab came back empty.
    buttonsGroup.Show();
    isProcessing = false;
    if (picture.Empty()) {
        app_.Log().Warning("[Screenshot] There is no window to take a picture of.");
        Notice("The screenshot could not be taken.");
        co_return;
    }
    const std::string path = SaveToGallery(picture);
    Notice(path.empty() ? "The screenshot could not be saved." : "Screenshot saved.");
}

// lastPath_ changes only once the file is written, so after a failure it still names the previous
// picture.
std::string ScreenshotManager::SaveToGallery(const ScreenPixels& picture)
{
    auto* capture = app_.Service<ScreenCapture>();
    // Without the player's folder a picture would land wherever the program was started from.
    if (!capture || capture->PictureFolder().empty()) {
        app_.Log().Warning("[Screenshot] There is no folder to save pictures to.");
        return {};
    }
    const QString path =
        PngFile::FreshName(QString::fromStdString(capture->PictureFolder()), QStringLiteral("Winner_"),
                           ListFormats::UtcMilliseconds(app_), ListFormats::LocalOffset(app_));
    std::string error;
    if (!PngFile::Write(path, PngFile::Encode(picture), error)) {
        app_.Log().Warning("[Screenshot] Not saved: " + error);
        return {};
    }
    lastPath_ = path.toStdString();
    if (auto* device = app_.Service<Device>()) {
        // The file already exists here, so a refusal by the media index is only logged and the
        // save still counts as done.
        try {
            device->ScanMediaFile(lastPath_);
        } catch (const DeviceError& e) {
            app_.Log().Warning(std::string("[Screenshot] The media index refused the file: ") + e.what());
        }
    }
    app_.Log().Info("Screenshot saved to: " + lastPath_);
    return lastPath_;
}

// Runs without suspending and returns the reason at the first step that fails. The folder and the
// item are checked before the window is grabbed. The file is written before it is shared, so when
// sharing fails the picture stays on disk and lastPath_ names it.
std::string ScreenshotManager::CaptureAndShare(const std::string& rectangle)
{
    auto* capture = app_.Service<ScreenCapture>();
    if (!capture)
        return "there is no window to take a picture of";
    if (capture->PictureFolder().empty())
        return "there is no folder to save pictures to";
    // The rectangle is in the same pixels as Grab, so Crop needs no scaling. Corners at 10.4 and
    // 110.6 round to 10 and 111, a width of 101.
    const auto rect = capture->ItemRect(rectangle);
    if (!rect)
        return "the panel is not shown";
    // The picture lives only inside this function, so it goes also when a step fails.
    const ScreenPixels picture = PngFile::Crop(capture->Grab(), *rect);
    // Crop gives at least one pixel of any picture that has some, so an empty result means that
    // the grab itself was empty.
    if (picture.Empty())
        return "there is no window to take a picture of";
    const QString path =
        PngFile::FreshName(QString::fromStdString(capture->PictureFolder()), QStringLiteral("screenshot_"),
                           ListFormats::UtcMilliseconds(app_), ListFormats::LocalOffset(app_));
    std::string error;
    if (!PngFile::Write(path, PngFile::Encode(picture), error))
        return error;
    lastPath_ = path.toStdString();
    auto* device = app_.Service<Device>();
    if (!device)
        return "this device cannot share";
    try {
        device->ShareFile(lastPath_, "image/png", "Share Screenshot");
    } catch (const DeviceError& e) {
        return e.what();
    }
    return {};
}

// Unlike a save, a share keeps the buttons hidden and isProcessing set until the wait for the
// focus is over.
Routine ScreenshotManager::ShareScreenshotInAndroid(std::string rectangle)
{
    isProcessing = true;
    buttonsGroup.Hide();
    co_await EndOfFrame{};
    const std::string error = CaptureAndShare(rectangle);
    if (error.empty()) {
        auto* device = app_.Service<Device>();
        const bool handheld = device && device->IsHandheld();
        if (!handheld)
            Notice("Screenshot copied to the clipboard.");
        // A phone's share sheet has the focus until the player is done with it; a desktop has none.
        co_await WaitUntil{[this, handheld] { return isFocus || !handheld; }};
    } else {
        app_.Log().Warning("[Screenshot] Not shared: " + error);
        Notice("The screenshot could not be shared.");
    }
    // Reached after success and failure alike, so a failed share does not leave the buttons hidden
    // or later presses ignored.
    isProcessing = false;
    buttonsGroup.Show();
}

void ScreenshotManager::Notice(const std::string& text)
{
    notice.SetText(text);
    notice.Show();
    // Without this the timer of an earlier notice would hide the new one too soon: with notices at
    // 0 s and 2 s, the second would vanish at 2.5 s instead of 4.5 s.
    app_.Routines().Stop(noticeRoutine_);
    noticeRoutine_ = app_.Routines().Start(HideNotice(), this, life_);
}

Routine ScreenshotManager::HideNotice()
{
    co_await RealSeconds(2.5);
    notice.Hide();
}

} // namespace Pellucor
