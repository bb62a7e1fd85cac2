#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Component.h"

#include <memory>
#include <vector>

namespace Pellucor {

/// Plays clips from its object: one clip of its own (Play/Stop) and any number of overlapping
/// one-shots. A spatial source is heard from its object's position, which it follows every frame.
/// Without an audio backend in the App it stays silent and reports nothing playing.
class AudioSource : public Component
{
public:
    AudioSource() = default;
    /// Frees its voices even when the object never came to life.
    ~AudioSource() override;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// Also scales the one-shots that are still playing.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    /// Spatial: heard from the object's position, at full volume within `minDistance` metres.
    void SetSpatial(bool spatial, float minDistance = 1.0f);
    bool Spatial() const { return spatial_; }
    float MinDistance() const { return minDistance_; }

    /// Plays the source's clip from its start.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// The source's own clip is playing.
    bool IsPlaying() const;
    /// Plays `clip` once over whatever is playing, at the source's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    std::size_t OneShotsPlaying() const { return oneShots_.size(); }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot
    {
        VoiceId voice = 0;
        float scale = 1;
        std::shared_ptr<const AudioClip> clip; ///< kept until its voice is done with it
    };
    AudioBackend* Backend() const;
    VoiceId EnsureVoice(AudioBackend& backend);
    void ApplyPlacement(AudioBackend& backend, VoiceId voice) const;
    void ReleaseVoices();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool spatial_ = false;
    float minDistance_ = 1;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace Pellucor
