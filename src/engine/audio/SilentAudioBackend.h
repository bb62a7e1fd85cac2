/*
 * Stands in for real audio output while keeping the ids and finished marks that callers rely on.
 * Playing or stopping a voice enters its id in one map, Finished looks the id up there, and
 * destroying the voice removes it.
 */
#pragma once

#include "engine/audio/AudioBackend.h"

#include <unordered_map>

namespace Pellucor {

/// Plays nothing, accepts everything: a played voice is finished at once.
class SilentAudioBackend final : public AudioBackend
{
public:
    ClipId CreateClip(const std::string& name, const Pcm& pcm) override;
    void DestroyClip(ClipId) override {}
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override { played_.erase(voice); }
    void SetClip(VoiceId, ClipId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    void SetSpatial(VoiceId, bool, float) override {}
    void SetPosition(VoiceId, const glm::vec3&) override {}
    void Play(VoiceId voice) override;
    // Stopping leaves the same mark as playing, so a voice stopped before it ever played also
    // reports Finished.
    void Stop(VoiceId voice) override { Play(voice); }
    bool IsPlaying(VoiceId) const override { return false; }
    bool Finished(VoiceId voice) const override { return played_.count(voice) != 0; }
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}

private:
    // Starts at 1 because CreateClip returns 0 for a clip it refuses.
    std::uint32_t nextClip_ = 1;
    std::uint32_t nextVoice_ = 1;
    std::unordered_map<VoiceId, bool> played_;
};

} // namespace Pellucor
