#pragma once

#include "engine/runtime/App.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellucor {

/// A configuration key with the value the reader keeps while the key is missing.
struct ConfigKey
{
    std::string_view key;
    std::string_view defaultValue = {};
};

/// The "env" configuration of service addresses and names: the resource packed into the build, or
/// the file given with `--config FILE` in its place. Read once, on first use
/// (`app.Service<ConfigResource>()`).
///
/// One entry a line, KEY=VALUE. Blank lines and lines beginning with "#" are skipped; a line is split at
/// its first "="; key and value are trimmed of spaces, and the value then of surrounding '"' and '\''
/// quotes. A later line for the same key wins. A missing key leaves the reader's default in place.
class ConfigResource : public AppService
{
public:
    static constexpr std::string_view kPackedPath = ":/env";
    /// The largest configuration read; a few hundred bytes is usual.
    static constexpr qint64 kMaxBytes = 64 * 1024;

    using Values = std::map<std::string, std::string, std::less<>>;
    struct Parsed
    {
        Values values;
        /// 1-based numbers of the lines that are neither blank, a comment, nor KEY=VALUE.
        std::vector<int> malformedLines;
    };
    static Parsed Parse(std::string_view text);

    /// Takes `--config FILE` from `arguments` (the program path first). `log` must outlive the reader.
    ConfigResource(const std::vector<std::string>& arguments, LogSink& log);

    /// Reads the source now unless it was read; gives the error when it cannot be read (an unreadable
    /// `--config` file, or `--config` without a file). Call it at start to stop with a clear message.
    std::optional<std::string> Load() const;

    /// The value of `key`, or `defaultValue` when it is missing or the source could not be read.
    std::string Get(std::string_view key, std::string_view defaultValue = {}) const;
    std::string Get(const ConfigKey& key) const { return Get(key.key, key.defaultValue); }
    bool Has(std::string_view key) const;

    /// The file or resource the values come from.
    const QString& Source() const { return source_; }

private:
    QString source_;
    std::optional<std::string> argumentError_;
    LogSink& log_;
    mutable bool loaded_ = false;
    mutable std::optional<std::string> error_;
    mutable Values values_;
};

} // namespace Pellucor
