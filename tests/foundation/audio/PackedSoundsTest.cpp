/*
 * Checks the sound tables, the packed clips they point to and the code that loads those clips. The
 * first test looks up a fixed list of names in the tables. The next one decodes every clip the
 * tables mention and measures its samples, and the third fills a real player and compares it with
 * the tables. The last asks for a clip that does not exist. All but the last take the tables as
 * their source, so a new table entry is tested without a change here.
 */
#include "engine/audio/PackedSound.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/runtime/App.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/SoundTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Pellucor;

namespace {

using Table = SoundTables::Table;

/// Every name the game plays, and the table it is looked up in.
const std::pair<const char*, Table> kNamesTheGameUses[] = {
    {"ButtonGeneral", Table::UI},
    {"ButtonSmall", Table::UI},
    {"Close", Table::UI},
    {"Popupin", Table::UI},
    {"Popupout", Table::UI},
    {"Yes", Table::UI},
    {"Alert", Table::UI},
    {"Error", Table::UI},
    {"Success", Table::UI},
    {"SuccessTwo", Table::UI},
    {"Claim", Table::UI},
    {"TransitionIn", Table::UI},
    {"TransitionOut", Table::UI},
    {"YouTurn", Table::UI},
    {"Win", Table::UI},
    {"Lose", Table::UI},
    {"Rankup", Table::UI},
    {"RankupTrans", Table::UI},
    {"CuetoBall", Table::Effects},
    {"BalltoBall", Table::Effects},
    {"BalltoSide", Table::Effects},
    {"BalltoPocket", Table::Effects},
    {"Auth", Table::Music},
    {"Lobby", Table::Music},
    {"Gameplay", Table::Music},
    {"Training", Table::Music},
};

// Compares exact names and stops at the first match. The result is null for an unknown name, so a
// caller must check it or already know that the name is present.
const SoundTables::Entry* Find(const std::string& name)
{
    for (const auto& entry : SoundTables::Entries())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// One Music entry that lists the clip is enough, so a clip shared with another table is held to
// the music limits below.
bool IsMusic(const std::string& clip)
{
    for (const auto& entry : SoundTables::Entries())
        if (entry.table == Table::Music &&
            std::find(entry.clips.begin(), entry.clips.end(), clip) != entry.clips.end())
            return true;
    return false;
}

// The largest 16-bit sample value, which lets the limits below be written as fractions: 0.01 of it
// is about 327.
constexpr double kFullScale = 32767.0;

} // namespace

TEST(SoundTables, HoldEveryNameTheGameAsksForInItsTable)
{
    for (const auto& [name, table] : kNamesTheGameUses) {
        const auto* entry = Find(name);
        ASSERT_TRUE(entry) << name;
        EXPECT_EQ(entry->table, table) << name;
        EXPECT_FALSE(entry->clips.empty()) << name;
        EXPECT_GT(entry->volume, 0.0f) << name;
        EXPECT_LE(entry->volume, 1.0f) << name;
        // Comparing two booleans tests both directions: music has to loop and everything else must
        // not.
        EXPECT_EQ(entry->loop, table == Table::Music) << name;
    }
    // Contacts come in bursts: they need variants and a minimum interval.
    for (const char* contact : {"BalltoBall", "BalltoSide", "BalltoPocket"}) {
        // These pointers are used unchecked because the three names are also in the list above,
        // where a missing entry has already ended the test.
        EXPECT_GT(Find(contact)->minTimeBetweenCall, 0.0f) << contact;
        EXPECT_LT(Find(contact)->minTimeBetweenCall, 0.1f) << contact;
    }
    EXPECT_GE(Find("BalltoBall")->clips.size(), 3u);
    EXPECT_GE(Find("BalltoSide")->clips.size(), 3u);
}

TEST(PackedSounds, EveryClipIsPackedDecodesAndIsCleanAtBothEnds)
{
    const auto clips = SoundTables::ClipNames();
    ASSERT_FALSE(clips.empty());
    for (const std::string& name : clips) {
        SCOPED_TRACE(name);
        const auto decoded = PackedSound::Read(name);
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        const Pcm& pcm = decoded.pcm;
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_TRUE(pcm.sampleRate == 22050 || pcm.sampleRate == 44100) << pcm.sampleRate;
        // Later steps rely on this: front() and back() need a sample, and the percentile needs at
        // least one step between samples.
        ASSERT_GT(pcm.samples.size(), 100u);

        int peak = 0;
        // The sample is an int by the time abs sees it, so -32768 gives 32768, which 16 bits could
        // not hold.
        for (std::int16_t s : pcm.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 0.2 * kFullScale) << "silent or nearly";
        EXPECT_LT(peak, 0.95 * kFullScale) << "no headroom: clips when mixed";

        const int first = pcm.samples.front(), last = pcm.samples.back();
        if (!IsMusic(name)) {
            EXPECT_LE(std::abs(first), 0.01 * kFullScale) << "starts with a click";
            EXPECT_LE(std::abs(last), 0.01 * kFullScale) << "ends with a click";
            EXPECT_LT(pcm.Seconds(), 3.0) << "a cue should be short";
            continue;
        }
        EXPECT_GE(pcm.Seconds(), 30.0);
        EXPECT_LE(pcm.Seconds(), 60.0);
        EXPECT_LE(std::abs(first), 0.02 * kFullScale) << "the first play starts with a click";
        // Where the loop comes round, the step from the last sample to the first must look like any other.
        std::vector<int> steps;
        for (std::size_t i = 1; i < pcm.samples.size(); ++i)
            steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - 1]));
        // Puts the 99th percentile at its sorted position without sorting the rest. With 661499
        // steps that is index 654884, so one step in a hundred may be larger than the loop's jump
        // limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(first - last), typical) << "the loop point jumps";
    }
}

TEST(PackedSounds, FillTheSoundPlayersTablesWithEveryClip)
{
    App app;
    app.Log().SetCapture(true);
    AudioBackend::Install(app, std::make_unique<RecordingAudioBackend>());
    auto& player = app.Scenes().Persistent().AddObject("AudioManager").AddComponent<AudioManager>();
    SoundTables::FillFromPackedSounds(player);
    // A dropped or doubled entry changes this sum, though an entry put in the wrong table does
    // not.
    EXPECT_EQ(player.ui.size() + player.sfx.size() + player.bgm.size(), SoundTables::Entries().size());
    for (const auto* table : {&player.ui, &player.sfx, &player.bgm})
        for (const AudioItem& item : *table)
            for (const auto& clip : item.clip)
                EXPECT_TRUE(clip && clip->Length() > 0) << item.name;
    EXPECT_TRUE(app.Log().Captured().empty());
}

TEST(PackedSounds, AMissingClipIsAClearErrorNotACrash)
{
    const auto decoded = PackedSound::Read("NoSuchClip");
    EXPECT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.error.find("NoSuchClip"), std::string::npos);

    App app;
    app.Log().SetCapture(true);
    RecordingAudioBackend backend;
    EXPECT_FALSE(PackedSound::Load(backend, "NoSuchClip", app.Log()));
    // Read ran before this log existed, so the one line counted here comes from Load.
    EXPECT_EQ(app.Log().Count("NoSuchClip"), 1);
}
