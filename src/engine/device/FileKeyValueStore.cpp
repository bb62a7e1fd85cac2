/*
 * Keeps int and string settings in memory and mirrors them to one versioned JSON file. The
 * constructor loads the file, and reads are answered from memory. When Put or Erase returns true,
 * the change goes through Changed, which marks the store dirty and saves at once. Only a
 * successful write clears that mark, so after a failure the next Save tries again with the whole
 * map. A file that cannot be used is moved aside; if that fails, saving is off for the run.
 */
#include "engine/device/FileKeyValueStore.h"

#include "engine/device/AtomicFile.h"
#include "engine/runtime/Log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <limits>

namespace Pellucor {

namespace {
constexpr int kVersion = 1;
}

FileKeyValueStore::FileKeyValueStore(QString path, LogSink& log) : path_(std::move(path)), log_(log)
{
    Load();
}

QByteArray FileKeyValueStore::Serialize(const MemoryKeyValueStore::Map& values)
{
    QJsonObject entries;
    for (const auto& [key, value] : values) {
        const QString name = QString::fromStdString(key);
        // The JSON type is the only record of the value's type: the int 5 is written as 5 and the
        // text 5 as "5", and Parse restores each from that.
        if (const int* number = std::get_if<int>(&value))
            entries.insert(name, *number);
        else
            entries.insert(name, QString::fromStdString(std::get<std::string>(value)));
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), kVersion);
    root.insert(QStringLiteral("values"), entries);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<QString> FileKeyValueStore::Parse(const QByteArray& bytes, MemoryKeyValueStore::Map& values)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
    if (!document.isObject())
        return QStringLiteral("not a settings object");
    const QJsonObject root = document.object();
    // The fallback -1 makes a missing or non-numeric version fail the same comparison as a wrong
    // one.
    if (root.value(QStringLiteral("version")).toInteger(-1) != kVersion)
        return QStringLiteral("an unknown settings version");
    const QJsonValue entries = root.value(QStringLiteral("values"));
    if (!entries.isObject())
        return QStringLiteral("no settings values");
    // Entries collect in a local map, so a bad one halfway through leaves the caller's `values`
    // untouched.
    MemoryKeyValueStore::Map parsed;
    const QJsonObject object = entries.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key().toStdString();
        const QJsonValue value = it.value();
        if (value.isString()) {
            parsed.emplace(key, value.toString().toStdString());
            continue;
        }
        // toInteger gives the fallback for a fraction or a number beyond 64 bits.
        constexpr qint64 kNotInteger = std::numeric_limits<qint64>::min();
        // Everything that is not a whole number becomes kNotInteger, which lies below the int
        // range. One check therefore refuses 1.5, true, null and 3000000000 alike.
        const qint64 number = value.isDouble() ? value.toInteger(kNotInteger) : kNotInteger;
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return QStringLiteral("a value for \"%1\" that is neither text nor a 32-bit integer")
                .arg(it.key());
        parsed.emplace(key, static_cast<int>(number));
    }
    values = std::move(parsed);
    return std::nullopt;
}

void FileKeyValueStore::Load()
{
    const AtomicFile::ReadResult read = AtomicFile::ReadBounded(path_, kMaxFileBytes);
    // A missing file means no settings yet, not damage: nothing is logged or moved.
    if (!read.exists)
        return;
    // A file that is unreadable or too large takes the same path as one that does not parse; Parse
    // runs only on a complete read.
    std::optional<QString> problem = read.error;
    MemoryKeyValueStore::Map values;
    if (!problem)
        problem = Parse(read.bytes, values);
    if (!problem) {
        values_ = MemoryKeyValueStore(std::move(values));
        return;
    }
    // A successful move frees path_, so the next save writes a new file there and the damaged one
    // is kept.
    const std::optional<QString> aside = AtomicFile::KeepAside(path_);
    if (aside) {
        log_.Warning(QStringLiteral(
                         "Settings file %1 is damaged (%2); using defaults. The damaged file is kept as %3.")
                         .arg(path_, *problem, *aside)
                         .toStdString());
        return;
    }
    // The damaged file still sits at path_, and a save would replace it. With this flag off, Save
    // refuses and changes last only as long as this object.
    persists_ = false;
    log_.Warning(
        QStringLiteral("Settings file %1 is damaged (%2) and cannot be moved aside; using defaults, and "
                       "this run's changes to settings are not saved.")
            .arg(path_, *problem)
            .toStdString());
}

int FileKeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    return values_.GetInt(key, defaultValue);
}

std::string FileKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    return values_.GetString(key, defaultValue);
}

bool FileKeyValueStore::HasKey(std::string_view key) const
{
    return values_.HasKey(key);
}

void FileKeyValueStore::SetInt(std::string_view key, int value)
{
    // Put's result decides whether the file is written; when it is false, the disk is not touched.
    if (values_.Put(key, value))
        Changed();
}

void FileKeyValueStore::SetString(std::string_view key, std::string_view value)
{
    if (values_.Put(key, std::string(value)))
        Changed();
}

void FileKeyValueStore::DeleteKey(std::string_view key)
{
    if (values_.Erase(key))
        Changed();
}

void FileKeyValueStore::Changed()
{
    dirty_ = true;
    Save();
}

bool FileKeyValueStore::Save()
{
    // Tested before persists_, so with saving turned off the result is false only when there is a
    // change that was not stored.
    if (!dirty_)
        return true;
    if (!persists_)
        return false;
    const QByteArray bytes = Serialize(values_.Entries());
    // This is the limit Load reads with. A larger file would be refused at the next start and
    // treated as damaged, so the last good file is left in place.
    if (bytes.size() > kMaxFileBytes) {
        log_.Warning(QStringLiteral("Settings are %1 bytes, more than a settings file may hold; not saved.")
                         .arg(bytes.size())
                         .toStdString());
        return false;
    }
    if (const std::optional<QString> error = AtomicFile::Write(path_, bytes, false)) {
        log_.Warning(QStringLiteral("Cannot save settings to %1: %2").arg(path_, *error).toStdString());
        return false;
    }
    // Reached only after the write succeeded; the failure returns above leave the store dirty, so
    // a later Save does not skip the work.
    dirty_ = false;
    return true;
}

} // namespace Pellucor
