// libFuzzer's entry: every input is played against a dedicated server and two clients in a running
// match (FuzzInput.cpp says how). Building the match costs far more than one input, so a match serves
// many inputs and is built afresh when it is over, when one of its peers has left it, and after a
// fixed number of inputs, which keeps a saved crash close to the state it was found in.
//
// `--write-seeds=DIR` writes the seed corpus (a recorded, valid exchange) into DIR and exits.

#include "fuzz/FuzzMatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kInputsPerMatch = 100;

std::unique_ptr<Pellucor::Fuzz::MatchWorld> world;
int played = 0;
// Once Alice has heard hostile bytes she may have done anything, leaving the match included; her
// seat record on the server must stay all the same.
bool aliceAttacked = false;

int WriteSeeds(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    const auto seeds = Pellucor::Fuzz::MakeSeeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "The recorded match did not start; no seeds written.\n");
        return 1;
    }
    int n = 0;
    for (const auto& seed : seeds) {
        char name[32];
        std::snprintf(name, sizeof name, "seed-%03d", n++);
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    std::fprintf(stderr, "Wrote %d seeds to %s\n", n, dir.c_str());
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "--write-seeds=", 14) == 0)
            std::exit(WriteSeeds((*argv)[i] + 14));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A dropped player comes back by himself within seconds, which is far cheaper than a new match.
    if (world && played < kInputsPerMatch && !world->Healthy())
        world->Recover(12);
    if (!world || played >= kInputsPerMatch || !world->Healthy()) {
        if (std::getenv("MATCH_FUZZER_VERBOSE"))
            std::fprintf(stderr, "match rebuilt after %d inputs\n", played);
        world.reset();
        world = Pellucor::Fuzz::MatchWorld::WithBobToBreak();
        played = 0;
        aliceAttacked = false;
        if (!world->Ready()) {
            std::fprintf(stderr, "The match under test did not reach its first turn.\n");
            std::abort();
        }
    }
    ++played;
    aliceAttacked |= Pellucor::Fuzz::PlayInput(*world, {data, size});
    // Bad input from one player loses nothing of the other's.
    if (const std::string lost = world->LostOfAlice(!aliceAttacked); !lost.empty()) {
        std::fprintf(stderr, "Hostile input from Bob: %s.\n", lost.c_str());
        std::abort();
    }
    return 0;
}
