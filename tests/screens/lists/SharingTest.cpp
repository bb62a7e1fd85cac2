/*
 * Follows a screenshot from the button to the PNG on disk and the platform's share call, with a
 * fake window in place of a real one. ScreenshotManager hides its buttons, grabs pixels from the
 * ScreenCapture service, crops them through PngFile if only a panel is wanted, writes the file and
 * passes it on. The work finishes while the backend's clock runs, so each check follows a Run.
 * InvitationShare is tested alongside, since it too allows one share at a time and waits for the
 * focus to return on a handheld.
 */
#include "online/support/BackendFixture.h"

#include "engine/device/ConfigResource.h"
#include "engine/ui/UiRoot.h"
#include "screens/lists/InvitationShare.h"
#include "screens/lists/PngFile.h"
#include "screens/lists/ScreenshotManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <memory>
#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// A window of 64 x 40 pixels whose colour tells where a pixel came from: red is x, green is y.
class FakeWindow : public ScreenCapture
{
public:
    explicit FakeWindow(std::string pictures) : folder(std::move(pictures)) {}

    // A closed window gives an empty picture, which is how a failed capture looks to the caller.
    // Otherwise the pixels are packed row by row with three bytes each, 64 x 40 x 3 = 7680 in
    // total, and both coordinates fit in a byte.
    ScreenPixels Grab() override
    {
        ++grabs;
        if (!open)
            return {};
        ScreenPixels pixels{64, 40, {}};
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                pixels.rgb.insert(pixels.rgb.end(),
                                  {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200});
        return pixels;
    }
    // Only "card" is known; another name gives no rectangle, as for a panel that is not on the
    // screen.
    std::optional<ScreenRect> ItemRect(const std::string& name) override
    {
        if (name != "card")
            return std::nullopt;
        return panel;
    }
    std::string PictureFolder() const override { return folder; }

    std::string folder;
    bool open = true;
    int grabs = 0;
    // Left, top, right and bottom edges, not a size: the panel is 19.9 wide and 16 high. The
    // fractions are there to exercise the rounding.
    ScreenRect panel{10.5, 4, 30.4, 20};
};

struct Sharing : ::testing::Test
{
    // The services go in before the manager that uses them. The app owns the fake window, and the
    // raw pointer is kept so that tests can change it; it stays valid because the backend is the
    // last member to be destroyed.
    Sharing()
    {
        backend.app->AddService(std::make_unique<UiRoot>(*backend.app));
        pictures = QDir(backend.folder.path()).filePath("pictures");
        window = &static_cast<FakeWindow&>(
            backend.app->AddService<ScreenCapture>(std::make_unique<FakeWindow>(pictures.toStdString())));
        // 2026-12-30 02:15:07.250 UTC, one hour ahead locally.
        backend.device->clock = {1798596907250, 3600};
        shots = std::make_unique<ScreenshotManager>(*backend.app, "account", "card");
    }
    // Sorted by name, so the plain file comes before the one ending in _2.
    QStringList Files() const { return QDir(pictures).entryList({"*.png"}, QDir::Files, QDir::Name); }

    BackendFixture backend;
    QString pictures;
    FakeWindow* window = nullptr;
    std::unique_ptr<ScreenshotManager> shots;
};

// The clock starts at 07.250 and 0.1 s later it is still second 07, so both files would get the
// same name. The second has to take a suffix instead of overwriting the first.
TEST_F(Sharing, TwoScreenshotsInOneSecondAreTwoRealRgbPngs)
{
    shots->SavePanelScreenshot();
    // Checked before time moves: the buttons go within the call itself, and the capture comes
    // later.
    EXPECT_FALSE(shots->buttonsGroup.Shown()) << "the buttons are out of the picture";
    backend.Run(0.1);
    shots->SavePanelScreenshot();
    backend.Run(0.1);
    EXPECT_TRUE(shots->buttonsGroup.Shown());
    ASSERT_EQ(Files(), (QStringList{"Winner_20261230_031507.png", "Winner_20261230_031507_2.png"}));
    EXPECT_EQ(backend.device->Count("ScanMediaFile"), 2);

    for (const QString& name : Files()) {
        const QImage image(QDir(pictures).filePath(name), "PNG");
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(64, 40));
        EXPECT_FALSE(image.hasAlphaChannel());
        // The bottom right pixel holds its own coordinates only if no row was shifted, swapped or
        // cut short on the way through the file.
        EXPECT_EQ(image.pixel(63, 39), qRgb(63, 39, 200));
    }
    EXPECT_NE(backend.LogText().find("Screenshot saved to: " + shots->LastPath()), std::string::npos);
}

// On a handheld a share ends when the app regains the focus, not when the platform call returns.
// Until then the buttons stay hidden and a second press is ignored.
TEST_F(Sharing, APanelShareCapturesThePanelClippedToTheWindowAndWaitsForTheFocus)
{
    backend.device->handheld = true;
    backend.device->SetFocus(true);
    shots->ShareScreenshotButton();
    backend.device->SetFocus(false); // the share sheet comes up
    backend.Run(0.2);
    ASSERT_EQ(backend.device->Count("ShareFile"), 1);
    EXPECT_FALSE(shots->buttonsGroup.Shown()) << "hidden while the share sheet is up";
    shots->ShareScreenshotButton();
    backend.Run(0.2);
    EXPECT_EQ(backend.device->Count("ShareFile"), 1) << "one share at a time";
    backend.device->SetFocus(true);
    backend.Run(0.1);
    EXPECT_TRUE(shots->buttonsGroup.Shown());
    EXPECT_FALSE(shots->isProcessing);

    // x 10.5 rounds to 10 (halves to even), the width 19.9 to 20; y 4, height 16.
    const QImage image(QString::fromStdString(shots->LastPath()), "PNG");
    EXPECT_EQ(QFileInfo(QString::fromStdString(shots->LastPath())).fileName(),
              "screenshot_20261230_031507.png");
    ASSERT_EQ(image.size(), QSize(20, 16));
    // The colours name the source pixel: the crop starts at 10, 4, so its last pixel at 19, 15
    // comes from 29, 19 in the window.
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 4, 200));
    EXPECT_EQ(image.pixel(19, 15), qRgb(29, 19, 200));
}

TEST(ScreenshotCrop, APanelOutsideTheWindowIsClippedAndOneOfNoAreaGivesAPixel)
{
    ScreenPixels window{8, 6, std::vector<std::uint8_t>(8 * 6 * 3, 7)};
    struct Case
    {
        ScreenRect rect;
        int width, height;
    };
    // The last case shows that the size is rounded from the distance between the edges and not
    // from each rounded edge. From 2.5 to 5.5 is 3, while halves to even would turn the edges into
    // 2 and 6 and give 4.
    const Case cases[] = {
        {{-5, -5, 3, 2}, 8, 6},   // the origin held at 0; the size rounds to 8 x 7 and is held inside
        {{6, 4, 20, 20}, 2, 2},   // runs off the bottom right
        {{3, 3, 3, 3}, 1, 1},     // no area
        {{50, 50, 60, 60}, 1, 1}, // wholly outside: the last pixel
        {{2.5, 1.5, 5.5, 4.5}, 3, 3},
    };
    for (const Case& c : cases) {
        const ScreenPixels out = PngFile::Crop(window, c.rect);
        EXPECT_EQ(out.width, c.width) << c.rect.x0 << "," << c.rect.y0;
        EXPECT_EQ(out.height, c.height) << c.rect.x0 << "," << c.rect.y0;
        // Three bytes for each pixel and no padding between rows.
        EXPECT_EQ(out.rgb.size(), static_cast<std::size_t>(out.width * out.height * 3));
    }
    EXPECT_TRUE(PngFile::Crop({}, {0, 0, 4, 4}).Empty());
    EXPECT_TRUE(PngFile::Encode({}).isEmpty());
}

// The same manager goes through the cases one after another, so a failure that left it busy would
// also block the next share.
TEST_F(Sharing, AFailedShareRestoresTheButtons)
{
    struct Case
    {
        const char* name;
        bool windowOpen;
        const char* failing;
        std::string panel;
        bool hasFolder = true;
    };
    const Case cases[] = {
        {"the platform refuses the share", true, "ShareFile", "card"},
        {"no window to capture", false, "", "card"},
        {"the panel is not shown", true, "", "no such panel"},
        {"no folder for pictures", true, "", "card", false},
    };
    // Kept aside because the loop overwrites the window's folder.
    const std::string folder = window->folder;
    for (const Case& c : cases) {
        window->open = c.windowOpen;
        window->folder = c.hasFolder ? folder : std::string();
        backend.device->failing = {c.failing};
        backend.device->handheld = true;
        shots->panel = c.panel;
        shots->ShareScreenshotButton();
        backend.Run(0.2);
        EXPECT_TRUE(shots->buttonsGroup.Shown()) << c.name;
        EXPECT_FALSE(shots->isProcessing) << c.name;
        EXPECT_TRUE(shots->notice.Shown()) << c.name;
    }
    // One call over four failures: only the refused share got as far as the platform, and a
    // refused call is counted too.
    EXPECT_EQ(backend.device->Count("ShareFile"), 1);
    const std::string lastPath = shots->LastPath();
    // The window is still as the last case left it, without a folder, so this save has to fail and
    // the last path must not change.
    shots->SavePanelScreenshot();
    backend.Run(0.2);
    EXPECT_TRUE(shots->buttonsGroup.Shown());
    EXPECT_EQ(shots->LastPath(), lastPath) << "nothing is written outside the player's folder";
    EXPECT_EQ(shots->notice.TextUtf8(), "The screenshot could not be saved.");
    backend.Run(3);
    EXPECT_FALSE(shots->notice.Shown()) << "the word goes after a while";
}

TEST_F(Sharing, TheInvitationIsSharedOnceAtATimeAndAFailureFreesTheButton)
{
    backend.session->referralCode = "AB12";
    InvitationShare share(*backend.app, *backend.session);
    backend.device->handheld = true;
    share.ShareTextButton();
    backend.device->SetFocus(false);
    // Pressed again while the first share is still open, so the count below stays at one.
    share.ShareTextButton();
    backend.Run(0.2);
    ASSERT_EQ(backend.device->Count("ShareText"), 1);
    EXPECT_NE(backend.device->calls.back().find("ref=AB12"), std::string::npos);
    EXPECT_TRUE(share.isProcessing);
    backend.device->SetFocus(true);
    backend.Run(0.1);
    EXPECT_FALSE(share.isProcessing);

    // A refused share opens nothing that could give the focus back, so the button must be freed
    // without waiting for it.
    backend.device->failing = {"ShareText"};
    share.ShareTextButton();
    backend.Run(0.1);
    EXPECT_FALSE(share.isProcessing);
    EXPECT_TRUE(share.notice.Shown());
}

// The first share lives in a block of its own: it is built before a product page is configured,
// and it is gone before the second one registers a button under the same name.
TEST_F(Sharing, TheRateButtonOpensTheProductPageAndIsAbsentWithoutOne)
{
    {
        InvitationShare share(*backend.app, *backend.session);
        EXPECT_FALSE(share.storeButton.Shown()) << "no page is set: a button would do nothing";
    }
    const QString config = QDir(backend.folder.path()).filePath("store.env");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("STORE_PAGE=https://store.test/pellucor\n");
    // Closing flushes the line to disk before ConfigResource reads the file.
    file.close();
    backend.app->AddService(std::make_unique<ConfigResource>(
        std::vector<std::string>{"client", "--config", config.toStdString()}, backend.app->Log()));
    InvitationShare share(*backend.app, *backend.session);
    ASSERT_TRUE(share.storeButton.Shown());
    backend.app->Service<UiRoot>()->FindAs<UiButton>("account.OpenPlayStore")->Click();
    ASSERT_EQ(backend.device->Count("OpenUrl"), 1);
    EXPECT_NE(backend.device->calls.back().find("https://store.test/pellucor"), std::string::npos);
}

} // namespace
