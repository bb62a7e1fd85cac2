/*
 * Ties a backend's clip id to a shared object, so that the clip is freed exactly when its last
 * owner lets go.
 */
#include "engine/audio/AudioClip.h"

namespace Pellucor {

std::shared_ptr<AudioClip> AudioClip::Create(AudioBackend& backend, std::string name, const Pcm& pcm)
{
    const ClipId id = backend.CreateClip(name, pcm);
    if (id == 0)
        return nullptr;
    return std::shared_ptr<AudioClip>(
        new AudioClip(backend.Guard(), std::move(name), id, pcm.Seconds(), pcm.channels));
}

AudioClip::AudioClip(Handle<AudioBackend> backend, std::string name, ClipId id, double length, int channels)
    : backend_(std::move(backend)), name_(std::move(name)), id_(id), length_(length), channels_(channels)
{}

AudioClip::~AudioClip()
{
    // The handle yields null once the backend is gone, and then there is nothing left to free.
    if (AudioBackend* backend = backend_.Get())
        backend->DestroyClip(id_);
}

} // namespace Pellucor
