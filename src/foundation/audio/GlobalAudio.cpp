/*
 * Forwards sound requests to the AudioManager registered as the App's singleton. The player is
 * looked up again on every call, so nothing here holds a pointer that could outlive it. All state,
 * including the mute flags, stays in the player.
 */
#include "foundation/audio/GlobalAudio.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/AudioManager.h"

namespace Pellucor {

AudioManager* GlobalAudio::audioManager(App& app)
{
    return app.Singletons().Get<AudioManager>();
}

void GlobalAudio::PlayOneSound(App& app, TypeAudio type, const std::string& name)
{
    // An empty name is dropped here; passed on, it would be looked up in the table and could end
    // in a missing-sound warning.
    if (AudioManager* player = audioManager(app); player && !name.empty())
        player->PlayOneSound(type, name);
}

void GlobalAudio::PlaySound(App& app, TypeAudio type, const std::string& name)
{
    if (AudioManager* player = audioManager(app); player && !name.empty())
        player->PlaySound(type, name);
}

void GlobalAudio::PlaySoundAtPos(App& app, TypeAudio type, const std::string& name, const glm::vec3& position,
                                 float loudness)
{
    AudioManager* player = audioManager(app);
    if (!player || name.empty())
        return;
    // Climbs to the topmost ancestor, which is the player's own object when it has no parent.
    // Passing null instead would put the sound in the active scene.
    SceneObject* root = &player->Object();
    while (root->Parent())
        root = root->Parent();
    player->PlaySoundAtPos(type, name, position, root, loudness);
}

void GlobalAudio::PlaySoundAtPos(App& app, TypeAudio type, const std::string& name, const glm::vec3& position,
                                 SceneObject& parent, float loudness)
{
    if (AudioManager* player = audioManager(app); player && !name.empty())
        player->PlaySoundAtPos(type, name, position, &parent, loudness);
}

void GlobalAudio::PlayBGM(App& app, const std::string& name)
{
    if (AudioManager* player = audioManager(app); player && !name.empty())
        player->PlayBGM(name);
}

void GlobalAudio::SetBGMMute(App& app, bool mute)
{
    // Without a player the request is lost, not remembered for one that registers later.
    if (AudioManager* player = audioManager(app))
        player->SetBGMMute(mute);
}

void GlobalAudio::SetBGMStop(App& app, bool stop)
{
    if (AudioManager* player = audioManager(app))
        player->SetBGMStop(stop);
}

void GlobalAudio::SetSoundMute(App& app, bool mute)
{
    if (AudioManager* player = audioManager(app))
        player->SetSoundMute(mute);
}

bool GlobalAudio::IsMusicMute(App& app)
{
    AudioManager* player = audioManager(app);
    // The null test comes first, so the flag is read only from an existing player.
    return player && player->musicMute;
}

bool GlobalAudio::IsSoundMute(App& app)
{
    AudioManager* player = audioManager(app);
    return player && player->soundMute;
}

} // namespace Pellucor
