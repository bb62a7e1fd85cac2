#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class AudioManager;

/// The game's sounds as data: which names exist, in which table, how loud, and from which clips.
class SoundTables
{
public:
    enum class Table
    {
        Music,
        UI,
        Effects
    };

    struct Entry
    {
        Table table = Table::UI;
        std::string name;
        float volume = 1.0f;
        /// Seconds; only positional plays look at it.
        float minTimeBetweenCall = 0.0f;
        bool loop = false;
        /// Packed clip names; one is picked at random per play.
        std::vector<std::string> clips;
    };

    static const std::vector<Entry>& Entries();
    /// Every clip the entries name, once each, sorted.
    static std::vector<std::string> ClipNames();

    /// Gives the loaded clip of that name, or null when it cannot be had.
    using ClipLoader = std::function<std::shared_ptr<const AudioClip>(const std::string& clip)>;
    /// Replaces the player's three tables with the entries, loading each clip once through `load`.
    static void Fill(AudioManager& player, const ClipLoader& load);
    /// Fills from the clips packed into the program, loaded into the App's audio backend. Without a
    /// backend the entries are there but hold no clips, so nothing plays.
    static void FillFromPackedSounds(AudioManager& player);
};

} // namespace Pellucor
