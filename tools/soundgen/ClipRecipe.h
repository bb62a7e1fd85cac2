#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace Pellucor::SoundGen {

/// How to make one clip.
struct ClipRecipe
{
    std::string name;
    std::function<Buffer()> make;
};

/// The interface sounds and the sounds of the table.
std::vector<ClipRecipe> EffectClips();
/// The background music loops.
std::vector<ClipRecipe> MusicClips();

} // namespace Pellucor::SoundGen
