#pragma once

#include <string>
#include <string_view>

namespace Pellucor {

/// Small persisted settings and flags: strings and 32-bit integers under readable keys.
/// A read of an absent key, or of a key that holds the other type, gives the default.
class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    /// Persists anything not yet persisted; true when everything is. Stores that persist each change
    /// as it happens only retry a write that failed.
    virtual bool Save() = 0;
};

} // namespace Pellucor
