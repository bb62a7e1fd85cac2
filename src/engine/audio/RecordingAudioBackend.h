#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Pellucor {

/// Remembers what was played instead of playing it (tests). Given a clock, a voice that does not
/// loop finishes when its clip's length has passed; without one it plays until stopped.
class RecordingAudioBackend final : public AudioBackend
{
public:
    /// Seconds, from whatever clock the test drives (an App's real time, usually).
    using Now = std::function<double()>;

    /// One call of Play, with the voice's settings at that moment.
    struct Played
    {
        VoiceId voice = 0;
        std::string clip; ///< the name the clip was created with
        float volume = 1;
        bool loop = false;
        bool spatial = false;
        float minDistance = 1;
        glm::vec3 position{0.0f};
        double at = 0; ///< the clock's time, 0 without a clock
    };

    struct Voice
    {
        ClipId clip = 0;
        float volume = 1;
        bool loop = false;
        bool spatial = false;
        float minDistance = 1;
        glm::vec3 position{0.0f};
        bool started = false;
        bool stopped = false;
        double startedAt = 0;
    };

    explicit RecordingAudioBackend(Now now = {}) : now_(std::move(now)) {}

    ClipId CreateClip(const std::string& name, const Pcm& pcm) override;
    void DestroyClip(ClipId clip) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override { voices_.erase(voice); }
    void SetClip(VoiceId voice, ClipId clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetSpatial(VoiceId voice, bool spatial, float minDistance) override;
    void SetPosition(VoiceId voice, const glm::vec3& position) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool Finished(VoiceId voice) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;

    const std::vector<Played>& History() const { return played_; }
    void ClearHistory() { played_.clear(); }
    /// How many plays of clips whose name starts with `prefix` were recorded.
    int CountPlayed(const std::string& prefix) const;
    /// A voice's current settings, or null when it does not exist.
    const Voice* FindVoice(VoiceId voice) const;
    /// Voices that are playing now.
    std::vector<VoiceId> PlayingVoices() const;
    std::string ClipName(ClipId clip) const;
    std::size_t VoiceCount() const { return voices_.size(); }
    std::size_t ClipCount() const { return clips_.size(); }
    const glm::vec3& ListenerPosition() const { return listener_; }

private:
    struct Clip
    {
        std::string name;
        double seconds = 0;
    };
    Voice* Find(VoiceId voice);
    double CurrentTime() const { return now_ ? now_() : 0.0; }

    Now now_;
    std::map<ClipId, Clip> clips_;
    std::map<VoiceId, Voice> voices_;
    std::vector<Played> played_;
    glm::vec3 listener_{0.0f};
    std::uint32_t nextClip_ = 1;
    std::uint32_t nextVoice_ = 1;
};

} // namespace Pellucor
