#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"
#include "foundation/audio/AudioItem.h"
#include "foundation/audio/TypeAudio.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Pellucor {

/// The sound player: one per client App, on the boot scene's object, kept across scene loads.
/// Plays named sounds from its three tables (music, UI, effects) and holds the mute flags.
/// On the dedicated server it removes itself at start, so nothing there ever plays. The mute flags
/// are read from the App's `Prefs` when it starts (not muted when the App has none).
class AudioManager : public Component
{
public:
    /// The shared source on the sound player's object: one-shot UI and effect sounds.
    Handle<AudioSource> source;
    /// The music source, made on demand in the scene that is current.
    Handle<AudioSource> musicAudio;
    std::vector<AudioItem> bgm;
    std::vector<AudioItem> ui;
    std::vector<AudioItem> sfx;
    float bgmVolume = 1.0f;
    float soundVolume = 1.0f;
    bool musicMute = false;
    bool soundMute = false;
    /// Looping effect sources, stopped and restarted by the effects mute.
    std::vector<Handle<AudioSource>> playSoundsLoop;

    /// Plays every entry of that name once on the shared source.
    void PlayOneSound(TypeAudio type, const std::string& name);
    /// Plays every entry of that name on a new source of its own, removed when the clip ends.
    void PlaySound(TypeAudio type, const std::string& name);
    /// Plays every entry of that name from a new object at `position` (world), under `parent` (null:
    /// the root of the current scene), heard in space. `loudness` (0..1) scales the volume further:
    /// a soft contact is quieter than a hard one. Nothing plays at a loudness of 0.
    void PlaySoundAtPos(TypeAudio type, const std::string& name, const glm::vec3& position,
                        SceneObject* parent, float loudness = 1.0f);
    /// Starts the named background music, looping, unless music is muted.
    void PlayBGM(const std::string& name);
    void SetBGMMute(bool mute);
    /// Stops or starts the music without touching the music mute.
    void SetBGMStop(bool stop);
    /// Mutes effects; stops the looping effect sources, and unmuting starts them again.
    void SetSoundMute(bool mute);
    void RemoveSoundLoop(AudioSource* loopSource);
    /// Destroys the sound player's object.
    void DestroyObj();

    /// Minimum distance of a positional sound: within it the sound is heard at full volume (metres).
    static constexpr float kPositionalMinDistance = 4.0f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<AudioItem>& Table(TypeAudio type);
    AudioSource& SharedSource();
    /// A clip of `item` chosen at random; null when it has none or the chosen one failed to load.
    std::shared_ptr<const AudioClip> PickClip(const AudioItem& item);
    void KeepLoop(AudioSource& loopSource);
    void WarnMissing(const char* what, const std::string& name);
};

} // namespace Pellucor
