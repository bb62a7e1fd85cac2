/*
 * Hands out ids from two counters and marks a voice as finished the moment it is played.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace Pellucor {

ClipId SilentAudioBackend::CreateClip(const std::string&, const Pcm& pcm)
{
    if (pcm.samples.empty() || pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2))
        return 0;
    return nextClip_++;
}

VoiceId SilentAudioBackend::CreateVoice()
{
    return nextVoice_++;
}

void SilentAudioBackend::Play(VoiceId voice)
{
    // Ids count up from 1, so this bound drops 0 and ids not handed out yet.
    if (voice != 0 && voice < nextVoice_)
        played_[voice] = true;
}

} // namespace Pellucor
