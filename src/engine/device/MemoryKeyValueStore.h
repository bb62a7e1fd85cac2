#pragma once

#include "engine/device/KeyValueStore.h"

#include <map>
#include <string>
#include <variant>

namespace Pellucor {

/// A key-value store that keeps nothing beyond its own life: tests, the server, and the working copy
/// behind the file store.
class MemoryKeyValueStore : public KeyValueStore
{
public:
    using Value = std::variant<int, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    MemoryKeyValueStore() = default;
    explicit MemoryKeyValueStore(Map values) : values_(std::move(values)) {}

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Save() override { return true; }

    const Map& Entries() const { return values_; }
    /// Sets `key` and tells whether that changed anything.
    bool Put(std::string_view key, Value value);
    /// Deletes `key` and tells whether it was there.
    bool Erase(std::string_view key);

private:
    Map values_;
};

} // namespace Pellucor
