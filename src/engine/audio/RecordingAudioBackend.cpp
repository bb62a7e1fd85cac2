/*
 * Plays nothing, but keeps the state of each voice and a log of every successful Play, which can
 * be queried afterwards. Whether a voice is still playing is worked out on demand from its start
 * time, its clip's length and the current time, so nothing has to be updated as time passes. Ids
 * count up from 1, leaving zero for a refused clip.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace Pellucor {

ClipId RecordingAudioBackend::CreateClip(const std::string& name, const Pcm& pcm)
{
    // The same conditions under which the OpenAL backend refuses a clip before it reaches the
    // device.
    if (pcm.samples.empty() || pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2))
        return 0;
    const ClipId id = nextClip_++;
    clips_[id] = {name, pcm.Seconds()};
    return id;
}

void RecordingAudioBackend::DestroyClip(ClipId clip)
{
    if (clips_.erase(clip) == 0)
        return;
    for (auto& [id, voice] : voices_)
        if (voice.clip == clip) {
            // Needed because a looping voice, or one without a clock, would otherwise count as
            // playing after its clip is gone.
            voice.stopped = true;
            voice.clip = 0;
        }
}

VoiceId RecordingAudioBackend::CreateVoice()
{
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice)
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::FindVoice(VoiceId voice) const
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void RecordingAudioBackend::SetClip(VoiceId voice, ClipId clip)
{
    if (Voice* v = Find(voice))
        v->clip = clips_.count(clip) ? clip : 0;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = Find(voice))
        v->volume = volume;
}

void RecordingAudioBackend::SetLoop(VoiceId voice, bool loop)
{
    if (Voice* v = Find(voice))
        v->loop = loop;
}

void RecordingAudioBackend::SetSpatial(VoiceId voice, bool spatial, float minDistance)
{
    if (Voice* v = Find(voice)) {
        v->spatial = spatial;
        v->minDistance = minDistance;
    }
}

void RecordingAudioBackend::SetPosition(VoiceId voice, const glm::vec3& position)
{
    if (Voice* v = Find(voice))
        v->position = position;
}

void RecordingAudioBackend::Play(VoiceId voice)
{
    Voice* v = Find(voice);
    if (!v || v->clip == 0)
        return;
    v->started = true;
    v->stopped = false;
    v->startedAt = CurrentTime();
    // The entry is a copy of the settings at this moment, including the clip's name, so later
    // changes to the voice or the loss of the clip do not alter it.
    played_.push_back({voice, ClipName(v->clip), v->volume, v->loop, v->spatial, v->minDistance, v->position,
                       v->startedAt});
}

void RecordingAudioBackend::Stop(VoiceId voice)
{
    // Stopping a voice that has not been played leaves no mark.
    if (Voice* v = Find(voice); v && v->started)
        v->stopped = true;
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const
{
    const Voice* v = FindVoice(voice);
    if (!v || !v->started || v->stopped)
        return false;
    // Without a clock no end can be computed, so a started voice plays until it is stopped.
    if (v->loop || !now_)
        return true;
    auto clip = clips_.find(v->clip);
    // A clip of 1.5 seconds started at 10.0 is playing at 11.4 and finished at 11.5.
    return clip != clips_.end() && CurrentTime() < v->startedAt + clip->second.seconds;
}

bool RecordingAudioBackend::Finished(VoiceId voice) const
{
    const Voice* v = FindVoice(voice);
    return v && v->started && !IsPlaying(voice);
}

void RecordingAudioBackend::SetListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&)
{
    listener_ = position;
}

int RecordingAudioBackend::CountPlayed(const std::string& prefix) const
{
    int count = 0;
    for (const auto& p : played_)
        if (p.clip.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

std::vector<VoiceId> RecordingAudioBackend::PlayingVoices() const
{
    std::vector<VoiceId> playing;
    for (const auto& [id, voice] : voices_)
        if (IsPlaying(id))
            playing.push_back(id);
    return playing;
}

std::string RecordingAudioBackend::ClipName(ClipId clip) const
{
    auto it = clips_.find(clip);
    return it == clips_.end() ? std::string() : it->second.name;
}

} // namespace Pellucor
