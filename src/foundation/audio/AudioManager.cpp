/*
 * Looks up sounds by name in a table, picks a clip for each match and hands it to an audio source.
 * One-shots share the source on the player's own object, while PlaySound and PlaySoundAtPos build
 * a new object per match, which gets a TimeToLive or, when looping, an entry in playSoundsLoop.
 * Music has a separate source that PlayBGM creates when there is none. The effects mute is tested
 * before the lookup, so a muted call gives no warning for an unknown name.
 */
#include "foundation/audio/AudioManager.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/effects/TimeToLive.h"
#include "foundation/logging/CustomDebug.h"

#include <algorithm>

namespace Pellucor {

void AudioManager::Start()
{
    App& app = GetApp();
    // Returning before the registration below means a server build never publishes this player as
    // the App's singleton.
    if (app.IsDedicatedServerBuild()) {
        Object().Destroy();
        return;
    }
    app.Scenes().DontDestroyOnLoad(Object());
    app.Singletons().Set<AudioManager>(this);
    // Called for its side effect: `source` is set before the first one-shot asks for it.
    SharedSource();
    if (const Prefs* prefs = app.Service<Prefs>()) {
        // Only a stored 1 mutes; any other integer leaves the sound on.
        musicMute = prefs->GetInt(SettingsKeys::kMusicMute) == 1;
        soundMute = prefs->GetInt(SettingsKeys::kSoundMute) == 1;
    }
}

void AudioManager::OnDestroy()
{
    // The removal names this instance because a player can be destroyed without having registered,
    // as on the dedicated server.
    GetApp().Singletons().ClearIf<AudioManager>(this);
}

// Music cannot be reached through here: any type other than UI gives the effects table, and
// PlayBGM reads `bgm` itself.
std::vector<AudioItem>& AudioManager::Table(TypeAudio type)
{
    return type == TypeAudio::UI ? ui : sfx;
}

// Tries the cached handle, then a source already on the object, then adds one. A source that has
// gone empties the handle, so the next call finds or makes a replacement.
AudioSource& AudioManager::SharedSource()
{
    if (AudioSource* existing = source.Get())
        return *existing;
    AudioSource* own = Object().GetComponent<AudioSource>();
    if (!own)
        own = &Object().AddComponent<AudioSource>();
    source = GuardOf(own);
    return *own;
}

std::shared_ptr<const AudioClip> AudioManager::PickClip(const AudioItem& item)
{
    if (item.clip.empty())
        return nullptr;
    // Relies on an exclusive upper bound: three clips give Range(0, 3), which must yield 0, 1 or
    // 2.
    return item.clip[static_cast<std::size_t>(GetApp().Rng().Range(0, static_cast<int>(item.clip.size())))];
}

void AudioManager::WarnMissing(const char* what, const std::string& name)
{
    CustomDebug::LogWarning(GetApp(), std::string(what) + name);
}

// Compares the live pointers so that a source is listed once; a duplicate would be stopped and
// restarted twice by SetSoundMute.
void AudioManager::KeepLoop(AudioSource& loopSource)
{
    const auto known = std::find_if(playSoundsLoop.begin(), playSoundsLoop.end(),
                                    [&](const Handle<AudioSource>& h) { return h.Get() == &loopSource; });
    if (known == playSoundsLoop.end())
        playSoundsLoop.push_back(GuardOf(&loopSource));
}

void AudioManager::PlayOneSound(TypeAudio type, const std::string& name)
{
    if (soundMute)
        return;
    bool found = false;
    for (AudioItem& item : Table(type)) {
        if (item.name != name)
            continue;
        // Set before the clip is checked, so the warning is kept for unknown names and a clip that
        // failed to load stays silent.
        found = true;
        auto clip = PickClip(item);
        if (!clip)
            continue;
        // The shared source's volume scales its one-shots while they play, so it is set first.
        AudioSource& shared = SharedSource();
        shared.SetVolume(soundVolume * item.volume);
        shared.SetLoop(false);
        shared.PlayOneShot(clip);
    }
    if (!found)
        WarnMissing("no sound found with name: ", name);
}

void AudioManager::PlaySound(TypeAudio type, const std::string& name)
{
    if (soundMute)
        return;
    bool found = false;
    for (AudioItem& item : Table(type)) {
        if (item.name != name)
            continue;
        found = true;
        auto clip = PickClip(item);
        // An entry without a playable clip ends the whole call quietly, before any source is made.
        if (!clip)
            return;
        SceneObject& holder = Object().AddChild(name);
        auto& player = holder.AddComponent<AudioSource>();
        player.SetClip(clip);
        // soundVolume is read once per source, so changing it later does not reach a sound that is
        // already playing.
        player.SetVolume(item.volume * soundVolume);
        player.SetLoop(item.loop);
        player.Play();
        // A loop has no end to time, so it is registered for the mute instead of getting a
        // lifetime.
        if (item.loop)
            KeepLoop(player);
        else
            holder.AddComponent<TimeToLive>().LifeTime = static_cast<float>(clip->Length());
    }
    if (!found)
        WarnMissing("no sound found with name: ", name);
}

void AudioManager::PlaySoundAtPos(TypeAudio type, const std::string& name, const glm::vec3& position,
                                  SceneObject* parent, float loudness)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (soundMute || !(loudness > 0.0f))
        return;
    loudness = std::min(loudness, 1.0f);
    App& app = GetApp();
    const double now = app.Time().time;
    bool found = false;
    for (AudioItem& item : Table(type)) {
        if (item.name != name)
            continue;
        found = true;
        // With an interval of 0.035 and a last play at 10.00, a call at 10.02 is dropped and one
        // at 10.04 plays.
        if (item.lastTimePlayed && now - *item.lastTimePlayed < item.MinTimeBetweenCall)
            return;
        item.lastTimePlayed = now;
        auto clip = PickClip(item);
        if (!clip)
            continue;
        SceneObject* holder = nullptr;
        if (parent) {
            holder = &parent->AddChild(name);
        } else {
            Scene* scene = app.Scenes().Active();
            holder = &(scene ? *scene : app.Scenes().Persistent()).AddObject(name);
        }
        // Set after parenting, because the position is in world space, and before Play, so that
        // the sound starts in the right place.
        holder->SetPosition(position);
        auto& player = holder->AddComponent<AudioSource>();
        player.SetClip(clip);
        player.SetSpatial(true, kPositionalMinDistance);
        // An entry at 0.9 with soundVolume 1 and loudness 0.5 plays at 0.45.
        player.SetVolume(item.volume * soundVolume * loudness);
        player.SetLoop(item.loop);
        player.Play();
        if (item.loop)
            KeepLoop(player);
        else
            holder->AddComponent<TimeToLive>().LifeTime = static_cast<float>(clip->Length());
    }
    if (!found)
        WarnMissing("no sound found with name: ", name);
}

void AudioManager::PlayBGM(const std::string& name)
{
    App& app = GetApp();
    // The music object belongs to a scene; once it is gone the handle is empty and the next call
    // builds another.
    if (!musicAudio) {
        Scene* scene = app.Scenes().Active();
        SceneObject& music = (scene ? *scene : app.Scenes().Persistent()).AddObject("Music");
        musicAudio = GuardOf(&music.AddComponent<AudioSource>());
    }
    AudioSource& music = *musicAudio.Get();
    bool found = false;
    for (const AudioItem& item : bgm) {
        if (item.name != name)
            continue;
        found = true;
        // Music uses the first clip, without a random pick. If it is missing, the source keeps
        // what it had.
        if (item.clip.empty() || !item.clip.front())
            continue;
        music.SetClip(item.clip.front());
        music.SetLoop(true);
        music.SetVolume(bgmVolume * item.volume);
        // The clip, loop and volume are set even while muted, so that SetBGMMute(false) can start
        // this track with a plain Play.
        if (!musicMute)
            music.Play();
    }
    if (!found)
        WarnMissing("no BGM found with name: ", name);
}

void AudioManager::SetBGMMute(bool mute)
{
    musicMute = mute;
    SetBGMStop(mute);
}

void AudioManager::SetBGMStop(bool stop)
{
    AudioSource* music = musicAudio.Get();
    // Before the first PlayBGM there is no source to act on; SetBGMMute has still stored its flag,
    // which PlayBGM reads.
    if (!music)
        return;
    if (stop)
        music->Stop();
    else
        music->Play();
}

void AudioManager::SetSoundMute(bool mute)
{
    soundMute = mute;
    // Dead handles must go first, since the loop below dereferences each one unchecked.
    std::erase_if(playSoundsLoop, [](const Handle<AudioSource>& h) { return !h; });
    for (const auto& loopSource : playSoundsLoop) {
        if (mute)
            loopSource->Stop();
        else
            loopSource->Play();
    }
}

// Only forgets the source, without stopping it; handles that have died are dropped in the same
// pass.
void AudioManager::RemoveSoundLoop(AudioSource* loopSource)
{
    std::erase_if(playSoundsLoop, [&](const Handle<AudioSource>& h) { return !h || h.Get() == loopSource; });
}

void AudioManager::DestroyObj()
{
    Object().Destroy();
}

} // namespace Pellucor
