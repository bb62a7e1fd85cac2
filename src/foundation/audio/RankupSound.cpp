/*
 * Publishes a button to the UI root under a fixed name and turns its clicks into a one-shot UI
 * sound.
 */
#include "foundation/audio/RankupSound.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"

namespace Pellucor {

void RankupSound::Awake()
{
    QObject::connect(&play, &UiButton::clicked, [this] { RankupTransSound(); });
    if (auto* ui = GetApp().Service<UiRoot>())
        publication_ = ui->Publish("rankupTransSound", play);
}

void RankupSound::OnDestroy()
{
    // Gives up the publication while the button it refers to still exists.
    publication_ = {};
}

void RankupSound::RankupTransSound()
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "RankupTrans");
}

} // namespace Pellucor
