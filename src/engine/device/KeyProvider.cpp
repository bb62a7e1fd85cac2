#include "engine/device/KeyProvider.h"

#include <sodium.h>

namespace Pellucor {

SecretKey::~SecretKey()
{
    sodium_memzero(bytes_.data(), bytes_.size());
}

bool SecretKey::operator==(const SecretKey& other) const
{
    return sodium_memcmp(bytes_.data(), other.bytes_.data(), kBytes) == 0;
}

} // namespace Pellucor
