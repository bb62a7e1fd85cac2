#pragma once

#include "WebReply.h"

#include "cloud/Clock.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <map>
#include <optional>

namespace Pellucor::Services {

/// The stand-in for Google's sign-in of a desktop client: an authorization page where the player
/// types an e-mail and a name, and the code exchange (PKCE S256, single-use codes, the client
/// secret, the redirect URI identical to the page's). The ID token is an HS256 JWT of ours.
class GoogleSignIn
{
public:
    GoogleSignIn(QString clientId, QString clientSecret, QByteArray idTokenKey, QString pagePath, Clock now);

    /// GET of the page, with the authorization request in the query.
    WebReply Page(const QByteArray& query) const;
    /// POST of the page's form: the player's answer.
    WebReply Answer(const QByteArray& body);
    /// POST of the token endpoint.
    WebReply Token(const QByteArray& contentType, const QByteArray& body);

    /// The claims of an ID token issued here for this client, while it is valid.
    std::optional<QJsonObject> VerifyIdToken(const QByteArray& idToken) const;

    static constexpr qint64 kCodeSeconds = 600;
    static constexpr qint64 kIdTokenSeconds = 3600;
    static constexpr int kMaxPendingCodes = 256;

private:
    struct Request
    {
        QString redirectUri;
        QString scope;
        QString codeChallenge;
        QString state;
        QString nonce;
    };
    struct Pending
    {
        Request request;
        QString email;
        QString name;
        QDateTime issued;
    };
    /// The request, or the reply that refuses it: a page when the redirect cannot be trusted,
    /// else a redirect that carries the error.
    std::variant<Request, WebReply> Check(const QMap<QString, QString>& fields) const;
    WebReply Form(const QMap<QString, QString>& fields, const QString& problem) const;
    QString Subject(const QString& email) const;

    QString clientId_;
    QString clientSecret_;
    QByteArray idTokenKey_;
    QString pagePath_;
    Clock now_;
    std::map<QByteArray, Pending> codes_;
};

} // namespace Pellucor::Services
