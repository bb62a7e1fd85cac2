#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace Pellucor {

class LogSink;

/// Sound through OpenAL Soft. When no device opens it logs one warning and goes on silently, so a
/// machine without a sound card still runs the game. Several backends may live in one process (one
/// context each); each call makes its own context current first.
class OpenAlBackend final : public AudioBackend
{
public:
    /// `deviceName` empty: the system's default output.
    explicit OpenAlBackend(LogSink& log, const std::string& deviceName = {});
    ~OpenAlBackend() override;

    /// A device and context are open: sound is heard.
    bool HasDevice() const;

    ClipId CreateClip(const std::string& name, const Pcm& pcm) override;
    void DestroyClip(ClipId clip) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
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

private:
    struct Device;
    std::unique_ptr<Device> device_;         ///< null when no device opened
    std::unique_ptr<AudioBackend> fallback_; ///< the silent stand-in then
};

} // namespace Pellucor
