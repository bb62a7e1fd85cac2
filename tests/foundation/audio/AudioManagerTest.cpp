/*
 * Checks the sound player through the GlobalAudio calls that game code uses. A Player builds an
 * App with settings held in memory and a recording backend, and its Boot loads a scene holding an
 * AudioManager filled with small tables. The calls then look up entries by name and end in the
 * backend, which keeps a history of plays and the voices still sounding. Its clock is the App's
 * real time, so frames must run before clips end or minimum intervals pass. Mute flags that should
 * already be stored go into Prefs before Boot.
 */
#include "foundation/audio/AudioManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/audio/RankupSound.h"

#include <gtest/gtest.h>

#include <set>

using namespace Pellucor;

namespace {

/// A client (or server) App whose boot scene holds the sound player with small test tables,
/// playing into a recording backend that follows the App's real time.
struct Player
{
    App app;
    Prefs* prefs = nullptr;
    RecordingAudioBackend* backend = nullptr;
    // Set when the Boot scene is built, so it is null until Boot has run.
    AudioManager* player = nullptr;
    // An object in the current scene that can act as a parent. Loading Next points it at the new
    // scene's own.
    SceneObject* table = nullptr;

    explicit Player(MultiplayerRole role = MultiplayerRole::Client) : app(AppOptions{.role = role})
    {
        // Capture is switched on before the services are added, so tests can count warnings and
        // also show that none came.
        app.Log().SetCapture(true);
        prefs = &app.AddService(Prefs::InMemory(app.Log()));
        // The clock lambda holds this, so a Player must stay where it was built. Install returns
        // the interface, and the cast gives back the recording type just made.
        backend = &static_cast<RecordingAudioBackend&>(AudioBackend::Install(
            app, std::make_unique<RecordingAudioBackend>([this] { return app.Time().realTime; })));
        // This only stores how to build the scene; the objects come into being when Boot loads it.
        app.Scenes().Register("Boot", [this](Scene& s) {
            player = &s.AddObject("AudioManager").AddComponent<AudioManager>();
            Fill(*player);
            table = &s.AddObject("table");
        });
        app.Scenes().Register("Next", [this](Scene& s) { table = &s.AddObject("table"); });
    }

    void Boot()
    {
        app.Scenes().Load("Boot");
        app.Tick(0.01);
    }

    // Makes a mono clip with every sample at 900. The default 0.25 s times 22050 is 5512.5, cut to
    // 5512 samples, so the clip ends a touch before a quarter of a second.
    std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds = 0.25)
    {
        return AudioClip::Create(
            *backend, name,
            Pcm{22050, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050), 900)});
    }

    AudioItem Item(const std::string& name, std::vector<std::string> clips, float volume = 1,
                   bool loop = false, float minTime = 0)
    {
        // The parameters put loop before minTime, but the entry's fields come in the opposite
        // order, so take care when changing either.
        AudioItem item{name, volume, minTime, loop, {}, {}};
        for (const auto& c : clips)
            item.clip.push_back(Clip(c));
        return item;
    }

    void Fill(AudioManager& m)
    {
        // Twice stands here as two entries under one name, and NoClip has no clip at all; tests
        // rely on both.
        m.ui = {Item("Click", {"click"}, 0.5f), Item("Twice", {"twice-a"}),
                Item("Twice", {"twice-b"}),     Item("NoClip", {}),
                Item("Hum", {"hum"}, 1, true),  Item("RankupTrans", {"rankup-trans"})};
        // Knock has three variants and a minimum interval of 0.05 s, while Drone loops.
        m.sfx = {Item("Knock", {"knock-1", "knock-2", "knock-3"}, 0.8f, false, 0.05f),
                 Item("Drone", {"drone"}, 1, true)};
        m.bgm = {Item("Theme", {"theme"}, 0.6f, true), Item("Other", {"other"}, 1, true)};
    }

    // Counts every recorded play whose clip name starts with the prefix, including those that have
    // ended, so "knock" covers all three variants.
    int Plays(const std::string& clipPrefix) const { return backend->CountPlayed(clipPrefix); }
    // Looks only at voices sounding now and compares the whole clip name, so unlike Plays it turns
    // false when a sound stops.
    bool Playing(const std::string& clip) const
    {
        for (VoiceId v : backend->PlayingVoices())
            if (backend->ClipName(backend->FindVoice(v)->clip) == clip)
                return true;
        return false;
    }
};

} // namespace

TEST(AudioManager, StoredMuteFlagsSilenceTheirOwnKindOnly)
{
    struct Case
    {
        int musicMute, soundMute;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        Player p;
        // Written before Boot, so the sound player finds the flags already stored when it is
        // created.
        p.prefs->SetInt("musicMute", c.musicMute);
        p.prefs->SetInt("soundMute", c.soundMute);
        p.Boot();
        GlobalAudio::PlayOneSound(p.app, TypeAudio::UI, "Click");
        GlobalAudio::PlaySound(p.app, TypeAudio::UI, "Click");
        GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {1, 0, 1});
        GlobalAudio::PlayBGM(p.app, "Theme");
        const std::string label =
            "musicMute=" + std::to_string(c.musicMute) + " soundMute=" + std::to_string(c.soundMute);
        // Two clicks and one knock make 3 when effects are on. The music flag must not change this
        // sum, nor the sound flag the theme below.
        EXPECT_EQ(p.Plays("click") + p.Plays("knock"), c.soundMute ? 0 : 3) << label;
        EXPECT_EQ(p.Playing("theme"), !c.musicMute) << label;
        EXPECT_EQ(GlobalAudio::IsMusicMute(p.app), c.musicMute == 1) << label;
        EXPECT_EQ(GlobalAudio::IsSoundMute(p.app), c.soundMute == 1) << label;
    }
}

TEST(AudioManager, AnUnknownNameWarnsOnceAndAnEmptyNameDoesNothing)
{
    Player p;
    p.Boot();
    GlobalAudio::PlayOneSound(p.app, TypeAudio::UI, "Nope");
    GlobalAudio::PlaySound(p.app, TypeAudio::SFX, "Nada");
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Nil", {0, 0, 0});
    GlobalAudio::PlayBGM(p.app, "Silence");
    EXPECT_EQ(p.app.Log().Count("no sound found with name: Nope"), 1);
    EXPECT_EQ(p.app.Log().Count("no sound found with name: Nada"), 1);
    EXPECT_EQ(p.app.Log().Count("no sound found with name: Nil"), 1);
    EXPECT_EQ(p.app.Log().Count("no BGM found with name: Silence"), 1);
    EXPECT_TRUE(p.backend->History().empty());

    // The warnings from above are cleared so that the empty log below speaks only for the empty
    // names.
    p.app.Log().ClearCaptured();
    GlobalAudio::PlayOneSound(p.app, TypeAudio::UI, "");
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "");
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "", {0, 0, 0});
    GlobalAudio::PlayBGM(p.app, "");
    EXPECT_TRUE(p.app.Log().Captured().empty());
    EXPECT_TRUE(p.backend->History().empty());
}

TEST(AudioManager, EveryEntryOfANamePlays)
{
    Player p;
    p.Boot();
    GlobalAudio::PlayOneSound(p.app, TypeAudio::UI, "Twice");
    EXPECT_EQ(p.Plays("twice-a"), 1);
    EXPECT_EQ(p.Plays("twice-b"), 1);
    // PlaySound also plays both entries, so the two plays from before become four.
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "Twice");
    EXPECT_EQ(p.Plays("twice-"), 4);
}

TEST(AudioManager, OneShotsTakeTheEntryVolumeTimesTheTableVolume)
{
    Player p;
    p.Boot();
    // The entry's 0.5 times this 0.5 gives the 0.25 expected from both ways of playing.
    p.player->soundVolume = 0.5f;
    GlobalAudio::PlayOneSound(p.app, TypeAudio::UI, "Click");
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "Click");
    ASSERT_EQ(p.backend->History().size(), 2u);
    for (const auto& played : p.backend->History()) {
        EXPECT_FLOAT_EQ(played.volume, 0.25f);
        EXPECT_FALSE(played.loop);
        EXPECT_FALSE(played.spatial);
    }
    EXPECT_FALSE(p.player->source->Loop());
}

TEST(AudioManager, APositionalSoundPlaysOnceWithinItsMinimumInterval)
{
    Player p;
    p.Boot(); // 0.01 s of game time: less than the interval, and still the first play is heard
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {1, 0, 2});
    // Only 0.02 s have passed, less than Knock's 0.05, so the second call is dropped. After
    // another 0.05 s the gap is 0.07 and the third is heard.
    p.app.Run(0.02);
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {1, 0, 2});
    EXPECT_EQ(p.Plays("knock"), 1);
    p.app.Run(0.05);
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {1, 0, 2});
    EXPECT_EQ(p.Plays("knock"), 2);
}

TEST(AudioManager, APositionalSoundIsHeardFromItsPlaceAndGoesWhenItEnds)
{
    Player p;
    p.Boot();
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {3, 0, -1}, *p.table, 0.5f);
    ASSERT_EQ(p.backend->History().size(), 1u);
    const auto& played = p.backend->History()[0];
    EXPECT_TRUE(played.spatial);
    EXPECT_FLOAT_EQ(played.minDistance, 4.0f);
    EXPECT_EQ(played.position, glm::vec3(3, 0, -1));
    // The table volume is left as it is, so the result is 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(played.volume, 0.8f * 0.5f) << "entry volume x table volume x loudness";
    EXPECT_FALSE(played.loop);
    // The sound lives in an object named after its entry under the given parent. The object and
    // its voice must both go when the clip ends.
    ASSERT_TRUE(p.table->FindChild("Knock"));

    p.app.Run(0.3); // the clip is 0.25 s long
    EXPECT_FALSE(p.table->FindChild("Knock"));
    EXPECT_EQ(p.backend->VoiceCount(), 0u) << "its voice is given back";
}

TEST(AudioManager, LoudnessIsClampedAndSilenceDoesNotUseUpTheInterval)
{
    Player p;
    p.Boot();
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {0, 0, 0}, 0.0f);
    EXPECT_EQ(p.Plays("knock"), 0);
    // No time has passed since the silent call, so this is heard only because that call did not
    // start the interval. The loudness of 7 is cut to 1, which leaves the entry's 0.8.
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {0, 0, 0}, 7.0f);
    ASSERT_EQ(p.Plays("knock"), 1);
    EXPECT_FLOAT_EQ(p.backend->History()[0].volume, 0.8f);
}

TEST(AudioManager, PositionalSoundsWithoutAParentGoUnderTheSoundPlayersRoot)
{
    Player p;
    p.Boot();
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {0, 0, 0});
    EXPECT_TRUE(p.player->Object().FindChild("Knock"));
}

TEST(AudioManager, VariantsAreChosenAtRandom)
{
    Player p;
    p.Boot();
    for (int i = 0; i < 60; ++i) {
        GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {0, 0, 0});
        // 0.06 s is longer than the interval, so each of the 60 calls is heard. With an even
        // choice, the chance of missing a given variant is (2/3)^60, about 3 in 100 billion.
        p.app.Run(0.06);
    }
    std::set<std::string> heard;
    for (const auto& played : p.backend->History())
        heard.insert(played.clip);
    EXPECT_EQ(heard, (std::set<std::string>{"knock-1", "knock-2", "knock-3"}));
}

TEST(AudioManager, ANonLoopingSourceIsRemovedAfterItsClip)
{
    Player p;
    p.Boot();
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "Click");
    ASSERT_TRUE(p.player->Object().FindChild("Click"));
    // The clip lasts 0.25 s, so its object is still there after 0.2 s and gone after 0.3 s.
    p.app.Run(0.2);
    EXPECT_TRUE(p.player->Object().FindChild("Click"));
    p.app.Run(0.1);
    EXPECT_FALSE(p.player->Object().FindChild("Click"));
}

TEST(AudioManager, AnEntryWithoutAClipEndsTheCallQuietlyAndLeavesNothingBehind)
{
    Player p;
    p.Boot();
    // The name is known and only the clip is lacking, so there is no warning, no object and no
    // play.
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "NoClip");
    GlobalAudio::PlayOneSound(p.app, TypeAudio::UI, "NoClip");
    EXPECT_FALSE(p.player->Object().FindChild("NoClip"));
    EXPECT_TRUE(p.backend->History().empty());
    EXPECT_FALSE(p.app.Log().Contains("no sound found"));
}

TEST(AudioManager, StoppingTheMusicIgnoresTheMuteFlag)
{
    Player p;
    p.Boot();
    GlobalAudio::PlayBGM(p.app, "Theme");
    ASSERT_TRUE(p.Playing("theme"));
    EXPECT_FLOAT_EQ(p.backend->History().back().volume, 0.6f);
    EXPECT_TRUE(p.backend->History().back().loop);

    // Two switches act on the same music. SetBGMMute changes the flag and the sound, while
    // SetBGMStop changes the sound alone, so IsMusicMute still answers true after the music has
    // been started again.
    GlobalAudio::SetBGMMute(p.app, true);
    EXPECT_FALSE(p.Playing("theme"));
    GlobalAudio::SetBGMStop(p.app, false);
    EXPECT_TRUE(p.Playing("theme")) << "the stop switch starts the music although the flag says muted";
    EXPECT_TRUE(GlobalAudio::IsMusicMute(p.app));
    GlobalAudio::SetBGMStop(p.app, true);
    EXPECT_FALSE(p.Playing("theme"));
    // Clearing the flag starts the music even though the stop switch was the last to silence it.
    GlobalAudio::SetBGMMute(p.app, false);
    EXPECT_TRUE(p.Playing("theme"));
}

TEST(AudioManager, UnmutingEffectsRestartsTheLoopsStartedBeforeTheMute)
{
    Player p;
    p.Boot();
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "Hum");
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Drone", {0, 0, 0});
    // Looping sounds are remembered in this list, whichever call started them, so that unmuting
    // can start them again.
    ASSERT_EQ(p.player->playSoundsLoop.size(), 2u);
    // Two seconds are eight lengths of the clip, so a voice still sounding must be looping.
    p.app.Run(2.0);
    EXPECT_TRUE(p.Playing("hum"));
    EXPECT_TRUE(p.Playing("drone"));

    GlobalAudio::SetSoundMute(p.app, true);
    EXPECT_FALSE(p.Playing("hum"));
    EXPECT_FALSE(p.Playing("drone"));
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "Hum");
    EXPECT_EQ(p.Plays("hum"), 1) << "nothing new starts while muted";

    GlobalAudio::SetSoundMute(p.app, false);
    EXPECT_TRUE(p.Playing("hum"));
    EXPECT_TRUE(p.Playing("drone"));

    // A loop whose object is gone is dropped, not restarted.
    p.player->Object().FindChild("Hum")->Destroy();
    // The frame lets the destruction take effect before the flag is switched.
    p.app.Tick(0.01);
    GlobalAudio::SetSoundMute(p.app, true);
    GlobalAudio::SetSoundMute(p.app, false);
    // Switching the mute drops the entry whose object is gone, which leaves only Drone; it is then
    // removed by hand.
    EXPECT_EQ(p.player->playSoundsLoop.size(), 1u);
    p.player->RemoveSoundLoop(p.player->playSoundsLoop.front().Get());
    EXPECT_TRUE(p.player->playSoundsLoop.empty());
}

TEST(AudioManager, TheMusicSourceBelongsToTheCurrentScene)
{
    Player p;
    p.Boot();
    GlobalAudio::PlayBGM(p.app, "Theme");
    ASSERT_TRUE(p.app.Scenes().Active()->Find("Music"));

    // The music source is an object in the active scene, so it goes with that scene, while the
    // sound player stays. The next PlayBGM must therefore find or make a source in the new scene.
    p.app.Scenes().Load("Next");
    p.app.Tick(0.01);
    EXPECT_FALSE(p.Playing("theme")) << "the old scene took its music with it";
    ASSERT_TRUE(GlobalAudio::audioManager(p.app)) << "the sound player survives the load";

    GlobalAudio::PlayBGM(p.app, "Other");
    EXPECT_TRUE(p.app.Scenes().Active()->Find("Music"));
    EXPECT_TRUE(p.Playing("other"));
}

TEST(AudioManager, OnTheDedicatedServerThereIsNoSoundPlayer)
{
    Player p(MultiplayerRole::Server);
    p.Boot();
    p.app.Tick(0.01);
    EXPECT_FALSE(GlobalAudio::audioManager(p.app));
    EXPECT_FALSE(p.app.Scenes().Active()->Find("AudioManager"));
    // With no sound player, all these calls must do nothing, without a play or a log entry, and
    // the two questions below answer false.
    GlobalAudio::PlayOneSound(p.app, TypeAudio::UI, "Click");
    GlobalAudio::PlaySound(p.app, TypeAudio::UI, "Click");
    GlobalAudio::PlaySoundAtPos(p.app, TypeAudio::SFX, "Knock", {0, 0, 0});
    GlobalAudio::PlayBGM(p.app, "Theme");
    GlobalAudio::SetBGMMute(p.app, true);
    GlobalAudio::SetBGMStop(p.app, false);
    GlobalAudio::SetSoundMute(p.app, false);
    EXPECT_FALSE(GlobalAudio::IsMusicMute(p.app));
    EXPECT_FALSE(GlobalAudio::IsSoundMute(p.app));
    EXPECT_TRUE(p.backend->History().empty());
    EXPECT_TRUE(p.app.Log().Captured().empty());
}

TEST(RankupSound, TheRankUpScreenPlaysItsTransitionThroughThePublishedButton)
{
    Player p;
    // The rank-up component publishes its button through this service, so it is added before the
    // component is.
    auto& ui = p.app.AddService(std::make_unique<UiRoot>(p.app));
    p.Boot();
    p.table->AddComponent<RankupSound>();
    auto* button = ui.FindAs<UiButton>("rankupTransSound");
    ASSERT_NE(button, nullptr) << "the screen finds the button by its name";
    // The click passes from the button through RankupSound to the sound player, which finds the
    // RankupTrans entry and plays its rankup-trans clip.
    button->Click();
    EXPECT_EQ(p.Plays("rankup-trans"), 1);
}
