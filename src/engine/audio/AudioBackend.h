#pragma once

#include "engine/audio/Pcm.h"
#include "engine/runtime/App.h"
#include "engine/runtime/Handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Pellucor {

/// A clip loaded into a backend. Zero names none.
using ClipId = std::uint32_t;
/// One playing channel of a backend (a source): it plays one clip at a time. Zero names none.
using VoiceId = std::uint32_t;

/// Where sound goes: the speaker, a file, a test's record, or nowhere. An App has at most one,
/// installed as its `AudioBackend` service; without one every sound call does nothing.
/// Every call accepts ids it does not know (zero, destroyed, from a failed create) and ignores them.
/// Positions are world metres; volumes are linear gains, 1 = as recorded.
class AudioBackend : public AppService
{
public:
    ~AudioBackend() override { life_->alive = false; }

    /// Copies `pcm` into the backend. Zero when it cannot hold it (empty, bad rate or channels).
    virtual ClipId CreateClip(const std::string& name, const Pcm& pcm) = 0;
    /// Stops every voice still playing the clip, then frees it.
    virtual void DestroyClip(ClipId clip) = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Takes effect at the next Play.
    virtual void SetClip(VoiceId voice, ClipId clip) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Not spatial: heard as is, from nowhere in particular. Spatial: heard from its position, at full
    /// volume within `minDistance` metres of the listener and falling as minDistance / distance beyond.
    virtual void SetSpatial(VoiceId voice, bool spatial, float minDistance) = 0;
    virtual void SetPosition(VoiceId voice, const glm::vec3& position) = 0;
    /// Plays the voice's clip from its start (again, if it was playing).
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Was played and has since reached its end or been stopped. A looping voice finishes only by Stop.
    virtual bool Finished(VoiceId voice) const = 0;

    /// The ear: its position and which way it faces.
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;

    /// The backend installed in `app`, or null (the dedicated server, most tests).
    static AudioBackend* Of(const App& app) { return app.Service<AudioBackend>(); }
    /// Installs `backend` as the App's sound output.
    static AudioBackend& Install(App& app, std::unique_ptr<AudioBackend> backend)
    {
        return app.AddService<AudioBackend>(std::move(backend));
    }

    /// A handle that goes dead with the backend, for clips that might outlive it.
    Handle<AudioBackend> Guard() { return Handle<AudioBackend>(this, life_); }

private:
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

} // namespace Pellucor
