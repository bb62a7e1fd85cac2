#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace Pellucor {

/// A 256-bit key for sealing secrets. It wipes itself when it goes.
class SecretKey
{
public:
    static constexpr std::size_t kBytes = 32;

    SecretKey() = default;
    SecretKey(const SecretKey& other) = default;
    SecretKey& operator=(const SecretKey& other) = default;
    ~SecretKey();

    unsigned char* Data() { return bytes_.data(); }
    const unsigned char* Data() const { return bytes_.data(); }
    bool operator==(const SecretKey& other) const;

private:
    std::array<unsigned char, kBytes> bytes_{};
};

/// Where the key that seals the secrets file comes from: the system keyring, or an owner-only key
/// file bound to the device id.
class KeyProvider
{
public:
    virtual ~KeyProvider() = default;
    /// The key, the same on every start of the same profile on the same device; nothing when none can
    /// be had (then the secrets stay in memory for this run).
    virtual std::optional<SecretKey> Key() = 0;
};

} // namespace Pellucor
