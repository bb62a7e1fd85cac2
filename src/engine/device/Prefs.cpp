#include "engine/device/Prefs.h"

#include "engine/device/FileKeyValueStore.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/MemorySecretStore.h"
#include "engine/device/SealedFileSecretStore.h"
#include "engine/device/StorageLocation.h"

namespace Pellucor {

Prefs::Prefs(std::unique_ptr<KeyValueStore> settings, std::unique_ptr<SecretStore> secrets, LogSink& log)
    : settings_(std::move(settings)), secrets_(std::move(secrets)), log_(log)
{}

std::unique_ptr<Prefs> Prefs::InMemory(LogSink& log)
{
    return std::make_unique<Prefs>(std::make_unique<MemoryKeyValueStore>(),
                                   std::make_unique<MemorySecretStore>(), log);
}

std::unique_ptr<Prefs> Prefs::Open(const StorageLocation& location, KeyProvider& keys, LogSink& log)
{
    return std::make_unique<Prefs>(std::make_unique<FileKeyValueStore>(location.SettingsFile(), log),
                                   std::make_unique<SealedFileSecretStore>(location.SecretsFile(), keys, log),
                                   log);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const
{
    return IsCredentialKey(key) ? defaultValue : settings_->GetInt(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value)
{
    if (IsCredentialKey(key)) {
        log_.Warning("\"" + std::string(key) + "\" holds text; an integer for it is not stored.");
        return;
    }
    settings_->SetInt(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    return IsCredentialKey(key) ? secrets_->GetString(key, defaultValue)
                                : settings_->GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    if (IsCredentialKey(key))
        secrets_->SetString(key, value);
    else
        settings_->SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) const
{
    return IsCredentialKey(key) ? secrets_->HasKey(key) : settings_->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key)
{
    if (IsCredentialKey(key))
        secrets_->DeleteKey(key);
    else
        settings_->DeleteKey(key);
}

bool Prefs::Save()
{
    const bool settingsSaved = settings_->Save();
    const bool secretsSaved = secrets_->Save();
    return settingsSaved && secretsSaved;
}

} // namespace Pellucor
