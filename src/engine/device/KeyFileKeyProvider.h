#pragma once

#include "engine/device/KeyProvider.h"

#include <QString>

#include <string>

namespace Pellucor {

class LogSink;

/// A random key kept in an owner-only (0600) file, made on first use. The key handed out is derived
/// from it and the device id, so the file copied to another device opens nothing there.
/// A damaged key file is kept aside and a new key is made; the secrets sealed with the old one then
/// no longer open, and are kept aside in their turn.
class KeyFileKeyProvider : public KeyProvider
{
public:
    /// `log` receives the warnings and must outlive the provider.
    KeyFileKeyProvider(QString path, std::string deviceId, LogSink& log);

    std::optional<SecretKey> Key() override;

    const QString& Path() const { return path_; }

private:
    std::optional<SecretKey> ReadOrMake();

    QString path_;
    std::string deviceId_;
    LogSink& log_;
};

} // namespace Pellucor
