#include "engine/device/MemoryKeyValueStore.h"

namespace Pellucor {

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value)
{
    Put(key, value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value)
{
    Put(key, std::string(value));
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

void MemoryKeyValueStore::DeleteKey(std::string_view key)
{
    Erase(key);
}

bool MemoryKeyValueStore::Put(std::string_view key, Value value)
{
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (it->second == value)
        return false;
    it->second = std::move(value);
    return true;
}

bool MemoryKeyValueStore::Erase(std::string_view key)
{
    auto it = values_.find(key);
    if (it == values_.end())
        return false;
    values_.erase(it);
    return true;
}

} // namespace Pellucor
