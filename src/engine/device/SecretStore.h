#pragma once

#include <string>
#include <string_view>

namespace Pellucor {

/// Credentials kept in the platform's protected storage, encrypted at rest: text values under keys.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    /// True when everything is persisted; retries a write that failed.
    virtual bool Save() = 0;
};

} // namespace Pellucor
