#include "ServicesHarness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace Pellucor::Services::Testing {
namespace {

void EnsureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "services_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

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
    EnsureApplication();
    network = std::make_unique<QNetworkAccessManager>();
    Restart();
}

ServicesHarness::~ServicesHarness() = default;

void ServicesHarness::Restart()
{
    app.reset();
    app = std::make_unique<ServicesApp>(
        ServicesOptions{dir.path(), &clock, PasswordHasher::Cost::Minimal, TokenBook::Lifetimes{}});
    port = app->Listen(0);
    EXPECT_NE(port, 0);
    network->clearConnectionCache();
}

QString ServicesHarness::Url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path);
}

Reply ServicesHarness::Send(const QByteArray& method, const QString& path, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(QUrl(Url(path)));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    QNetworkReply* reply = network->sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    if (!reply->isFinished()) {
        ADD_FAILURE() << "no reply from " << path.toStdString();
        reply->abort();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return result;
}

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

} // namespace Pellucor::Services::Testing
