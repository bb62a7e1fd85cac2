#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

#include <memory>
#include <string>

namespace Pellucor {

class LogSink;

/// The game's clips as packed into the program (the build generates them as WAV files).
class PackedSound
{
public:
    /// The resource path of the clip called `name`.
    static std::string Path(const std::string& name);
    /// Whether the program carries a clip of that name.
    static bool Exists(const std::string& name);
    /// Reads and decodes the clip; an error says what is missing or wrong.
    static WavFile::Decoded Read(const std::string& name);
    /// Reads the clip and loads it into `backend`; null, with a warning in `log`, when that fails.
    static std::shared_ptr<AudioClip> Load(AudioBackend& backend, const std::string& name, LogSink& log);
};

} // namespace Pellucor
