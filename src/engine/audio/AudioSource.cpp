/*
 * Keeps the source's settings in its own fields and copies them to backend voices, so they can be
 * set before a voice or even a backend exists. The source's own clip uses one voice, created at
 * the first Play and then reused, while each one-shot gets a voice of its own. Update frees the
 * one-shots that have ended, and LateUpdate moves the voices of a spatial source along with its
 * object.
 */
#include "engine/audio/AudioSource.h"

#include "engine/runtime/SceneObject.h"

#include <algorithm>

namespace Pellucor {

AudioSource::~AudioSource()
{
    ReleaseVoices();
}

AudioBackend* AudioSource::Backend() const
{
    return AudioBackend::Of(GetApp());
}

VoiceId AudioSource::EnsureVoice(AudioBackend& backend)
{
    if (voice_ == 0)
        voice_ = backend.CreateVoice();
    return voice_;
}

void AudioSource::ApplyPlacement(AudioBackend& backend, VoiceId voice) const
{
    backend.SetSpatial(voice, spatial_, minDistance_);
    if (spatial_)
        backend.SetPosition(voice, Object().Position());
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // A voice that is already playing is not switched over; the new clip is heard from the next
    // Play. If this drops the last owner of the old clip, the backend stops the voice playing it.
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::max(0.0f, volume);
    if (AudioBackend* backend = Backend()) {
        if (voice_)
            backend->SetVolume(voice_, volume_);
        // Each shot keeps its own scale, so a source at 0.5 with a shot scaled 0.5 plays that shot
        // at 0.25.
        for (const auto& shot : oneShots_)
            backend->SetVolume(shot.voice, volume_ * shot.scale);
    }
}

void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    if (AudioBackend* backend = Backend(); backend && voice_)
        backend->SetLoop(voice_, loop_);
}

void AudioSource::SetSpatial(bool spatial, float minDistance)
{
    spatial_ = spatial;
    // Kept above zero because the fall-off divides this distance by the distance to the listener.
    minDistance_ = std::max(0.001f, minDistance);
    if (AudioBackend* backend = Backend()) {
        if (voice_)
            ApplyPlacement(*backend, voice_);
        for (const auto& shot : oneShots_)
            ApplyPlacement(*backend, shot.voice);
    }
}

void AudioSource::Play()
{
    AudioBackend* backend = Backend();
    if (!backend || !clip_ || !clip_->BelongsTo(*backend))
        return;
    const VoiceId voice = EnsureVoice(*backend);
    // All settings are sent again here, since changes made before the voice existed reached only
    // the fields.
    backend->SetClip(voice, clip_->Id());
    backend->SetVolume(voice, volume_);
    backend->SetLoop(voice, loop_);
    ApplyPlacement(*backend, voice);
    backend->Play(voice);
}

void AudioSource::Stop()
{
    AudioBackend* backend = Backend();
    if (!backend)
        return;
    if (voice_)
        backend->Stop(voice_);
    // One-shots cannot be restarted, so their voices are destroyed, while the source's own voice
    // is kept for the next Play.
    for (const auto& shot : oneShots_)
        backend->DestroyVoice(shot.voice);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const
{
    AudioBackend* backend = Backend();
    return backend && voice_ && backend->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale)
{
    AudioBackend* backend = Backend();
    if (!backend || !clip || !clip->BelongsTo(*backend))
        return;
    const VoiceId voice = backend->CreateVoice();
    // The backend may have no voice to spare; the shot is then dropped without a trace.
    if (voice == 0)
        return;
    const float scale = std::max(0.0f, volumeScale);
    backend->SetClip(voice, clip->Id());
    backend->SetVolume(voice, volume_ * scale);
    backend->SetLoop(voice, false);
    ApplyPlacement(*backend, voice);
    backend->Play(voice);
    oneShots_.push_back({voice, scale, clip});
}

void AudioSource::Update()
{
    AudioBackend* backend = Backend();
    if (!backend)
        return;
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        if (!backend->Finished(shot.voice))
            return false;
        // The voice goes before the entry is erased, because the entry may hold the last reference
        // to the clip.
        backend->DestroyVoice(shot.voice);
        return true;
    });
}

void AudioSource::LateUpdate()
{
    if (!spatial_)
        return;
    AudioBackend* backend = Backend();
    if (!backend)
        return;
    const glm::vec3 position = Object().Position();
    if (voice_)
        backend->SetPosition(voice_, position);
    for (const auto& shot : oneShots_)
        backend->SetPosition(shot.voice, position);
}

// A source whose object is switched off falls silent, as it would in any engine.
void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    ReleaseVoices();
}

void AudioSource::ReleaseVoices()
{
    if (AudioBackend* backend = Backend()) {
        for (const auto& shot : oneShots_)
            backend->DestroyVoice(shot.voice);
        if (voice_)
            backend->DestroyVoice(voice_);
    }
    oneShots_.clear();
    // Zeroing the id makes a second call harmless, as when OnDestroy is followed by the
    // destructor.
    voice_ = 0;
}

} // namespace Pellucor
