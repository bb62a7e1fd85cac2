#include "engine/device/MemorySecretStore.h"

namespace Pellucor {

std::string MemorySecretStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

bool MemorySecretStore::Put(std::string_view key, std::string_view value)
{
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        return true;
    }
    if (it->second == value)
        return false;
    it->second = std::string(value);
    return true;
}

bool MemorySecretStore::Erase(std::string_view key)
{
    auto it = values_.find(key);
    if (it == values_.end())
        return false;
    values_.erase(it);
    return true;
}

} // namespace Pellucor
