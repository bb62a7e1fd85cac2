#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace Pellucor {

/// A sound loaded into a backend, shared by everything that plays it; freed with its last owner.
class AudioClip
{
public:
    /// Loads `pcm` into `backend`; null when the backend refuses it.
    static std::shared_ptr<AudioClip> Create(AudioBackend& backend, std::string name, const Pcm& pcm);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    /// Seconds.
    double Length() const { return length_; }
    int Channels() const { return channels_; }
    ClipId Id() const { return id_; }
    /// Whether the clip lives in `backend` (a clip is only ever played by the backend that holds it).
    bool BelongsTo(const AudioBackend& backend) const { return backend_.Get() == &backend; }

private:
    AudioClip(Handle<AudioBackend> backend, std::string name, ClipId id, double length, int channels);

    Handle<AudioBackend> backend_;
    std::string name_;
    ClipId id_ = 0;
    double length_ = 0;
    int channels_ = 1;
};

} // namespace Pellucor
