/*
 * Holds the sound list as code and copies it into an AudioManager's tables. MakeEntries builds the
 * list through three small helpers, and Entries keeps the single copy that ClipNames and Fill
 * read. Fill takes the clip loader as a parameter, so FillFromPackedSounds only has to supply one
 * bound to the App's audio backend.
 */
#include "foundation/audio/SoundTables.h"

#include "engine/audio/PackedSound.h"
#include "engine/runtime/App.h"
#include "foundation/audio/AudioManager.h"

#include <algorithm>
#include <map>

namespace Pellucor {

namespace {

using Table = SoundTables::Table;

// The clip has the same name as the entry, so renaming one here renames both.
SoundTables::Entry Ui(std::string name, float volume)
{
    return {Table::UI, name, volume, 0.0f, false, {name}};
}

SoundTables::Entry Effect(std::string name, float volume, float minTimeBetweenCall, int variants)
{
    SoundTables::Entry entry{Table::Effects, name, volume, minTimeBetweenCall, false, {}};
    // Numbering starts at 1: "BalltoSide" with 3 variants gives "BalltoSide-1", "BalltoSide-2" and
    // "BalltoSide-3".
    for (int i = 1; i <= variants; ++i)
        entry.clips.push_back(name + "-" + std::to_string(i));
    return entry;
}

SoundTables::Entry Music(std::string name, float volume)
{
    return {Table::Music, name, volume, 0.0f, true, {name}};
}

std::vector<SoundTables::Entry> MakeEntries()
{
    return {
        // Interface: soft and short; heard at most a few times a minute.
        Ui("ButtonGeneral", 0.8f),
        Ui("ButtonSmall", 0.7f),
        Ui("Close", 0.7f),
        Ui("Popupin", 0.6f),
        Ui("Popupout", 0.6f),
        Ui("Yes", 0.8f),
        Ui("Alert", 0.8f),
        Ui("Error", 0.8f),
        Ui("Success", 0.8f),
        Ui("SuccessTwo", 0.8f),
        Ui("Claim", 0.85f),
        Ui("TransitionIn", 0.7f),
        Ui("TransitionOut", 0.7f),
        Ui("YouTurn", 0.85f),
        Ui("Win", 0.9f),
        Ui("Lose", 0.85f),
        Ui("Rankup", 0.9f),
        Ui("RankupTrans", 0.8f),
        // The table: variants where the same sound comes many times a shot. The minimum intervals keep
        // a break, with dozens of contacts in a tenth of a second, to a handful of clicks.
        Effect("CuetoBall", 1.0f, 0.0f, 3),
        Effect("BalltoBall", 1.0f, 0.035f, 5),
        Effect("BalltoSide", 0.9f, 0.05f, 3),
        Effect("BalltoPocket", 1.0f, 0.08f, 2),
        // Music sits under everything else.
        Music("Auth", 0.5f),
        Music("Lobby", 0.5f),
        Music("Gameplay", 0.4f),
        Music("Training", 0.45f),
    };
}

} // namespace

const std::vector<SoundTables::Entry>& SoundTables::Entries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

std::vector<std::string> SoundTables::ClipNames()
{
    std::vector<std::string> names;
    for (const Entry& entry : Entries())
        names.insert(names.end(), entry.clips.begin(), entry.clips.end());
    // std::unique removes only neighbouring duplicates, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void SoundTables::Fill(AudioManager& player, const ClipLoader& load)
{
    // Remembers results for this call only. A null result is remembered too, so a clip that failed
    // is not tried again for another entry.
    std::map<std::string, std::shared_ptr<const AudioClip>> loaded;
    // Clearing first keeps a second Fill from doubling every sound. The new items also start
    // without a last play time.
    player.bgm.clear();
    player.ui.clear();
    player.sfx.clear();
    for (const Entry& entry : Entries()) {
        AudioItem item;
        item.name = entry.name;
        item.volume = entry.volume;
        item.MinTimeBetweenCall = entry.minTimeBetweenCall;
        item.loop = entry.loop;
        for (const std::string& clipName : entry.clips) {
            auto it = loaded.find(clipName);
            // An empty loader counts as one that finds nothing, giving null for each clip.
            if (it == loaded.end())
                it = loaded.emplace(clipName, load ? load(clipName) : nullptr).first;
            // Null clips are kept, so a random pick can land on one and that play stays silent.
            item.clip.push_back(it->second);
        }
        auto& table = entry.table == Table::Music ? player.bgm
                      : entry.table == Table::UI  ? player.ui
                                                  : player.sfx;
        table.push_back(std::move(item));
    }
}

void SoundTables::FillFromPackedSounds(AudioManager& player)
{
    App& app = player.GetApp();
    AudioBackend* backend = AudioBackend::Of(app);
    if (!backend) {
        // The braces make an empty loader: the names stay known to the player, so playing them
        // raises no missing-sound warning.
        Fill(player, {});
        return;
    }
    // Capturing by reference is enough because Fill uses the loader only while it runs.
    Fill(player, [&](const std::string& clip) { return PackedSound::Load(*backend, clip, app.Log()); });
}

} // namespace Pellucor
