/*
 * Runs the in-memory HTTP, web-socket and datagram services against the frames of an App. A call
 * such as Send or Open only queues work; the outcome reaches the callbacks while app.Run or
 * app.Tick advances time, so the tests look both before and after running frames. Handlers and
 * flags on the service play the part of the remote side, and the service records what the client
 * sent for the checks. Delays count in App time, so the number of frames run decides what has
 * arrived.
 */
#include "engine/runtime/App.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"
#include "engine/web/MemoryDatagrams.h"
#include "engine/web/MemoryHttp.h"
#include "engine/web/MemoryWebSockets.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pellucor {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct MemoryHttpTest : ::testing::Test
{
    App app;
    // The App owns the service and this is only a reference to it. It must be declared after app,
    // because members are built in the order they are declared.
    MemoryHttp& http = app.AddService(std::make_unique<MemoryHttp>(app));
};

TEST_F(MemoryHttpTest, RepliesAfterTheDelayOnALaterFrameAndRecordsTheRequest)
{
    http.delaySeconds = 0.1;
    http.handler = [](const HttpRequest& request) { return MemoryHttp::Reply(201, "got " + request.body); };
    std::optional<HttpResponse> reply;
    http.Send({"POST", "https://example.test/a", {{"X-Key", "1"}}, "hello"},
              [&](const HttpResponse& r) { reply = r; });
    EXPECT_FALSE(reply) << "never inside Send";
    // The delay of 0.1 s is six frames of 1/60 s: five run here without a reply, and the sixth,
    // below, brings it.
    app.Run(0.1 - kFrame, kFrame);
    EXPECT_FALSE(reply) << "not before the delay";
    app.Run(kFrame, kFrame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(201, reply->status);
    EXPECT_EQ("got hello", reply->body);
    ASSERT_EQ(1u, http.Requests().size());
    EXPECT_EQ("X-Key", http.Requests()[0].headers.at(0).name);
    EXPECT_EQ(0u, http.Open());
}

TEST_F(MemoryHttpTest, EndsEachRequestAsTheHandlerDecides)
{
    http.delaySeconds = 0.05;
    // The handler picks one of three endings: an error with status 0, silence until the request
    // times out, or a wait until the test calls Answer.
    http.handler = [](const HttpRequest& request) {
        if (request.url == "fail")
            return MemoryHttp::Failure("connection refused");
        if (request.url == "silent")
            return MemoryHttp::NoAnswer();
        return MemoryHttp::Later();
    };
    std::optional<HttpResponse> failed, silent, later, lateTooLong;
    HttpRequest silentRequest{"GET", "silent"};
    silentRequest.timeoutSeconds = 2;
    http.Send({"GET", "fail"}, [&](const HttpResponse& r) { failed = r; });
    http.Send(silentRequest, [&](const HttpResponse& r) { silent = r; });
    http.Send({"GET", "later"}, [&](const HttpResponse& r) { later = r; });
    HttpRequest tooLong{"GET", "later2"};
    tooLong.timeoutSeconds = 1;
    http.Send(tooLong, [&](const HttpResponse& r) { lateTooLong = r; });

    app.Run(0.5, kFrame);
    ASSERT_TRUE(failed);
    EXPECT_EQ(0, failed->status);
    EXPECT_EQ("connection refused", failed->error);
    EXPECT_FALSE(failed->timedOut);
    // Answer takes the position in the order of sending, so fail is 0, silent 1, later 2 and
    // later2 3. It returns false for a request that has already ended.
    EXPECT_TRUE(http.Answer(2, {200, "late", {}, {}, false}));
    app.Run(0.1, kFrame);
    ASSERT_TRUE(later);
    EXPECT_EQ("late", later->body);
    EXPECT_FALSE(http.Answer(2, {})) << "answered already";

    // This brings the clock to 1.6 s, past the 1 s limit of later2 but short of the 2 s limit of
    // silent. The last run ends at 2.1 s and times that one out too.
    app.Run(1.0, kFrame);
    ASSERT_TRUE(lateTooLong);
    EXPECT_TRUE(lateTooLong->timedOut);
    EXPECT_FALSE(http.Answer(3, {})) << "timed out already";
    EXPECT_FALSE(silent);
    app.Run(0.5, kFrame);
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->timedOut);
    EXPECT_FALSE(silent->Succeeded());
}

TEST_F(MemoryHttpTest, HeldRepliesWaitAndCancelledOnesNeverArrive)
{
    http.handler = [](const HttpRequest&) { return MemoryHttp::Reply(200, "ok"); };
    // While this is set, even replies that are due stay with the service; clearing it lets them
    // out on the next frame.
    http.holdReplies = true;
    int first = 0, second = 0;
    http.Send({"GET", "a"}, [&](const HttpResponse&) { ++first; });
    const auto ticket = http.Send({"GET", "b"}, [&](const HttpResponse&) { ++second; });
    app.Run(1, kFrame);
    EXPECT_EQ(0, first);
    // The reply to b is already due but held back, and cancelling must still remove it.
    http.Cancel(ticket);
    http.holdReplies = false;
    app.Run(kFrame, kFrame);
    EXPECT_EQ(1, first);
    EXPECT_EQ(0, second);
    EXPECT_EQ(1, http.Cancelled());
}

TEST_F(MemoryHttpTest, AReplyHandlerMayCancelAnotherReplyOfTheSameFrame)
{
    http.handler = [](const HttpRequest&) { return MemoryHttp::Reply(200, "ok"); };
    Http::Ticket second = 0;
    int secondCalls = 0;
    // The lambda captures second by reference because the ticket is assigned only by the next
    // Send. Both replies fall due together, so the service must notice a cancellation made while
    // it is handing out replies.
    http.Send({"GET", "a"}, [&](const HttpResponse&) { http.Cancel(second); });
    second = http.Send({"GET", "b"}, [&](const HttpResponse&) { ++secondCalls; });
    app.Run(0.2, kFrame);
    EXPECT_EQ(0, secondCalls);
}

/// Holds an exchange the way a component's routine does.
class Asker : public Component
{
public:
    bool replied = false;
    void Ask()
    {
        // The lambda captures nothing and takes the component as a parameter. Parameters are kept
        // in the coroutine's frame, while captures would sit in a temporary lambda that is gone
        // before the routine resumes.
        StartRoutine([](Asker& self) -> Routine {
            // The exchange is a local of the routine, so when the routine is destroyed its
            // destructor runs and cancels the request.
            HttpExchange call(*self.GetApp().Service<MemoryHttp>(), {"GET", "x"});
            co_await call.Reply();
            self.replied = true;
        }(*this));
    }
};

TEST_F(MemoryHttpTest, AnExchangeWhoseRoutineDiesIsCancelled)
{
    // A delay of one second is far longer than the few frames run below, so the request is still
    // open when the object is destroyed.
    http.delaySeconds = 1;
    auto& object = app.Scenes().Persistent().AddObject("asker");
    auto& asker = object.AddComponent<Asker>();
    app.Tick(kFrame);
    asker.Ask();
    app.Tick(kFrame);
    EXPECT_EQ(1u, http.Open());
    object.Destroy();
    app.Tick(kFrame);
    EXPECT_EQ(0u, http.Open());
    EXPECT_EQ(1, http.Cancelled());
}

struct MemoryWebSocketsTest : ::testing::Test
{
    App app;
    MemoryWebSockets& sockets = app.AddService(std::make_unique<MemoryWebSockets>(app));
    // All signals write to one list, so a single comparison checks their order as well as their
    // content.
    std::vector<std::string> events;

    std::shared_ptr<WebSocketConnection> Connect()
    {
        // Nothing is raised before Open returns, since the socket opens on a later frame; handlers
        // connected here therefore miss no event.
        auto socket = sockets.Open("wss://push.test/ws?u=1", {});
        socket->opened.Connect([this] { events.push_back("open"); });
        socket->textReceived.Connect([this](const std::string& t) { events.push_back("text " + t); });
        socket->failed.Connect([this](const std::string& e) { events.push_back("failed " + e); });
        socket->closed.Connect(
            [this](int code, const std::string&) { events.push_back("closed " + std::to_string(code)); });
        return socket;
    }
};

TEST_F(MemoryWebSocketsTest, TheServerEndTalksToTheClientInOrder)
{
    auto socket = Connect();
    EXPECT_FALSE(socket->IsOpen());
    app.Run(0.1, kFrame);
    EXPECT_TRUE(socket->IsOpen());
    socket->SendText("hi");
    sockets.Last().Send("one");
    sockets.Last().Send("two");
    // What was sent before the drop is still delivered, in order, and what comes after it is
    // discarded. Code 1006 is the web-socket code for a connection that ended without a close
    // message.
    sockets.Last().Drop();
    sockets.Last().Send("after the drop");
    app.Run(0.1, kFrame);
    EXPECT_EQ((std::vector<std::string>{"open", "text one", "text two", "closed 1006"}), events);
    EXPECT_EQ(std::vector<std::string>{"hi"}, sockets.Last().Received());
    EXPECT_FALSE(socket->IsOpen());
    socket->Close();
    app.Run(0.1, kFrame);
    EXPECT_EQ(4u, events.size()) << "closed is raised once";
}

TEST_F(MemoryWebSocketsTest, ARefusedSocketFailsThenClosesAndAClientCloseReachesTheServer)
{
    // Without automatic acceptance the socket waits until the server end decides, which lets the
    // test refuse it.
    sockets.autoAccept = false;
    auto refused = Connect();
    sockets.Last().Refuse();
    app.Run(0.1, kFrame);
    EXPECT_EQ((std::vector<std::string>{"failed connection refused", "closed 1006"}), events);

    events.clear();
    sockets.autoAccept = true;
    auto socket = Connect();
    app.Run(0.1, kFrame);
    socket->Close();
    EXPECT_TRUE(sockets.Last().ClosedByClient());
    // Text sent after the client's own close goes nowhere: the server's list stays empty, and the
    // close is reported as 1000, a normal end.
    socket->SendText("lost");
    app.Run(0.1, kFrame);
    EXPECT_EQ((std::vector<std::string>{"open", "closed 1000"}), events);
    EXPECT_TRUE(sockets.Last().Received().empty());
}

TEST(MemoryDatagramsTest, RepliesTakeTheRoundTripAndStampTheArrival)
{
    App app;
    auto& udp = app.AddService(std::make_unique<MemoryDatagrams>(app));
    udp.delaySeconds = 0.04;
    udp.unresolvable = {"nowhere.test"};
    // Returning no value means the host stays silent, which is not a failure.
    udp.handler = [](const MemoryDatagrams::Sent& sent) -> std::optional<std::string> {
        if (sent.host == "silent.test")
            return std::nullopt;
        return "pong:" + sent.bytes;
    };
    auto socket = udp.Open();
    std::vector<Datagram> got;
    std::vector<std::string> failures;
    socket->received.Connect([&](const Datagram& d) { got.push_back(d); });
    socket->failed.Connect([&](const std::string& e) { failures.push_back(e); });
    app.Tick(kFrame);
    const double sentAt = socket->Now();
    socket->SendTo("echo.test", 7770, "ping");
    socket->SendTo("silent.test", 7770, "ping");
    socket->SendTo("nowhere.test", 7770, "ping");
    app.Run(0.2, kFrame);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("pong:ping", got[0].bytes);
    EXPECT_EQ("echo.test", got[0].host);
    // The stamp is the exact arrival time and not that of the frame that delivers it. Frames fall
    // at about 0.033 and 0.050 s after sending, so a frame's time would miss 0.04 by far more than
    // the tolerance.
    EXPECT_NEAR(0.04, got[0].arrivedAt - sentAt, 1e-9);
    EXPECT_EQ(std::vector<std::string>{"host not found"}, failures);
    // The datagram to the silent host counts as sent, but the one whose host could not be found
    // does not.
    EXPECT_EQ(2u, udp.SentDatagrams().size());

    socket->SendTo("echo.test", 7770, "ping");
    // The socket goes away while a reply is still on its way; running on past the delay must cope
    // with that.
    socket.reset();
    app.Run(0.2, kFrame);
    EXPECT_EQ(0u, udp.OpenSockets());
}

} // namespace
} // namespace Pellucor
