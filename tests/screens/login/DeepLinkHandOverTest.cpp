// A link given to a later start of the client reaches the client that runs for the same player,
// over the local socket, and only a well-formed one does.
#include "engine/device/desktop/DeepLinkHandOver.h"
#include "engine/device/desktop/DesktopDevice.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace Pellucor {
namespace {

class QtCore : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "link_handover_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QCoreApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtCore);

struct HandOver : ::testing::Test
{
    QTemporaryDir profile;
    QString name = DeepLinkHandOver::SocketName(profile.path());
    LogSink log;
    std::vector<std::string> received;
    DeepLinkHandOver receiver{log, [this](std::string link) { received.push_back(std::move(link)); }};

    void SetUp() override { log.SetCapture(true); }

    /// The later start blocks on a thread of its own, as it would in its own process, while this
    /// one's event loop serves the receiver.
    DeepLinkHandOver::Result Send(const std::string& link)
    {
        auto sent =
            std::async(std::launch::async, [&] { return DeepLinkHandOver::HandOver(name, link, 3000); });
        // The loop waits for events, and the timer wakes it, so a sender slow to start on a busy
        // machine still finds this end serving; the deadline is well past the sender's own.
        QTimer wake;
        wake.start(5);
        const QDeadlineTimer deadline(20000);
        while (sent.wait_for(std::chrono::seconds(0)) != std::future_status::ready && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        return sent.get();
    }
};

TEST_F(HandOver, TheRunningClientTakesALinkFromALaterStart)
{
    EXPECT_EQ(DeepLinkHandOver::HandOver(name, "pellucor://open?ref=AB12"),
              DeepLinkHandOver::Result::NoClient)
        << "with no client running, the start goes on by itself";
    ASSERT_TRUE(receiver.Listen(name));
    EXPECT_EQ(Send("pellucor://open?ref=AB12"), DeepLinkHandOver::Result::Delivered);
    EXPECT_EQ(Send("https://play.test/invitation?ref=\xc3\xa9t\xc3\xa9"),
              DeepLinkHandOver::Result::Delivered);
    EXPECT_EQ(received, (std::vector<std::string>{"pellucor://open?ref=AB12",
                                                  "https://play.test/invitation?ref=\xc3\xa9t\xc3\xa9"}));
}

TEST_F(HandOver, OnlyOneLineOfTextWithinTheBoundIsTaken)
{
    ASSERT_TRUE(receiver.Listen(name));
    const std::string refused[] = {
        "pellucor://open?ref=AB\n12",
        std::string("pellucor://open?ref=AB\0"
                    "12",
                    24),
        "pellucor://open?ref=" + std::string(DeepLinkHandOver::kMaxLinkBytes, 'A'),
        "pellucor://open?ref=\xff\xfe",
        "",
    };
    for (const auto& link : refused)
        EXPECT_EQ(Send(link), DeepLinkHandOver::Result::Refused) << link.substr(0, 40);
    EXPECT_TRUE(received.empty());
}

TEST_F(HandOver, ASocketLeftByACrashIsTakenOverAndARunningClientIsNot)
{
    // A socket file nobody answers on, as a client that crashed leaves it.
    const QByteArray path = QDir(QDir::tempPath()).filePath(name).toUtf8();
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(stale, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);

    ASSERT_TRUE(receiver.Listen(name));
    EXPECT_EQ(Send("pellucor://open?ref=AB12"), DeepLinkHandOver::Result::Delivered);

    DeepLinkHandOver second(log, [](std::string) {});
    EXPECT_FALSE(second.Listen(name)) << "a second client of the same profile leaves the links to the first";
    EXPECT_TRUE(receiver.Listening());
    EXPECT_EQ(Send("pellucor://open?ref=CD34"), DeepLinkHandOver::Result::Delivered);
    EXPECT_EQ(received.back(), "pellucor://open?ref=CD34");
}

TEST(HandOverNames, EachProfileHasItsOwnSocket)
{
    EXPECT_EQ(DeepLinkHandOver::SocketName("/home/a/.local/share/pellucor"),
              DeepLinkHandOver::SocketName("/home/a/.local/share/pellucor/"));
    EXPECT_NE(DeepLinkHandOver::SocketName("/home/a/.local/share/pellucor"),
              DeepLinkHandOver::SocketName("/home/a/.local/share/pellucor/profiles/bob"));
}

TEST_F(HandOver, TheDesktopDeviceRaisesAHandedLinkAtTheStartOfAFrame)
{
    DesktopDevice device(log, {}, NotificationTools{});
    std::vector<std::string> raised;
    device.deepLinkActivated.Connect([&](const std::string& link) { raised.push_back(link); });
    ASSERT_TRUE(device.ReceiveHandedLinks(name));
    EXPECT_EQ(Send("pellucor://open?ref=AB12"), DeepLinkHandOver::Result::Delivered);
    EXPECT_TRUE(raised.empty()) << "never in the middle of a frame";
    device.EarlyUpdate();
    device.EarlyUpdate();
    EXPECT_EQ(raised, std::vector<std::string>{"pellucor://open?ref=AB12"});
}

} // namespace
} // namespace Pellucor
