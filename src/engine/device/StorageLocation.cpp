/*
 * Turns the choice of a profile into the folder that holds that player's files. FromArguments
 * reads the option and hands the name to ForProfile, which checks it before joining it to the
 * platform's data root. Failures come back as an empty optional with a text in `error`; folders
 * are only named here, not created.
 */
#include "engine/device/StorageLocation.h"

#include "engine/device/CommandLineOption.h"

#include <QDir>
#include <QStandardPaths>

namespace Pellucor {

namespace {
constexpr std::size_t kMaxProfileName = 32;

QString DataRoot()
{
#if defined(Q_OS_ANDROID)
    // The app's private files folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    // Not AppDataLocation: that depends on names the application object may not have been given yet.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/pellucor");
#endif
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
} // namespace

QString StorageLocation::KeyringEntry() const
{
    // Made absolute so that a relative and a full spelling of one folder give the same entry.
    // Moving the folder changes the entry's name, and the key is then no longer found under it.
    return QStringLiteral("secrets-key ") + QDir(folder).absolutePath();
}

bool StorageLocation::IsValidProfileName(std::string_view profile)
{
    // The empty test comes first because front() needs at least one character.
    if (profile.empty() || profile.size() > kMaxProfileName || profile.front() == '-' ||
        profile.front() == '_')
        return false;
    for (char c : profile)
        if (!IsNameCharacter(c))
            return false;
    return true;
}

std::optional<StorageLocation> StorageLocation::ForProfile(std::string_view profile, std::string& error)
{
    const QString root = DataRoot();
    // Off Android, DataRoot appends its suffix even to an empty location, so "no folder" shows up
    // as exactly "/pellucor".
    if (root.isEmpty() || root == QStringLiteral("/pellucor")) {
        error = "this platform reports no data folder";
        return std::nullopt;
    }
    if (profile.empty())
        return StorageLocation{root};
    if (!IsValidProfileName(profile)) {
        error =
            "a profile name is 1 to 32 letters, digits, '-' or '_', starting with a letter or digit; got \"" +
            std::string(profile) + "\"";
        return std::nullopt;
    }
    // A profile "alt" lands in "profiles/alt" below the client's own folder.
    return StorageLocation{root + QStringLiteral("/profiles/") +
                           QString::fromStdString(std::string(profile))};
}

std::optional<StorageLocation> StorageLocation::FromArguments(const std::vector<std::string>& arguments,
                                                              std::string& error)
{
    std::string optionError;
    const std::optional<std::string> profile = CommandLineOption(arguments, "--profile", optionError);
    // Checked before the value is used, so that a malformed option does not quietly fall back to
    // the client's own folder.
    if (!optionError.empty()) {
        error = optionError;
        return std::nullopt;
    }
    return ForProfile(profile.value_or(std::string()), error);
}

} // namespace Pellucor
