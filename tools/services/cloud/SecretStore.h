#pragma once

#include <QByteArray>
#include <QString>

namespace Pellucor::Services {

/// The stand-ins' keys and names, made at first start and kept in one owner-only file of the
/// data folder. Nothing here is ever logged.
struct Secrets
{
    QString identityPoolId;     // "<region>:<uuid>"
    QByteArray credentialKey;   // MACs the temporary credentials' session tokens
    QByteArray tokenKey;        // the root of the JWT and refresh-token keys
    QString googleClientId;     // the web client id the sign-in page serves
    QString googleClientSecret; // sent by desktop clients with the code
    QString firebaseApiKey;     // the `key` query parameter of the Firebase calls
    QString firebaseProjectId;  // the ID tokens' audience
};

class SecretStore
{
public:
    /// Reads DIR/cloud-secrets.json, making whatever is missing and writing the file back with
    /// owner-only permissions. `error` is set when the folder or the file cannot be written.
    static Secrets LoadOrCreate(const QString& dataDir, QString* error);
    /// Writes `bytes` to `path` through a temporary file that is owner-only from its creation.
    static bool WriteOwnerOnly(const QString& path, const QByteArray& bytes);
};

} // namespace Pellucor::Services
