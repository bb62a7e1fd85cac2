#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellucor {

/// The data folder of one player on this machine: the client's own, or that of a `--profile NAME`,
/// each with its own settings, secrets and key. Screenshots go here too.
struct StorageLocation
{
    QString folder;

    QString SettingsFile() const { return folder + QStringLiteral("/settings.json"); }
    QString SecretsFile() const { return folder + QStringLiteral("/secrets.sealed"); }
    QString KeyFile() const { return folder + QStringLiteral("/secrets.key"); }
    /// The keyring entry that holds this folder's sealing key: one per folder.
    QString KeyringEntry() const;

    /// A folder given explicitly (tests, tools).
    static StorageLocation InFolder(const QString& folder) { return {folder}; }
    /// Under the platform's data folder: the client's own for an empty `profile`, else that profile's.
    /// A name is 1 to 32 letters, digits, '-' or '_', starting with a letter or digit, so it can never
    /// leave the data folder. Sets `error` and gives nothing for any other name.
    static std::optional<StorageLocation> ForProfile(std::string_view profile, std::string& error);
    /// From a program's arguments: `--profile NAME`, or the client's own folder without it.
    static std::optional<StorageLocation> FromArguments(const std::vector<std::string>& arguments,
                                                        std::string& error);
    static bool IsValidProfileName(std::string_view profile);
};

} // namespace Pellucor
