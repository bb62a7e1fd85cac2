/*
 * Runs the services inside the test process and talks to them over loopback HTTP and WebSocket
 * connections. Restart builds the app and stores the port it got, and the request helpers build
 * their URLs from that port. Post, Get and SignIn go through Send and end in
 * ServicesHarness::Wait, which turns a network reply into a plain Reply; StartGet leaves that last
 * step to the caller. PushClient collects incoming messages through signal handlers, so they
 * arrive only while one of its waiting methods or some other event loop runs.
 */
#include "ServicesHarness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace Pellucor::Services::Testing {
// Does nothing when an application object already exists. The argument count and array are static
// because QCoreApplication keeps referring to them for as long as it lives.
void EnsureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "services_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

namespace {

QByteArray Encode(const Form& form)
{
    QByteArray body;
    for (const auto& [key, value] : form) {
        if (!body.isEmpty()) {
            body += '&';
        }
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

} // namespace

ServicesHarness::ServicesHarness()
{
    // The order matters: the network manager needs the application object, and Restart uses the
    // network manager.
    EnsureApplication();
    network = std::make_unique<QNetworkAccessManager>();
    Restart();
}

ServicesHarness::~ServicesHarness() = default;

void ServicesHarness::Restart()
{
    // The old instance has to be gone before the new one opens the same folder. Assigning the new
    // app directly would construct it while the old one was still alive.
    app.reset();
    app = std::make_unique<ServicesApp>(
        ServicesOptions{dir.path(), &clock, PasswordHasher::Cost::Minimal, TokenBook::Lifetimes{}, 0});
    // Each restart asks for a free port again, so the number can change and a URL built before a
    // restart may no longer lead anywhere.
    port = app->Listen(0);
    EXPECT_NE(port, 0);
    // Drops connections kept open to the previous instance, so that the next request opens a new
    // one.
    network->clearConnectionCache();
}

QString ServicesHarness::Url(const QString& path) const
{
    // The path has no leading slash and may carry a query. It is put in last, so a percent escape
    // inside it is not taken for a placeholder.
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path);
}

Reply ServicesHarness::Send(const QByteArray& method, const QString& path, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(QUrl(Url(path)));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    return Wait(network->sendCustomRequest(request, method, body), path);
}

// The reply must be handed to Wait, which also disposes of it. Only the access token is sent for
// the player, not the refresh token.
QNetworkReply* ServicesHarness::StartGet(const QString& path, const Player* as)
{
    QNetworkRequest request(QUrl(Url(path)));
    request.setRawHeader("Authorization", "Bearer " + ClientKey());
    if (as) {
        request.setRawHeader("x-access-token", as->access.toLatin1());
    }
    return network->get(request);
}

// Takes over the reply: it is scheduled for deletion here and must not be used afterwards. The
// path serves only the failure message. A timeout records a test failure and still returns a
// Reply, with status 0 if no response header had come.
Reply ServicesHarness::Wait(QNetworkReply* reply, const QString& path)
{
    // A reply may have finished while another request was being waited for.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // With the loop as its context, a timer that has not fired is dropped when the loop goes
        // out of scope.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Reply result;
    if (!reply->isFinished()) {
        ADD_FAILURE() << "no reply from " << path.toStdString();
        reply->abort();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.raw = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // Parsed from the saved bytes, because readAll has already drained the reply. Anything but a
    // JSON object, an array included, leaves the body empty while raw still holds it.
    result.body = QJsonDocument::fromJson(result.raw).object();
    reply->deleteLater();
    return result;
}

// An empty bearer stands for the client key. The device id is fixed here, so a call that needs
// another one builds its own headers and uses Send, as SignIn does.
Reply ServicesHarness::Post(const QString& path, const Form& form, const Player* as, const QByteArray& bearer)
{
    QList<QPair<QByteArray, QByteArray>> headers{
        {"Authorization", "Bearer " + (bearer.isEmpty() ? ClientKey() : bearer)},
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"x-device-id", "device-1"}};
    if (as) {
        headers.append({"x-access-token", as->access.toLatin1()});
        headers.append({"x-refresh-token", as->refresh.toLatin1()});
    }
    return Send("POST", path, Encode(form), headers);
}

Reply ServicesHarness::Get(const QString& path, const Player* as, const QByteArray& bearer)
{
    QList<QPair<QByteArray, QByteArray>> headers{
        {"Authorization", "Bearer " + (bearer.isEmpty() ? ClientKey() : bearer)}};
    if (as) {
        headers.append({"x-access-token", as->access.toLatin1()});
    }
    return Send("GET", path, {}, headers);
}

// The salt from the app's keys is appended to the password here, whereas SignUpAndIn posts the
// password without it. A refused sign-in records a failure and returns a Player with empty tokens.
Player ServicesHarness::SignIn(const QString& email, const QString& device)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + ClientKey()},
                                                 {"Content-Type", "application/x-www-form-urlencoded"},
                                                 {"x-device-id", device.toLatin1()}};
    const Reply reply =
        Send("POST", "auth/signin/email",
             Encode({{"email", email}, {"password", kPassword + app->Keys().passwordSalt}}), headers);
    EXPECT_EQ(reply.status, 200) << reply.Message().toStdString();
    const QJsonObject data = reply.Data().toObject();
    // The values follow the field order of Player. All five are strings, so a swapped pair would
    // still compile.
    return {email, data["accessToken"].toString(), data["refreshToken"].toString(),
            data["userUid"].toString(), data["gameId"].toString()};
}

Player ServicesHarness::SignUpAndIn(const QString& email, const QString& device)
{
    const Reply reply =
        Post("auth/sign-up", {{"email", email}, {"password", kPassword}, {"referralCode", ""}});
    EXPECT_EQ(reply.status, 200) << reply.Message().toStdString();
    return SignIn(email, device);
}

// Replaces only the access token in the caller's Player; the refresh token stays as it was.
void ServicesHarness::Refresh(Player& player)
{
    const Reply reply = Post("auth/refresh", {}, &player);
    EXPECT_EQ(reply.status, 200) << reply.Message().toStdString();
    player.access = reply.Data()["accessToken"].toString();
}

const QJsonObject ServicesHarness::UserRecord(const Player& player)
{
    const Reply reply = Get("users", &player);
    EXPECT_EQ(reply.status, 200) << reply.Message().toStdString();
    return reply.Data().toObject();
}

// The handlers are connected before the socket opens, so no early message or close is missed. A
// non-empty accessToken replaces the player's own in the URL, which lets a test connect with a
// wrong one.
PushClient::PushClient(const ServicesHarness& harness, const Player& player, const QString& accessToken)
{
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
        received_.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    QObject::connect(&socket_, &QWebSocket::disconnected, [this] { closed_ = true; });
    // As the client builds it: the prefix from client.env, then the user id and both tokens.
    socket_.open(
        QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?userId=%2&accessToken=%3&refreshToken=%4")
                 .arg(harness.port)
                 .arg(player.uid, accessToken.isEmpty() ? player.access : accessToken, player.refresh)));
}

// Checks the condition on every tick of a 1 ms timer, for at most 5 seconds. The final check makes
// the result depend on the condition itself, not on which timer ended the loop.
bool PushClient::Wait(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) {
            loop.quit();
        }
    });
    poll.start(1);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Waiting for closed_ as well ends the wait early when the socket is turned away.
bool PushClient::WaitOpen()
{
    Wait([this] { return socket_.state() == QAbstractSocket::ConnectedState || closed_; });
    // An unauthorised socket is opened and closed straight after: give the close its turn.
    Settle();
    return socket_.state() == QAbstractSocket::ConnectedState && !closed_;
}

// Hands out messages in order of arrival, each one once. Nothing is returned if none comes before
// the wait runs out.
std::optional<QJsonObject> PushClient::Next()
{
    if (!Wait([this] { return !received_.isEmpty(); })) {
        return std::nullopt;
    }
    return received_.takeFirst();
}

bool PushClient::WaitClosed()
{
    return Wait([this] { return closed_; });
}

void PushClient::Send(const QJsonObject& message)
{
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    socket_.flush();
}

void PushClient::Settle()
{
    // Bounded by count, not by time: a few turns of the loop carry a frame there and back.
    for (int turn = 0; turn < 50; ++turn) {
        // The 5 is a ceiling in milliseconds for one turn; a turn with nothing pending returns
        // sooner.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

} // namespace Pellucor::Services::Testing
