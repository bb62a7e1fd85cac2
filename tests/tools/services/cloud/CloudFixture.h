/*
 * Starts the cloud services in the test process and exchanges real HTTP requests with them,
 * running the event loop until each reply is in. SetUp calls Start, which builds the HTTP server
 * and then the services on top of it. The client helpers all end in Send: Cognito calls go there
 * unsigned, while GameLift passes through SignedCall, which signs with the credentials NewGuest
 * obtained. Members such as maxServers and serverProgram are read when Start runs, so a changed
 * value takes effect at the next Start, whereas the clock is read live.
 */
#pragma once

// A CloudServices on a real loopback HTTP server, a clock the test moves, and small clients
// that speak the wire forms: unsigned Cognito calls, SigV4-signed GameLift calls, form posts.
#include "cloud/CloudServices.h"
#include "cloud/SigV4.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace Pellucor::Services::Testing {

/// One Qt application for the whole test program, made on first use.
inline void EnsureQt()
{
    static int argc = 1;
    static char name[] = "cloud_services_tests";
    static char* argv[] = {name, nullptr};
    // Made with new and never deleted, so it lasts until the process ends. If an application
    // already exists, none is made and the pointer stays null.
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

/// Runs the event loop until `done` holds or about `limitMs` of real time has passed.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that already holds succeeds without running
    // any events. The limit is checked only between rounds, and a slow handler can overrun it.
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// A status of 0 means that no HTTP response was received, for instance because Send gave up
// waiting.
struct HttpReply
{
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QJsonObject Json() const { return QJsonDocument::fromJson(body).object(); }
    QByteArray Header(const QByteArray& name) const
    {
        // HTTP header names ignore case, so the comparison does too. The first match wins, and a
        // missing header reads as empty.
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

/// The game server built beside this test.
inline QString ServerProgram()
{
    return QStringLiteral(PELLUCOR_BIN_DIR "/pellucor-server");
}

/// A server that misbehaves as `behaviour` says (see FakeGameServer.cpp).
inline QString FakeServerProgram()
{
    return QStringLiteral(PELLUCOR_BIN_DIR "/cloud_services_fake_server");
}

// A plain value that a test can copy and then alter in one field, to see how a call with that one
// part wrong is answered.
struct Guest
{
    QString identityId;
    QByteArray accessKeyId;
    QByteArray secret;
    QByteArray sessionToken;
};

class CloudFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // a folder or a port.
        ASSERT_TRUE(data.isValid());
        Start();
        ASSERT_NE(port, 0);
    }

    /// (Re)starts the services on the same data folder, as a restart of the program would.
    void Start()
    {
        if (cloud)
            cloud->Shutdown();
        // The services hold a reference to the HTTP server, so they must go before it is replaced.
        cloud.reset();
        http = std::make_unique<QHttpServer>();
        // The first start passes 0 and takes any free port; later starts ask for that same port
        // again, so addresses handed out earlier still fit. Replacing the server object above has
        // already released it. A result of 0 means listening failed.
        port = http->listen(QHostAddress::LocalHost, port);
        CloudSettings settings;
        settings.dataDir = data.path();
        settings.httpPort = port;
        settings.serverProgram = serverProgram;
        settings.serverConfigPath = serverConfig;
        // Captures the fixture, not the time, so moving now in a test changes the services' time
        // at once, without a restart.
        settings.now = [this] { return now; };
        settings.maxServers = maxServers;
        settings.serverListenTimeoutMs = listenTimeoutMs;
        cloud = std::make_unique<CloudServices>(*http, settings);
    }

    // Looks the name up among the settings the services give to clients; an unknown name yields an
    // empty string.
    QString Setting(const QString& key) const
    {
        for (const auto& [name, value] : cloud->ClientSettings()) {
            if (name == key)
                return value;
        }
        return {};
    }

    // The path must start with a slash, because it follows the port directly. If no reply finishes
    // within five seconds, the returned HttpReply keeps its defaults and no failure is recorded
    // here.
    HttpReply Send(const QByteArray& method, const QString& pathAndQuery,
                   const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body)
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery)));
        // Redirects are not followed, so a test sees the redirect response itself with its
        // headers.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        QNetworkReply* reply = network.sendCustomRequest(request, method, body);
        const bool finished = PumpUntil([reply] { return reply->isFinished(); }, 5000);
        HttpReply out;
        if (finished) {
            out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            out.body = reply->readAll();
            out.headers = reply->rawHeaderPairs();
        }
        reply->deleteLater();
        return out;
    }

    HttpReply Cognito(const QString& operation, const QJsonObject& body)
    {
        return Send("POST", "/",
                    {{"Content-Type", "application/x-amz-json-1.1"},
                     {"X-Amz-Target", "AWSCognitoIdentityService." + operation.toLatin1()}},
                    QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    // Takes the two steps in their required order: an identity from the pool, then credentials for
    // that identity. A refused step is not reported here; it leaves the fields empty, and later
    // calls with this guest show it.
    Guest NewGuest()
    {
        Guest guest;
        guest.identityId = Cognito("GetId", {{"IdentityPoolId", Setting("IDENTITY_POOL_ID")}})
                               .Json()["IdentityId"]
                               .toString();
        const QJsonObject credentials =
            Cognito("GetCredentialsForIdentity", {{"IdentityId", guest.identityId}})
                .Json()["Credentials"]
                .toObject();
        guest.accessKeyId = credentials["AccessKeyId"].toString().toLatin1();
        guest.secret = credentials["SecretKey"].toString().toLatin1();
        guest.sessionToken = credentials["SessionToken"].toString().toLatin1();
        return guest;
    }

    /// A GameLift call signed as the client signs it, at the fixture's clock.
    HttpReply GameLift(const Guest& guest, const QString& operation, const QJsonObject& body,
                       const QByteArray& region = "ap-southeast-1")
    {
        return SignedCall(guest, operation, QJsonDocument(body).toJson(QJsonDocument::Compact), region);
    }

    /// A signed call with any body, well-formed or not.
    HttpReply SignedCall(const Guest& guest, const QString& operation, const QByteArray& body,
                         const QByteArray& region = "ap-southeast-1")
    {
        // The Z is literal text and nothing is converted, so now must stay in UTC. The starting
        // clock gives 20260304T050607Z.
        const QByteArray amzDate = now.toString("yyyyMMdd'T'HHmmss'Z'").toLatin1();
        SignedRequest request;
        request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                           {"Host", "127.0.0.1:" + QByteArray::number(port)},
                           {"X-Amz-Date", amzDate},
                           {"X-Amz-Security-Token", guest.sessionToken},
                           {"X-Amz-Target", "GameLift." + operation.toLatin1()}};
        request.body = body;
        // Signature Version 4 wants the signed header names in lower case and sorted. The same
        // list is joined into SignedHeaders below, so what is announced matches what was signed.
        const QList<QByteArray> names{"content-type", "host", "x-amz-date", "x-amz-security-token",
                                      "x-amz-target"};
        const QByteArray signature = SigV4::Signature(guest.secret, amzDate, region, "gamelift",
                                                      *SigV4::CanonicalRequest(request, names));
        // Added after signing, since the signature cannot cover the header that carries it. The
        // first eight characters of the date are the day, giving a scope such as
        // 20260304/ap-southeast-1/gamelift/aws4_request.
        request.headers.append(
            {"Authorization", "AWS4-HMAC-SHA256 Credential=" + guest.accessKeyId + '/' + amzDate.left(8) +
                                  '/' + region + "/gamelift/aws4_request, SignedHeaders=" + names.join(';') +
                                  ", Signature=" + signature});
        // Host is set by the network stack itself, to the same value.
        request.headers.removeIf([](const auto& h) { return h.first == "Host"; });
        return Send("POST", "/", request.headers, request.body);
    }

    bool qtReady = (EnsureQt(), true); // before any member that needs the application
    QNetworkAccessManager network;
    QTemporaryDir data;
    QDateTime now = QDateTime::fromString("2026-03-04T05:06:07Z", Qt::ISODate);
    int maxServers = 4;
    int listenTimeoutMs = 30000;
    QString serverProgram; // empty: no game server can start
    QString serverConfig;
    std::unique_ptr<QHttpServer> http;
    quint16 port = 0;
    // Declared after the HTTP server so that it is destroyed before it, as members go in reverse
    // order.
    std::unique_ptr<CloudServices> cloud;
};

} // namespace Pellucor::Services::Testing
