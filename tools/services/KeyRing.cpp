/*
 * Makes, stores and reloads the services' keys and checks the bearer key a caller presents.
 * LoadOrCreate writes a fresh set when there is no file and otherwise parses and validates the
 * stored one, so later starts work with the same keys. Accepts then compares against the bearer
 * that belongs to the kind of caller.
 */
#include "KeyRing.h"

#include "PrivateFile.h"

#include <QFile>
#include <QHash>

#include <sodium.h>

#include <stdexcept>

namespace Pellucor::Services {
namespace {

QByteArray RandomBytes(size_t size)
{
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    randombytes_buf(bytes.data(), size);
    return bytes;
}

QString RandomText(size_t bytes)
{
    // The text grows by a third over the bytes: 32 random bytes give 43 characters and 12 give 16.
    return QString::fromLatin1(
        RandomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool SameKey(const QByteArray& a, const QByteArray& b)
{
    // sodium_memcmp takes the same time wherever the bytes differ, so timing does not show how
    // much of a key matched. It needs equal lengths, hence the size check before it; an empty key
    // never matches.
    return !a.isEmpty() && a.size() == b.size() &&
           sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

} // namespace

KeyRing KeyRing::Random()
{
    KeyRing keys;
    keys.clientBearer = RandomText(32);
    keys.serverBearer = RandomText(32);
    keys.passwordSalt = RandomText(12);
    keys.dataKey = RandomBytes(crypto_secretbox_KEYBYTES);
    return keys;
}

KeyRing KeyRing::LoadOrCreate(const QString& dataDir)
{
    const QString path = dataDir + QStringLiteral("/keys.env");
    QFile file(path);
    if (!file.exists()) {
        KeyRing keys = Random();
        PrivateFile::WriteEnv(path, {{"CLIENT_BEARER", keys.clientBearer},
                                     {"SERVER_BEARER", keys.serverBearer},
                                     {"PASSWORD_SALT", keys.passwordSalt},
                                     {"DATA_KEY", QString::fromLatin1(keys.dataKey.toBase64())}});
        return keys;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    QHash<QString, QString> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Splitting at the first "=" keeps the padding that ends the base64 DATA_KEY. Lines
        // without a name or without "=" are skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            values.insert(QString::fromUtf8(line.left(equals)),
                          QString::fromUtf8(line.mid(equals + 1)).trimmed());
        }
    }
    KeyRing keys;
    keys.clientBearer = values.value("CLIENT_BEARER");
    keys.serverBearer = values.value("SERVER_BEARER");
    keys.passwordSalt = values.value("PASSWORD_SALT");
    keys.dataKey = QByteArray::fromBase64(values.value("DATA_KEY").toLatin1());
    // Equal bearers are refused too, since Accepts could not tell a client from a game server by
    // them.
    if (keys.clientBearer.size() < 32 || keys.serverBearer.size() < 32 || keys.passwordSalt.isEmpty() ||
        keys.clientBearer == keys.serverBearer || keys.dataKey.size() != crypto_secretbox_KEYBYTES) {
        throw std::runtime_error(path.toStdString() + " is damaged; move it away to make new keys");
    }
    return keys;
}

bool KeyRing::Accepts(Caller caller, const QByteArray& key) const
{
    return SameKey((caller == Caller::Client ? clientBearer : serverBearer).toLatin1(), key);
}

} // namespace Pellucor::Services
