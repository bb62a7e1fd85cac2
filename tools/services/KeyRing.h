#pragma once

#include "RouteTable.h"

#include <QByteArray>
#include <QString>

namespace Pellucor::Services {

/// The services' own keys, made at random on the first start and kept in DIR/keys.env
/// (owner-only). They are never printed: the client and the game servers get theirs through
/// client.env and server.env.
class KeyRing
{
public:
    /// Loads DIR/keys.env, or makes it when it does not exist. A file that exists but is damaged
    /// throws instead of being replaced, since replacing it would lock every client out.
    static KeyRing LoadOrCreate(const QString& dataDir);
    /// Fresh keys held in memory only, for tests.
    static KeyRing Random();

    bool Accepts(Caller caller, const QByteArray& key) const;

    QString clientBearer;
    QString serverBearer;
    /// What the client appends to a password at sign-in.
    QString passwordSalt;
    /// crypto_secretbox key for secrets the services must read back (authenticator secrets).
    QByteArray dataKey;
};

} // namespace Pellucor::Services
