#pragma once

#include <QByteArray>

#include <optional>

namespace Pellucor::Services {

/// Seals the secrets that the services must read back (authenticator keys) with the data key, so
/// that the database never holds them in the clear.
class SecretBox
{
public:
    explicit SecretBox(QByteArray key) : key_(std::move(key)) {}

    QByteArray Seal(const QByteArray& plain) const;
    std::optional<QByteArray> Open(const QByteArray& sealed) const;

private:
    QByteArray key_;
};

} // namespace Pellucor::Services
