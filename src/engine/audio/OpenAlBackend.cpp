/*
 * Maps the engine's clip and voice ids to OpenAL buffers and sources, all held in one Device. The
 * constructor leaves exactly one of device_ and fallback_ set, so each sound call first checks
 * device_ and otherwise passes the call on to the silent backend. With a device, a call looks up
 * its id, makes this backend's context current and only then touches OpenAL. Ids count up from 1
 * and are handed out only after OpenAL has accepted the object, so zero can mean failure.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/runtime/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>

namespace Pellucor {

namespace {
/// Beyond this a spatial voice grows no quieter, in metres.
constexpr float kMaxDistance = 500.0f;
} // namespace

// Everything that exists only while a device is open. The maps own the OpenAL names in them, which
// are deleted explicitly, as erasing an entry does not free them.
struct OpenAlBackend::Device
{
    struct Voice
    {
        ALuint source = 0;
        // Zero when no clip is attached. DestroyClip searches this field to find the sources that
        // still hold a buffer.
        ClipId clip = 0;
        // Set by the first successful Play and never cleared, so Finished can tell a voice that
        // has ended from one that has not yet played.
        bool started = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<ClipId, ALuint> buffers;
    std::unordered_map<VoiceId, Voice> voices;
    std::uint32_t nextClip = 1;
    std::uint32_t nextVoice = 1;

    void Use() const
    {
        // The current context is shared by the whole process, so another backend may have changed
        // it since the last call. The comparison avoids a needless switch.
        if (alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }
    Voice* Find(VoiceId id)
    {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }
    const Voice* Find(VoiceId id) const
    {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }
    ALint State(const Voice& voice) const
    {
        Use();
        // If the query fails, this value stays and the voice counts as neither playing nor
        // stopped.
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        return state;
    }
};

OpenAlBackend::OpenAlBackend(LogSink& log, const std::string& deviceName)
{
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // Three steps can fail: opening the device, creating the context and making it current. Each
    // leaves a different amount to undo, hence the separate checks, with the context destroyed
    // before its device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
        log.Warning("[Audio] no sound device could be opened" +
                    (deviceName.empty() ? std::string() : " ('" + deviceName + "')") +
                    "; the game runs silent");
        fallback_ = std::make_unique<SilentAudioBackend>();
        return;
    }
    device_ = std::make_unique<Device>();
    device_->device = device;
    device_->context = context;
    // Gain is reference / (reference + rolloff * (distance - reference)), with the distance
    // clamped between the reference and maximum distances. With a rolloff of 1 and a reference of
    // 2 m, a source 8 m away gets 2 / (2 + 6) = 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlBackend::~OpenAlBackend()
{
    // Without a device nothing was opened here, and fallback_ cleans up after itself.
    if (!device_)
        return;
    device_->Use();
    // Sources are deleted before buffers, because a buffer still attached to a source cannot be
    // deleted.
    for (auto& [id, voice] : device_->voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [id, buffer] : device_->buffers)
        alDeleteBuffers(1, &buffer);
    // The context must not be current when it is destroyed, and the device can be closed only
    // after its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
}

bool OpenAlBackend::HasDevice() const
{
    return device_ != nullptr;
}

ClipId OpenAlBackend::CreateClip(const std::string& name, const Pcm& pcm)
{
    if (!device_)
        return fallback_->CreateClip(name, pcm);
    if (pcm.samples.empty() || pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2))
        return 0;
    device_->Use();
    // OpenAL holds an error until it is read, so an old one is cleared here; otherwise it would be
    // taken for a failure of the call below.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // OpenAL copies the samples, so `pcm` need not outlive this call. The size is in bytes: 1000
    // samples are passed as 2000.
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        // The buffer name exists even though filling it failed, and no map entry would ever free
        // it.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    const ClipId id = device_->nextClip++;
    device_->buffers[id] = buffer;
    return id;
}

void OpenAlBackend::DestroyClip(ClipId clip)
{
    if (!device_)
        return fallback_->DestroyClip(clip);
    auto it = device_->buffers.find(clip);
    if (it == device_->buffers.end())
        return;
    device_->Use();
    // A buffer still attached to a source cannot be deleted.
    for (auto& [id, voice] : device_->voices)
        if (voice.clip == clip) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            // The voice itself stays valid, but Play ignores it until SetClip gives it another
            // clip.
            voice.clip = 0;
        }
    alDeleteBuffers(1, &it->second);
    device_->buffers.erase(it);
}

VoiceId OpenAlBackend::CreateVoice()
{
    if (!device_)
        return fallback_->CreateVoice();
    device_->Use();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0; // every source of the device is in use: this sound is skipped
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    const VoiceId id = device_->nextVoice++;
    device_->voices[id] = {source, 0, false};
    // Has to follow the insertion above, since SetSpatial finds the voice by its id. It starts
    // each voice as non-spatial.
    SetSpatial(id, false, 1.0f);
    return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice)
{
    if (!device_)
        return fallback_->DestroyVoice(voice);
    auto it = device_->voices.find(voice);
    if (it == device_->voices.end())
        return;
    device_->Use();
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    device_->voices.erase(it);
}

void OpenAlBackend::SetClip(VoiceId voice, ClipId clip)
{
    if (!device_)
        return fallback_->SetClip(voice, clip);
    Device::Voice* v = device_->Find(voice);
    if (!v)
        return;
    auto buffer = device_->buffers.find(clip);
    device_->Use();
    // A playing source refuses a new buffer.
    alSourceStop(v->source);
    // An unknown clip detaches the old buffer instead of leaving it in place, so the voice cannot
    // go on playing the previous sound.
    alSourcei(v->source, AL_BUFFER,
              buffer == device_->buffers.end() ? 0 : static_cast<ALint>(buffer->second));
    v->clip = buffer == device_->buffers.end() ? 0 : clip;
}

void OpenAlBackend::SetVolume(VoiceId voice, float volume)
{
    if (!device_)
        return fallback_->SetVolume(voice, volume);
    if (Device::Voice* v = device_->Find(voice)) {
        device_->Use();
        // OpenAL rejects a negative gain and would keep the old one, so it is turned into silence.
        alSourcef(v->source, AL_GAIN, volume < 0 ? 0.0f : volume);
    }
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop)
{
    if (!device_)
        return fallback_->SetLoop(voice, loop);
    if (Device::Voice* v = device_->Find(voice)) {
        device_->Use();
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlBackend::SetSpatial(VoiceId voice, bool spatial, float minDistance)
{
    if (!device_)
        return fallback_->SetSpatial(voice, spatial, minDistance);
    Device::Voice* v = device_->Find(voice);
    if (!v)
        return;
    device_->Use();
    if (spatial) {
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(v->source, AL_REFERENCE_DISTANCE, minDistance);
        alSourcef(v->source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Relative to the listener, at the listener, with no fall-off: heard as is.
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(v->source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void OpenAlBackend::SetPosition(VoiceId voice, const glm::vec3& position)
{
    if (!device_)
        return fallback_->SetPosition(voice, position);
    Device::Voice* v = device_->Find(voice);
    if (!v)
        return;
    device_->Use();
    ALint relative = AL_FALSE;
    alGetSourcei(v->source, AL_SOURCE_RELATIVE, &relative);
    // For a non-spatial voice the position is an offset from the listener and must stay at zero,
    // so the new position is dropped.
    if (relative == AL_FALSE)
        alSource3f(v->source, AL_POSITION, position.x, position.y, position.z);
}

void OpenAlBackend::Play(VoiceId voice)
{
    if (!device_)
        return fallback_->Play(voice);
    Device::Voice* v = device_->Find(voice);
    if (!v || v->clip == 0)
        return;
    device_->Use();
    // Rewinding returns the source to its initial state whatever it was doing, so the clip starts
    // from its first sample.
    alSourceRewind(v->source);
    alSourcePlay(v->source);
    v->started = true;
}

void OpenAlBackend::Stop(VoiceId voice)
{
    if (!device_)
        return fallback_->Stop(voice);
    if (Device::Voice* v = device_->Find(voice)) {
        device_->Use();
        alSourceStop(v->source);
    }
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const
{
    if (!device_)
        return fallback_->IsPlaying(voice);
    const Device::Voice* v = device_->Find(voice);
    return v && device_->State(*v) == AL_PLAYING;
}

bool OpenAlBackend::Finished(VoiceId voice) const
{
    if (!device_)
        return fallback_->Finished(voice);
    const Device::Voice* v = device_->Find(voice);
    // The state is AL_STOPPED both when a clip runs out and after Stop. A looping source does not
    // run out, so it finishes only when stopped.
    return v && v->started && device_->State(*v) == AL_STOPPED;
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    if (!device_)
        return fallback_->SetListener(position, forward, up);
    device_->Use();
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    // OpenAL expects one array of six floats, forward first and then up.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace Pellucor
