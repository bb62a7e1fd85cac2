#pragma once

#include "foundation/audio/TypeAudio.h"

#include <glm/vec3.hpp>

#include <string>

namespace Pellucor {

class App;
class AudioManager;
class SceneObject;

/// How the game plays sound: by name, through the App's sound player. Every call does nothing
/// when the App has no live sound player (the dedicated server), and the play calls also do
/// nothing for an empty name.
class GlobalAudio
{
public:
    /// The App's live sound player, or null.
    static AudioManager* audioManager(App& app);

    static void PlayOneSound(App& app, TypeAudio type, const std::string& name);
    static void PlaySound(App& app, TypeAudio type, const std::string& name);
    /// Under the sound player's root object. `loudness` 0..1 (contact sounds pass the impact's strength).
    static void PlaySoundAtPos(App& app, TypeAudio type, const std::string& name, const glm::vec3& position,
                               float loudness = 1.0f);
    /// Under `parent`, so that the sound follows it.
    static void PlaySoundAtPos(App& app, TypeAudio type, const std::string& name, const glm::vec3& position,
                               SceneObject& parent, float loudness = 1.0f);
    static void PlayBGM(App& app, const std::string& name);
    static void SetBGMMute(App& app, bool mute);
    static void SetBGMStop(App& app, bool stop);
    static void SetSoundMute(App& app, bool mute);
    /// The player's flags; false without a sound player.
    static bool IsMusicMute(App& app);
    static bool IsSoundMute(App& app);
};

} // namespace Pellucor
