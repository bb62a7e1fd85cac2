#pragma once

#include "ServicesApp.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QWebSocket>

#include <memory>

namespace Pellucor::Services::Testing {

/// Makes the process's application object once; sockets and processes need it.
void EnsureApplication();

/// The test's own time: tokens expire when the test says so.
class ManualClock final : public ServiceClock
{
public:
    qint64 NowSeconds() const override { return now; }
    qint64 now = 1'800'000'000;
};

struct Reply
{
    int status = 0;
    QJsonObject body;
    /// The body as it came, for a reply that is not JSON.
    QByteArray raw;
    QByteArray contentType;
    QJsonValue Data() const { return body.value("data"); }
    QString Message() const { return body.value("message").toString(); }
};

struct Player
{
    QString email;
    QString access;
    QString refresh;
    QString uid;
    QString gameId;
};

using Form = QList<QPair<QString, QString>>;

/// The services on a free loopback port, with a store in a temporary folder and a client that
/// speaks to them over real sockets. Each exchange waits at most a few seconds of real time.
class ServicesHarness
{
public:
    ServicesHarness();
    ~ServicesHarness();

    /// Stops the services and starts them again on the same folder.
    void Restart();

    Reply Post(const QString& path, const Form& form, const Player* as = nullptr,
               const QByteArray& bearer = {});
    Reply Get(const QString& path, const Player* as = nullptr, const QByteArray& bearer = {});
    /// A GET sent and not waited for, as a client that waits on its reply; `Wait` takes the reply.
    QNetworkReply* StartGet(const QString& path, const Player* as);
    Reply Wait(QNetworkReply* reply, const QString& path);
    /// A raw request: every header as given, nothing added.
    Reply Send(const QByteArray& method, const QString& path, const QByteArray& body,
               const QList<QPair<QByteArray, QByteArray>>& headers);

    Player SignUpAndIn(const QString& email, const QString& device = "device-1");
    Player SignIn(const QString& email, const QString& device = "device-1");
    /// A fresh access token for the player, as the client gets it after a 401.
    void Refresh(Player& player);
    const QJsonObject UserRecord(const Player& player);

    QByteArray ClientKey() const { return app->Keys().clientBearer.toLatin1(); }
    QByteArray ServerKey() const { return app->Keys().serverBearer.toLatin1(); }
    QString Url(const QString& path) const;

    static constexpr const char* kPassword = "correct horse 42";

    ManualClock clock;
    QTemporaryDir dir;
    std::unique_ptr<ServicesApp> app;
    quint16 port = 0;
    /// Made after the application object, which it needs.
    std::unique_ptr<QNetworkAccessManager> network;
};

/// A push-channel socket of one player, as the client opens it.
class PushClient
{
public:
    PushClient(const ServicesHarness& harness, const Player& player, const QString& accessToken = {});

    /// True once the socket is open; false when the services closed it.
    bool WaitOpen();
    /// The next JSON message, waiting a few seconds at most.
    std::optional<QJsonObject> Next();
    /// True when the services closed the socket within a few seconds.
    bool WaitClosed();
    /// Messages that arrived and were not taken yet, without waiting.
    qsizetype Pending() const { return received_.size(); }
    void Send(const QJsonObject& message);
    /// Lets the event loop run until the services have had time to act on what was sent.
    void Settle();

private:
    bool Wait(const std::function<bool()>& done);

    QWebSocket socket_;
    QList<QJsonObject> received_;
    bool closed_ = false;
};

} // namespace Pellucor::Services::Testing
