#pragma once

#include "engine/device/KeyValueStore.h"
#include "engine/device/SecretStore.h"
#include "engine/runtime/App.h"

#include <memory>
#include <string>
#include <string_view>

namespace Pellucor {

class KeyProvider;
struct StorageLocation;

/// An integer setting's key with the value it reads as while absent.
struct IntSetting
{
    std::string_view key;
    int defaultValue = 0;
};

/// A text setting's key with the value it reads as while absent.
struct StringSetting
{
    std::string_view key;
    std::string_view defaultValue = {};
};

/// The game's one view of its persisted values (`app.Service<Prefs>()`). The credential keys go to
/// the protected secret store under the same names; every other key goes to the plain settings store.
/// Absent integers read 0 and absent strings empty unless a default is given.
class Prefs : public AppService
{
public:
    /// Kept only in the secret store: the refresh token (or the guest id that stands in for it) and
    /// the player session id of the rejoin record.
    static constexpr std::string_view kCredentialKeys[] = {"auth-token", "Rejoin_playerSessionId"};
    static constexpr bool IsCredentialKey(std::string_view key)
    {
        for (std::string_view credential : kCredentialKeys)
            if (key == credential)
                return true;
        return false;
    }

    /// `log` receives the warnings and must outlive the Prefs (the App's log does).
    Prefs(std::unique_ptr<KeyValueStore> settings, std::unique_ptr<SecretStore> secrets, LogSink& log);
    /// Both stores in memory: the server, tests and tools.
    static std::unique_ptr<Prefs> InMemory(LogSink& log);
    /// The profile's settings file and sealed secrets file, the sealing key from `keys`.
    static std::unique_ptr<Prefs> Open(const StorageLocation& location, KeyProvider& keys, LogSink& log);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    int GetInt(const IntSetting& setting) const { return GetInt(setting.key, setting.defaultValue); }
    /// A credential key holds text only: an integer for one is refused with a warning.
    void SetInt(std::string_view key, int value);
    void SetInt(const IntSetting& setting, int value) { SetInt(setting.key, value); }

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::string GetString(const StringSetting& setting) const
    {
        return GetString(setting.key, setting.defaultValue);
    }
    void SetString(std::string_view key, std::string_view value);
    void SetString(const StringSetting& setting, std::string_view value) { SetString(setting.key, value); }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Persists both stores; true when everything is saved.
    bool Save();

    KeyValueStore& Settings() { return *settings_; }
    SecretStore& Secrets() { return *secrets_; }

private:
    std::unique_ptr<KeyValueStore> settings_;
    std::unique_ptr<SecretStore> secrets_;
    LogSink& log_;
};

} // namespace Pellucor
