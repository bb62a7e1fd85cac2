#pragma once

#include "engine/device/MemoryKeyValueStore.h"

#include <QString>

namespace Pellucor {

class LogSink;

/// The settings of one profile in one small JSON file, rewritten whole and atomically on each change,
/// so a crash leaves the old file or the new one and never half of one.
///
/// A file that cannot be read as settings gives defaults and a warning, and is kept aside beside
/// itself under a new name; it is never overwritten. If it cannot be moved aside, this run keeps its
/// changes in memory only.
class FileKeyValueStore : public KeyValueStore
{
public:
    /// The largest settings file read or written. Settings are a few hundred bytes.
    static constexpr qint64 kMaxFileBytes = 1 << 20;

    /// `log` receives the warnings and must outlive the store.
    FileKeyValueStore(QString path, LogSink& log);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Save() override;

    const QString& Path() const { return path_; }
    /// False when a damaged file could not be moved aside: nothing is written over it.
    bool Persists() const { return persists_; }

    /// The file's bytes for `values`, and back; Parse gives an error text for anything that is not a
    /// settings file of this version.
    static QByteArray Serialize(const MemoryKeyValueStore::Map& values);
    static std::optional<QString> Parse(const QByteArray& bytes, MemoryKeyValueStore::Map& values);

private:
    void Load();
    void Changed();

    QString path_;
    LogSink& log_;
    MemoryKeyValueStore values_;
    bool persists_ = true;
    bool dirty_ = false;
};

} // namespace Pellucor
