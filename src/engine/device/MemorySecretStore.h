#pragma once

#include "engine/device/SecretStore.h"

#include <map>
#include <string>

namespace Pellucor {

/// Secrets that live only as long as the store: tests, and the working copy behind the sealed file.
class MemorySecretStore : public SecretStore
{
public:
    using Map = std::map<std::string, std::string, std::less<>>;

    MemorySecretStore() = default;
    explicit MemorySecretStore(Map values) : values_(std::move(values)) {}

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override { Put(key, value); }
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key) override { Erase(key); }
    bool Save() override { return true; }

    const Map& Entries() const { return values_; }
    /// Sets `key` and tells whether that changed anything.
    bool Put(std::string_view key, std::string_view value);
    /// Deletes `key` and tells whether it was there.
    bool Erase(std::string_view key);

private:
    Map values_;
};

} // namespace Pellucor
