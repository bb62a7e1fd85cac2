#include "foundation/audio/RankupSound.h"

#include "foundation/audio/GlobalAudio.h"

namespace Pellucor {

void RankupSound::RankupTransSound()
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "RankupTrans");
}

} // namespace Pellucor
