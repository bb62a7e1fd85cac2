#pragma once

#include <cstdint>

namespace Pellucor {

/// Which table a sound is looked up in.
enum class TypeAudio : std::int32_t
{
    UI = 0,
    SFX = 1,
};

} // namespace Pellucor
