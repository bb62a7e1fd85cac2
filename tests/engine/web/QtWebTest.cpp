// The Qt adapters against servers of our own on 127.0.0.1.
#include "engine/runtime/App.h"
#include "engine/web/qt/QtDatagrams.h"
#include "engine/web/qt/QtHttp.h"
#include "engine/web/qt/QtWebSockets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace Pellucor {
namespace {

// Qt allows one application object per process, so it is made on the first call and shared by all
// tests that follow.
QCoreApplication& EnsureQt()
{
    // QCoreApplication keeps referring to argc and argv after construction, so these must last as
    // long as it does and cannot be plain locals.
    static int argc = 1;
    static char name[] = "web_qt_tests";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends, with what it still holds (objects whose deletion is posted).
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    return *application;
}

/// Runs Qt's event loop and the App's frames until `condition` holds; false after 10 s of real time.
bool Pump(App& app, const std::function<bool()>& condition)
{
    // The limit is in real time because the sockets work in real time, while the App's clock moves
    // only by the ticks given below.
    QElapsedTimer guard;
    guard.start();
    while (!condition()) {
        if (guard.elapsed() > 10000)
            return false;
        // Both loops must turn: Qt's events move the data through the sockets, and the tick
        // advances the App's frames. The condition is tested before the first pass, so one that
        // already holds returns at once.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        app.Tick(1.0 / 60.0);
    }
    return true;
}

/// A small HTTP/1.1 server: it answers each complete request as `mode` says.
class LoopbackHttpServer
{
public:
    enum class Mode
    {
        Answer,
        Silent
    };
    Mode mode = Mode::Answer;
    // Holds the head and body of the last request that arrived whole. It stays empty until then,
    // which a test can use to wait for the request.
    std::string lastRequest;
    // Counts ended connections whichever side closed them, so a test can see the client drop one.
    int connectionsClosed = 0;

    LoopbackHttpServer()
    {
        // Port 0 lets the system pick a free port, which Url reads back; tests therefore never
        // collide over a fixed number.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(*socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    ++connectionsClosed;
                    // The socket is still raising its own signal here, so it is deleted later from
                    // the event loop and not on the spot.
                    socket->deleteLater();
                });
            }
        });
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

private:
    void Read(QTcpSocket& socket)
    {
        // TCP gives no message borders, so a request may come in several pieces. They are gathered
        // here, and the method returns early until the head and then the whole body are there.
        buffer_ += socket.readAll().toStdString();
        const auto end = buffer_.find("\r\n\r\n");
        if (end == std::string::npos)
            return;
        std::size_t length = 0;
        // The header counts only when it stands before the blank line, so the same words in a body
        // are not taken for it. The 16 skips "Content-Length: " including its space, and without
        // the header the body length is 0.
        const auto at = buffer_.find("Content-Length: ");
        if (at != std::string::npos && at < end)
            length = std::stoul(buffer_.substr(at + 16));
        // The 4 is the length of the blank line's marker. With the marker at 100 and a body of 12
        // bytes, the request is complete at 116 bytes.
        if (buffer_.size() < end + 4 + length)
            return;
        lastRequest = buffer_;
        buffer_.clear();
        // The request is recorded but the connection stays open, so the client can end it only by
        // timing out or cancelling.
        if (mode == Mode::Silent)
            return;
        const std::string body = "short and stout";
        socket.write(QByteArray::fromStdString(
            "HTTP/1.1 418 I'm a teapot\r\nX-Kettle: on\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body));
        // The close waits until the written bytes have gone out, so the reply is not cut short.
        socket.disconnectFromHost();
    }

    QTcpServer server_;
    // One buffer serves all connections, so the server suits requests that come one after another.
    std::string buffer_;
};

/// A port on 127.0.0.1 that nobody listens on.
std::uint16_t ClosedPort()
{
    // The system hands out a free port and the probe gives it up again, so a connection made right
    // afterwards is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The number must be read before close, since a server that no longer listens reports port 0.
    const auto port = probe.serverPort();
    probe.close();
    return port;
}

/// Makes Qt's application object before any member of a fixture needs it.
struct WithQt : ::testing::Test
{
    // A base class is built before the members of the derived fixture, so Qt is ready for their
    // sockets; a constructor body in the derived fixture would run too late.
    WithQt() { EnsureQt(); }
};

struct QtHttpTest : WithQt
{
    App app;
    // The service is registered under its interface, so AddService returns an Http reference. The
    // cast back is valid because the object was made on this very line.
    QtHttp& http = static_cast<QtHttp&>(app.AddService<Http>(std::make_unique<QtHttp>()));
    LoopbackHttpServer server;
};

TEST_F(QtHttpTest, SendsMethodHeadersAndBodyAndHandsOverStatusHeadersAndBody)
{
    std::optional<HttpResponse> reply;
    const std::string url = server.Url("/brew?pot=1");
    // A signed call signs its Host header: it must go out as given, once.
    const std::string host = url.substr(7, url.find('/', 7) - 7);
    http.Send({"POST", url, {{"X-Amz-Target", "Kitchen.Brew"}, {"Host", host}}, R"({"tea":true})"},
              [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(Pump(app, [&] { return reply.has_value(); }));
    // Header names ignore case, so the text is lowered before counting. A count of 1 shows that
    // the given Host header took the place of the automatic one and was not added to it.
    QString request = QString::fromStdString(server.lastRequest).toLower();
    EXPECT_EQ(1, request.count(QStringLiteral("\r\nhost:")));
    // Leaving out the first letter accepts both Host and host, while the value is still compared
    // exactly.
    EXPECT_NE(std::string::npos, server.lastRequest.find("ost: " + host + "\r\n"));
    EXPECT_NE(std::string::npos, server.lastRequest.find("POST /brew?pot=1 HTTP/1.1"));
    EXPECT_NE(std::string::npos, server.lastRequest.find("X-Amz-Target: Kitchen.Brew"));
    EXPECT_NE(std::string::npos, server.lastRequest.find("\r\n\r\n{\"tea\":true}"));
    EXPECT_EQ(418, reply->status);
    EXPECT_EQ("short and stout", reply->body);
    // The server wrote X-Kettle, so this also shows that the lookup ignores case.
    EXPECT_EQ("on", reply->Header("x-kettle"));
    EXPECT_TRUE(reply->error.empty()) << "a reply came, whatever its status";
    // An empty error says only that a reply arrived; success depends on the status too, and 418 is
    // not one.
    EXPECT_FALSE(reply->Succeeded());
}

TEST_F(QtHttpTest, ARequestTheServerNeverAnswersTimesOut)
{
    server.mode = LoopbackHttpServer::Mode::Silent;
    std::optional<HttpResponse> reply;
    HttpRequest request{"GET", server.Url("/slow?token=secret-value")};
    // Far below the 10 s after which Pump gives up, so the request's own limit ends the wait.
    request.timeoutSeconds = 0.2;
    http.Send(request, [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(Pump(app, [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->timedOut);
    EXPECT_EQ(0, reply->status);
    EXPECT_EQ("timed out", reply->error);
}

TEST_F(QtHttpTest, ACancelledRequestIsAbortedAndNeverAnswered)
{
    server.mode = LoopbackHttpServer::Mode::Silent;
    int answers = 0;
    const auto ticket = http.Send({"GET", server.Url("/held")}, [&](const HttpResponse&) { ++answers; });
    // Waits until the server holds the whole request, so the cancel hits an exchange in progress
    // and not one that was never sent.
    ASSERT_TRUE(Pump(app, [&] { return !server.lastRequest.empty(); }));
    http.Cancel(ticket);
    ASSERT_TRUE(Pump(app, [&] { return server.connectionsClosed > 0; })) << "the connection is dropped";
    // A callback that came late would need more frames to show itself, so some are run before the
    // count is checked.
    for (int i = 0; i < 10; ++i)
        app.Tick(1.0 / 60.0);
    EXPECT_EQ(0, answers);
}

TEST_F(QtHttpTest, FailuresAreSaidWithoutTheAddress)
{
    const auto port = ClosedPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/x?secret=abcdef";
    std::optional<HttpResponse> refused, unusable;
    http.Send({"GET", url}, [&](const HttpResponse& r) { refused = r; });
    // This fails for another reason than the first request: the scheme is not one for HTTP, so no
    // server is involved.
    http.Send({"GET", "file:///etc/passwd"}, [&](const HttpResponse& r) { unusable = r; });
    ASSERT_TRUE(Pump(app, [&] { return refused && unusable; }));
    EXPECT_EQ("connection refused", refused->error);
    EXPECT_FALSE(refused->timedOut);
    // Both errors must say something, yet name neither the host, the port nor the path they were
    // sent to.
    for (const auto& text : {refused->error, unusable->error}) {
        EXPECT_EQ(std::string::npos, text.find("127.0.0.1")) << text;
        EXPECT_EQ(std::string::npos, text.find(std::to_string(port))) << text;
        EXPECT_EQ(std::string::npos, text.find("passwd")) << text;
        EXPECT_FALSE(text.empty());
    }
}

struct QtWebSocketsTest : WithQt
{
    void SetUp() override
    {
        server = std::make_unique<QWebSocketServer>(QStringLiteral("test"), QWebSocketServer::NonSecureMode);
        server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(server.get(), &QWebSocketServer::newConnection, [this] {
            peer = server->nextPendingConnection();
            peers.emplace_back(peer); // the server hands its sockets over
            // The header comes from the opening handshake, which shows that the headers given to
            // Open are really sent.
            peerHeader = peer->request().rawHeader("X-Player").toStdString();
            QObject::connect(peer, &QWebSocket::textMessageReceived,
                             [this](const QString& text) { peerReceived.push_back(text.toStdString()); });
            QObject::connect(peer, &QWebSocket::binaryMessageReceived, [this](const QByteArray& bytes) {
                // The prefix keeps binary messages apart from text in the shared list, so one
                // comparison checks both kind and order.
                peerReceived.push_back("bin " + bytes.toStdString());
            });
        });
    }
    void TearDown() override
    {
        // The peers are released here and not left to the fixture's destructor, which would
        // destroy peerReceived first although their handlers write to it.
        peers.clear();
        server.reset();
    }

    std::shared_ptr<WebSocketConnection> Connect(const std::string& url)
    {
        auto socket = sockets.Open(url, {{"X-Player", "p1"}});
        socket->opened.Connect([this] { events.push_back("open"); });
        socket->textReceived.Connect([this](const std::string& t) { events.push_back("text " + t); });
        socket->failed.Connect([this](const std::string& e) { failures.push_back(e); });
        socket->closed.Connect([this](int code, const std::string& reason) {
            // The reason follows a space, so an empty one leaves a trailing space, as in "closed
            // 1006 ".
            events.push_back("closed " + std::to_string(code) + " " + reason);
        });
        return socket;
    }
    std::string Url() const
    {
        return "ws://127.0.0.1:" + std::to_string(server->serverPort()) + "/ws?user=1";
    }

    App app;
    QtWebSockets& sockets =
        static_cast<QtWebSockets&>(app.AddService<WebSockets>(std::make_unique<QtWebSockets>()));
    std::unique_ptr<QWebSocketServer> server;
    // Points to the newest connection without owning it; peers owns it, so the pointer is good
    // only until TearDown.
    QWebSocket* peer = nullptr;
    std::vector<std::unique_ptr<QWebSocket>> peers;
    std::string peerHeader;
    std::vector<std::string> peerReceived;
    std::vector<std::string> events;
    std::vector<std::string> failures;
};

TEST_F(QtWebSocketsTest, TalksBothWaysAndHearsTheServersClose)
{
    auto socket = Connect(Url());
    // The client may know it is open before the server has announced the connection, so both are
    // awaited; peer is used directly below.
    ASSERT_TRUE(Pump(app, [&] { return socket->IsOpen() && peer; }));
    EXPECT_EQ("p1", peerHeader);
    socket->SendText(R"({"request":"sent-ip"})");
    // The bytes 10, 20 and 30 are not printable, which shows that binary data passes through
    // unchanged.
    socket->SendBinary(std::string{'\x0a', '\x14', '\x1e'});
    peer->sendTextMessage(QStringLiteral("hello"));
    ASSERT_TRUE(Pump(app, [&] { return events.size() >= 2 && peerReceived.size() >= 2; }));
    EXPECT_EQ((std::vector<std::string>{R"({"request":"sent-ip"})", "bin \x0a\x14\x1e"}), peerReceived);
    // Codes from 4000 to 4999 are left to applications by the web-socket standard, so Qt's enum
    // has no name for this one and a cast is needed.
    peer->close(static_cast<QWebSocketProtocol::CloseCode>(4001), QStringLiteral("bye"));
    ASSERT_TRUE(Pump(app, [&] { return events.size() >= 3; }));
    EXPECT_EQ((std::vector<std::string>{"open", "text hello", "closed 4001 bye"}), events);
    EXPECT_FALSE(socket->IsOpen());
}

TEST_F(QtWebSocketsTest, ALostConnectionClosesWith1006)
{
    auto socket = Connect(Url());
    ASSERT_TRUE(Pump(app, [&] { return socket->IsOpen() && peer; }));
    // Aborting cuts the connection without a close message, which the client must report as 1006
    // with no reason.
    peer->abort();
    ASSERT_TRUE(Pump(app, [&] { return events.size() >= 2; }));
    EXPECT_EQ("closed 1006 ", events.back());
}

TEST_F(QtWebSocketsTest, ARefusedConnectionFailsWithoutTheAddressAndClosesOnce)
{
    const auto port = ClosedPort();
    auto socket = Connect("ws://127.0.0.1:" + std::to_string(port) + "/ws?accessToken=abcdefgh");
    // One socket fails at the network and this one at its scheme; both must end in a failure and
    // one close.
    auto unusable = Connect("https://not-a-socket.test/");
    ASSERT_TRUE(Pump(app, [&] { return events.size() >= 2; }));
    // The wait above ends at the second close, so extra rounds are run to catch one that is raised
    // twice.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        app.Tick(1.0 / 60.0);
    }
    EXPECT_EQ((std::vector<std::string>{"closed 1006 ", "closed 1006 "}), events);
    // The two sockets fail independently of each other, so the texts are sorted before they are
    // compared.
    std::sort(failures.begin(), failures.end());
    EXPECT_EQ(
        (std::vector<std::string>{"connection refused", "not a web-socket address this client can use"}),
        failures);
    socket->Close();
    EXPECT_FALSE(socket->IsOpen());
}

TEST_F(QtWebSocketsTest, AClientCloseEndsCleanly)
{
    auto socket = Connect(Url());
    ASSERT_TRUE(Pump(app, [&] { return socket->IsOpen() && peer; }));
    socket->Close();
    // Closing again before the first close has finished changes nothing: the end is still a normal
    // 1000 without a failure.
    socket->Close();
    ASSERT_TRUE(Pump(app, [&] { return events.size() >= 2; }));
    EXPECT_EQ("closed 1000 ", events.back());
    EXPECT_TRUE(failures.empty());
}

TEST(QtDatagramsTest, AnEchoComesBackStampedAndANameIsResolved)
{
    // This test has no fixture, so it must make Qt's application object itself before any socket.
    EnsureQt();
    App app;
    auto& udp = app.AddService<Datagrams>(std::make_unique<QtDatagrams>());
    QUdpSocket echo;
    ASSERT_TRUE(echo.bind(QHostAddress::LocalHost, 0));
    QObject::connect(&echo, &QUdpSocket::readyRead, [&] {
        // QUdpSocket does not signal again while a datagram is left unread, so all of them are
        // taken in one go.
        while (echo.hasPendingDatagrams()) {
            const auto datagram = echo.receiveDatagram();
            echo.writeDatagram(datagram.makeReply("pong:" + datagram.data()));
        }
    });
    auto socket = udp.Open();
    std::vector<Datagram> got;
    std::vector<std::string> failures;
    socket->received.Connect([&](const Datagram& d) { got.push_back(d); });
    socket->failed.Connect([&](const std::string& e) { failures.push_back(e); });
    const double sentAt = socket->Now();
    socket->SendTo("127.0.0.1", echo.localPort(), "ping");
    // The first target is a numeric address and this one a name that must be looked up first. The
    // checks below expect the replies in the order of sending.
    socket->SendTo("localhost", echo.localPort(), "again");
    // A failure also ends the wait, so the next check can print its text at once.
    ASSERT_TRUE(Pump(app, [&] { return got.size() >= 2 || !failures.empty(); }));
    ASSERT_TRUE(failures.empty()) << failures.front();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ("pong:ping", got[0].bytes);
    EXPECT_EQ("pong:again", got[1].bytes);
    EXPECT_EQ(echo.localPort(), got[0].port);
    // The stamp uses the same clock as Now, so it must lie between the sending and the present
    // moment.
    EXPECT_GE(got[0].arrivedAt, sentAt);
    EXPECT_LE(got[0].arrivedAt, socket->Now());
}

} // namespace
} // namespace Pellucor
