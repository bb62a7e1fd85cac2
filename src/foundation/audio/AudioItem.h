#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

/// One named entry of a sound table. Several entries may share a name; each of them plays.
struct AudioItem
{
    std::string name;
    /// Multiplied with the table's volume.
    float volume = 1.0f;
    /// Seconds of game time: positional plays of this entry closer together than this are skipped.
    float MinTimeBetweenCall = 0.0f;
    bool loop = false;
    /// One is chosen at random for each play; a null entry is a clip that failed to load.
    std::vector<std::shared_ptr<const AudioClip>> clip;
    /// Game time of the last positional play; none before the first, so the first is never skipped.
    std::optional<double> lastTimePlayed;
};

} // namespace Pellucor
