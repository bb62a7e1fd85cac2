/*
 * Loads KEY=VALUE settings from a named file or the packed resource and answers lookups from them.
 * The constructor only picks the source and keeps any option error; the first Load, Get or Has
 * does the reading and logging. The outcome and the values are then cached in mutable members, so
 * later calls do not read again, and a failed load leaves the values empty.
 */
#include "engine/device/ConfigResource.h"

#include "engine/device/AtomicFile.h"
#include "engine/device/CommandLineOption.h"

#include <QFile>

// Q_INIT_RESOURCE may not be used inside any namespace; the resource is linked from a static library,
// so it must be named here or the linker leaves it out.
static void InitPackedConfiguration()
{
    Q_INIT_RESOURCE(env);
}

namespace Pellucor {

namespace {
constexpr std::string_view kSpaces = " \t\r\f\v";
constexpr std::string_view kQuotes = "\"'";

// Strips every listed character from both ends and leaves the inside alone. The result is a view
// into `text` and is valid only as long as that is.
std::string_view TrimOf(std::string_view text, std::string_view characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}
} // namespace

ConfigResource::Parsed ConfigResource::Parse(std::string_view text)
{
    Parsed parsed;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a newline the rest must be cleared explicitly: npos + 1 wraps to 0, which would
        // hand back the same text forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string_view line = TrimOf(raw, kSpaces);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        // With no "=", this takes the whole line as the key, and the npos test below rejects it.
        const std::string_view key = TrimOf(line.substr(0, equals), kSpaces);
        if (equals == std::string_view::npos || key.empty()) {
            parsed.malformedLines.push_back(number);
            continue;
        }
        // Spaces go before quotes, so spaces inside the quotes survive: KEY= "a b " yields a,
        // space, b, space. Quotes are stripped from each end whether or not they match.
        const std::string_view value = TrimOf(TrimOf(line.substr(equals + 1), kSpaces), kQuotes);
        parsed.values.insert_or_assign(std::string(key), std::string(value));
    }
    return parsed;
}

ConfigResource::ConfigResource(const std::vector<std::string>& arguments, LogSink& log) : log_(log)
{
    std::string error;
    const std::optional<std::string> file = CommandLineOption(arguments, "--config", error);
    if (!error.empty())
        argumentError_ = error;
    if (file) {
        source_ = QString::fromStdString(*file);
    } else {
        // Registers the resource before Load opens it; a `--config` file does not need it.
        InitPackedConfiguration();
        source_ = QString::fromUtf8(kPackedPath.data(), static_cast<qsizetype>(kPackedPath.size()));
    }
}

std::optional<std::string> ConfigResource::Load() const
{
    if (loaded_)
        return error_;
    // Set before the outcome is known, so a failure is remembered and logged once, not retried on
    // each lookup.
    loaded_ = true;
    if (argumentError_) {
        error_ = "Bad configuration option: " + *argumentError_ + ".";
    } else {
        // QFile opens ":/" resource paths like files on disk, so both sources share this read and
        // its size limit.
        const AtomicFile::ReadResult read = AtomicFile::ReadBounded(source_, kMaxBytes);
        if (!read.exists)
            error_ = "Cannot read the configuration " + source_.toStdString() + ": there is no such file.";
        else if (read.error)
            error_ = "Cannot read the configuration " + source_.toStdString() + ": " +
                     read.error->toStdString() + ".";
        else {
            // Parse copies keys and values into strings, so nothing refers to read.bytes once it
            // is gone.
            Parsed parsed =
                Parse(std::string_view(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())));
            values_ = std::move(parsed.values);
            for (int line : parsed.malformedLines)
                log_.Warning("Configuration " + source_.toStdString() + ", line " + std::to_string(line) +
                             ": not KEY=VALUE; skipped.");
        }
    }
    if (error_)
        log_.Error(*error_);
    return error_;
}

std::string ConfigResource::Get(std::string_view key, std::string_view defaultValue) const
{
    // The error can be ignored here: after a failure values_ is empty and the lookup falls through
    // to the default.
    Load();
    auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

bool ConfigResource::Has(std::string_view key) const
{
    Load();
    return values_.find(key) != values_.end();
}

} // namespace Pellucor
