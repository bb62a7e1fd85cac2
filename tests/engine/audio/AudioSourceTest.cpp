/*
 * Checks that audio components drive a backend correctly, mostly by reading back what a recording
 * backend was told. A test builds a Stage, hangs a source or listener on a scene object, and
 * advances the App so that positions, finished one-shots and destroyed objects are processed. The
 * backend reads its time from the same App, so running the App is also what makes clips end. The
 * last test calls the silent backend directly, with no App.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/runtime/App.h"

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

// Makes a mono clip of constant samples, so the sample count alone sets its length: 0.5 s at 22050
// Hz gives 11025 samples.
Pcm Tone(double seconds, int rate = 22050)
{
    return Pcm{rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 1000)};
}

/// An App with a recording backend on its real clock and one live object to hang sources on.
struct Stage
{
    // Declared first, so it outlives the two plain pointers below, which own nothing.
    App app;
    RecordingAudioBackend* backend = nullptr;
    SceneObject* object = nullptr;

    // The callbacks capture this, so a Stage must stay where it was built. Without a backend the
    // pointer stays null and Clip() must not be called.
    explicit Stage(bool withBackend = true)
    {
        if (withBackend)
            backend = &static_cast<RecordingAudioBackend&>(AudioBackend::Install(
                app, std::make_unique<RecordingAudioBackend>([this] { return app.Time().realTime; })));
        // The builder fills in object when the scene is built; the tick below follows the load so
        // that tests start with a live object.
        app.Scenes().Register("S", [this](Scene& s) { object = &s.AddObject("speaker"); });
        app.Scenes().Load("S");
        app.Tick(0.01);
    }
    std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds)
    {
        return AudioClip::Create(*backend, name, Tone(seconds));
    }
};

} // namespace

TEST(AudioSource, WithoutABackendItIsSilentAndSaysSo)
{
    Stage stage(false);
    // Never installed in the App: it only gives the clip something to be created on, and its empty
    // history shows that nothing was sent to it.
    RecordingAudioBackend elsewhere;
    auto clip = AudioClip::Create(elsewhere, "click", Tone(0.1));
    auto& source = stage.object->AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    stage.app.Run(0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotsPlaying(), 0u);
    EXPECT_TRUE(elsewhere.History().empty()) << "a clip plays only on the backend of its own App";
}

TEST(AudioSource, PlaysWithItsSettingsAndASpatialOneFollowsItsObject)
{
    Stage stage;
    auto& source = stage.object->AddComponent<AudioSource>();
    stage.object->SetPosition({1, 2, 3});
    source.SetClip(stage.Clip("hum", 1.0));
    source.SetVolume(0.4f);
    source.SetLoop(true);
    source.SetSpatial(true, 4.0f);
    source.Play();

    ASSERT_EQ(stage.backend->History().size(), 1u);
    const auto& played = stage.backend->History()[0];
    EXPECT_EQ(played.clip, "hum");
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    EXPECT_TRUE(played.loop);
    EXPECT_TRUE(played.spatial);
    EXPECT_FLOAT_EQ(played.minDistance, 4.0f);
    EXPECT_EQ(played.position, glm::vec3(1, 2, 3));

    // The history entry holds the values from the start of play, so the moved position is read
    // from the live voice, after a tick has passed it on.
    stage.object->SetPosition({-5, 0, 2});
    stage.app.Tick(0.01);
    EXPECT_EQ(stage.backend->FindVoice(played.voice)->position, glm::vec3(-5, 0, 2));
    // Three seconds is well past the one-second clip, so only looping can keep it playing.
    stage.app.Run(3.0);
    EXPECT_TRUE(source.IsPlaying()) << "a loop plays until stopped";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, OneShotsOverlapFollowTheVolumeAndAreFreedWhenDone)
{
    Stage stage;
    auto& source = stage.object->AddComponent<AudioSource>();
    auto shortClip = stage.Clip("tick", 0.1);
    auto longClip = stage.Clip("tock", 0.5);
    source.SetVolume(0.5f);
    source.PlayOneShot(shortClip);
    source.PlayOneShot(longClip, 0.5f);
    EXPECT_EQ(stage.backend->PlayingVoices().size(), 2u);

    source.SetVolume(0.8f);
    for (VoiceId voice : stage.backend->PlayingVoices()) {
        const auto* v = stage.backend->FindVoice(voice);
        // A one-shot's own scale multiplies the source volume, even when that changes mid-play:
        // "tock" goes from 0.5 * 0.5 = 0.25 to 0.8 * 0.5 = 0.4, while "tick", with no scale given,
        // goes from 0.5 to 0.8.
        EXPECT_FLOAT_EQ(v->volume, stage.backend->ClipName(v->clip) == "tock" ? 0.4f : 0.8f);
    }

    // At 0.2 s the 0.1 s clip is over and the 0.5 s one is not; at 0.7 s both are.
    stage.app.Run(0.2);
    EXPECT_EQ(source.OneShotsPlaying(), 1u) << "the short one is over";
    stage.app.Run(0.5);
    EXPECT_EQ(source.OneShotsPlaying(), 0u);
    EXPECT_EQ(stage.backend->VoiceCount(), 0u) << "finished one-shots give their voices back";

    // Stop() also cuts one-shots, not just the clip started by Play().
    source.PlayOneShot(longClip);
    source.Stop();
    EXPECT_TRUE(stage.backend->PlayingVoices().empty());
}

TEST(AudioSource, VoicesAndClipsAreFreedWithWhatOwnsThem)
{
    Stage stage;
    auto& child = stage.object->AddChild("child");
    auto& source = child.AddComponent<AudioSource>();
    auto clip = stage.Clip("hum", 2.0);
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    // The clip and the one-shot each hold a voice, though they share one source and one clip.
    EXPECT_EQ(stage.backend->VoiceCount(), 2u);
    child.Destroy();
    stage.app.Tick(0.01);
    EXPECT_EQ(stage.backend->VoiceCount(), 0u);

    // The source went with its object, so this was the last handle, and dropping it frees the clip
    // in the backend.
    clip.reset();
    EXPECT_EQ(stage.backend->ClipCount(), 0u);

    // A clip kept past its App's backend is harmless.
    std::shared_ptr<AudioClip> survivor;
    {
        // The inner scope destroys the App and its backend first, so the reset below releases a
        // clip whose backend is already gone.
        Stage shortLived;
        survivor = shortLived.Clip("late", 0.1);
    }
    survivor.reset();
}

TEST(AudioSource, SwitchingTheObjectOffSilencesIt)
{
    Stage stage;
    auto& source = stage.object->AddComponent<AudioSource>();
    source.SetClip(stage.Clip("hum", 5.0));
    source.Play();
    stage.object->SetActive(false);
    // No tick comes between, so the sound has to stop within SetActive itself.
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioListener, PutsTheEarWhereItsObjectIs)
{
    Stage stage;
    auto& camera = stage.app.Scenes().Active()->AddObject("camera");
    camera.AddComponent<AudioListener>();
    camera.SetPosition({0, 6, -9});
    stage.app.Tick(0.01);
    EXPECT_EQ(stage.backend->ListenerPosition(), glm::vec3(0, 6, -9));
}

TEST(SilentAudioBackend, RefusesUnplayableClipsAndFinishesAtOnce)
{
    SilentAudioBackend silent;
    // A refused clip gets id 0. The five-channel case holds one whole frame, so it is the channel
    // count that is refused, not missing samples.
    EXPECT_EQ(silent.CreateClip("empty", Pcm{22050, 1, {}}), 0u);
    EXPECT_EQ(silent.CreateClip("no rate", Pcm{0, 1, {1}}), 0u);
    EXPECT_EQ(silent.CreateClip("five channels", Pcm{22050, 5, {1, 2, 3, 4, 5}}), 0u);
    const VoiceId voice = silent.CreateVoice();
    silent.SetClip(voice, silent.CreateClip("ok", Tone(1.0)));
    // A voice that has not been played is not finished; once played it is finished at once,
    // although its clip lasts a second.
    EXPECT_FALSE(silent.Finished(voice));
    silent.Play(voice);
    EXPECT_FALSE(silent.IsPlaying(voice));
    EXPECT_TRUE(silent.Finished(voice));
}
