#include "engine/device/desktop/DesktopDevice.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

using namespace Pellucor;

TEST(DesktopDeviceTest, OpensOnlyWebLinks)
{
    LogSink log;
    log.SetCapture(true);
    DesktopDevice device(log);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "no link", ""}) {
        log.ClearCaptured();
        EXPECT_FALSE(device.OpenUrl(url)) << url;
        EXPECT_EQ(log.Count("Not a web link"), 1) << url;
    }
}

TEST(DesktopDeviceTest, IsNoPhoneAndSharesThroughTheClipboard)
{
    LogSink log;
    DesktopDevice device(log, "pellucor://open?ref=ABC");
    EXPECT_FALSE(device.IsHandheld());
    EXPECT_FALSE(device.HasVibratorService());
    EXPECT_EQ(device.LaunchUrl(), "pellucor://open?ref=ABC");
    device.ShareText("Subject", "Join me with code ABC", "Share game");
    EXPECT_EQ(device.ClipboardText(), "Join me with code ABC");

    std::string delivered;
    device.deepLinkActivated.Connect([&](const std::string& url) { delivered = url; });
    device.DeliverDeepLink("pellucor://open?ref=XYZ");
    EXPECT_EQ(delivered, "pellucor://open?ref=XYZ");
}
