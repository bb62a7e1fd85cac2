#pragma once

#include "GoogleSignIn.h"
#include "WebReply.h"

#include "cloud/CloudServices.h"

#include <QSet>

namespace Pellucor::Services {

/// The stand-in for Firebase Authentication's two REST calls: sign-in with a Google ID token of
/// our Google stand-in, and the refresh. Users are numbered by their Google subject; their ids
/// are kept, one a line, in DIR/firebase-users so that "isNewUser" holds across restarts.
///
/// ID tokens are HS256 JWTs with the issuer https://securetoken.google.com/<project> and the
/// project as audience, valid one hour. A refresh token is `base64url(claims) "." base64url(mac)`:
/// it names the user and is checked without a table, as long-lived as Firebase's.
class FirebaseAuth
{
public:
    struct Keys
    {
        QString apiKey;
        QString projectId;
        QByteArray idTokenKey;
        QByteArray refreshKey;
        QByteArray userIdKey;
    };

    FirebaseAuth(const GoogleSignIn& google, Keys keys, QString usersPath, Clock now);

    /// accounts:signInWithIdp. `apiKey` is the query's key, nothing when the query has none.
    WebReply SignInWithIdp(const std::optional<QString>& apiKey, const QByteArray& body);
    /// The securetoken refresh.
    WebReply Refresh(const std::optional<QString>& apiKey, const QByteArray& contentType,
                     const QByteArray& body);

    std::optional<IdentityClaims> VerifyIdToken(const QString& idToken) const;

    static constexpr qint64 kIdTokenSeconds = 3600;
    static constexpr int kMaxUsers = 100000;

private:
    struct User
    {
        QString localId;
        QString googleSubject;
        QString email;
        QString name;
        qint64 authTime = 0;
    };
    std::optional<WebReply> RefuseKey(const std::optional<QString>& apiKey) const;
    QString IdToken(const User& user) const;
    QString RefreshToken(const User& user) const;

    const GoogleSignIn& google_;
    Keys keys_;
    QString usersPath_;
    Clock now_;
    QSet<QString> users_;
};

} // namespace Pellucor::Services
