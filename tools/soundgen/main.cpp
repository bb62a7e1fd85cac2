// Writes the game's sound clips as WAV files: `pellucor-soundgen OUTDIR [NAME...]` makes the named
// clips (all of them without names); `--list` prints every name it can make.
#include "ClipRecipe.h"

#include "engine/audio/WavFile.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Pellucor;
using namespace Pellucor::SoundGen;

namespace {

bool Write(const std::string& path, const Pcm& pcm)
{
    const auto bytes = WavFile::Encode(pcm);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

// Exits with 0 on success, 1 for an unknown name or a failed write, and 2 when no arguments are
// given.
int main(int argc, char** argv)
{
    std::vector<ClipRecipe> recipes = EffectClips();
    for (auto& music : MusicClips())
        recipes.push_back(std::move(music));

    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& r : recipes)
            std::printf("%s\n", r.name.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [NAME...] | --list\n", argv[0]);
        return 2;
    }
    const std::string outDir = argv[1];
    // With OUTDIR alone the range is empty, which later selects every recipe. The set also folds
    // repeated names into one.
    std::set<std::string> wanted(argv + 2, argv + argc);
    // Every name is checked before any thread starts, so one misspelt name ends the run with no
    // clip written.
    for (const auto& name : wanted) {
        bool known = false;
        for (const auto& r : recipes)
            known = known || r.name == name;
        if (!known) {
            std::fprintf(stderr, "soundgen: no recipe for a clip called '%s'\n", name.c_str());
            return 1;
        }
    }

    // These point into `recipes`, which must not grow or be reordered from here on.
    std::vector<const ClipRecipe*> jobs;
    for (const auto& r : recipes)
        if (wanted.empty() || wanted.count(r.name))
            jobs.push_back(&r);

    // The music loops take most of the time; a few threads share the clips.
    std::vector<int> failed(jobs.size(), 0);
    std::atomic<std::size_t> next{0};
    constexpr int kWorkers = 3;
    std::vector<std::thread> workers;
    workers.reserve(kWorkers);
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&] {
            // `next++` yields the old value, so no two workers get the same index. With two jobs,
            // the workers draw 0, 1 and 2, and the one holding 2 stops at once.
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                const Buffer clip = jobs[i]->make();
                // Each job has its own int, so no lock is needed; `vector<bool>` packs its flags
                // into shared bytes, and neighbouring writes would race.
                failed[i] = Write(outDir + "/" + jobs[i]->name + ".wav", ToPcm(clip)) ? 0 : 1;
            }
        });
    // Joining makes the workers' results visible to the loop below.
    for (auto& worker : workers)
        worker.join();
    int status = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (failed[i]) {
            std::fprintf(stderr, "soundgen: could not write %s/%s.wav\n", outDir.c_str(),
                         jobs[i]->name.c_str());
            status = 1;
        }
    return status;
}
