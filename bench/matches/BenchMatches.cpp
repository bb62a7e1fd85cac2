// Figures of whole matches under faults: a dedicated server and two clients on the in-memory network,
// each seed drawing its own loss, duplicates, delay, outages, restarts, time-outs, a hostile phone and
// perhaps a surrender; the network then heals and the match must end. One "name value" line each:
//   matches        matches played
//   desyncs        matches in which a healed client at rest differed from the server
//   stuck          matches that did not end within their bound
//   wrong_results  matches whose winner differs between peers or from the rules, or was reported twice
//   matches_per_s  matches per second of wall time, over every worker
// Options: --seeds N (2000), --first S (1), --workers W (the machine's cores). Each fault is printed to
// standard error with its seed, so that one seed can be played again alone.

#include "matches/MatchFaults.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

using namespace Pellucor;

namespace {

struct Counts
{
    long matches = 0, desyncs = 0, stuck = 0, wrong = 0;
};

/// One match in its own process, its verdict as three bytes on `out`; its faults go to stderr.
[[noreturn]] void PlayOne(int out, std::uint64_t seed)
{
    const Bench::MatchVerdict v = Bench::PlayFaultyMatch(Bench::DrawPlan(seed));
    for (const auto& note : v.notes)
        std::fprintf(stderr, "seed %llu: %s\n", static_cast<unsigned long long>(seed), note.c_str());
    std::fflush(stderr);
    const char flags[3] = {v.desync, v.stuck, v.wrongResult};
    _exit(write(out, flags, sizeof flags) == static_cast<ssize_t>(sizeof flags) ? 0 : 1);
}

long Option(int argc, char** argv, const char* name, long fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const long seeds = Option(argc, argv, "--seeds", 2000);
    const long first = Option(argc, argv, "--first", 1);
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    const int workers =
        static_cast<int>(std::clamp(Option(argc, argv, "--workers", cores), 1L, std::max(1L, seeds)));
    const auto start = std::chrono::steady_clock::now();
    // One process per match, `workers` at a time: the peers of a match share process-wide state, and a
    // match that crashes takes only itself down.
    struct Running
    {
        std::uint64_t seed;
        int fd;
    };
    std::map<pid_t, Running> running;
    Counts total;
    long next = 0;
    while (next < seeds || !running.empty()) {
        while (next < seeds && static_cast<int>(running.size()) < workers) {
            int fds[2];
            if (pipe(fds) != 0)
                return 1;
            const auto seed = static_cast<std::uint64_t>(first + next++);
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0)
                return 1;
            if (pid == 0) {
                close(fds[0]);
                PlayOne(fds[1], seed);
            }
            close(fds[1]);
            running[pid] = {seed, fds[0]};
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end())
            continue;
        char flags[3] = {0, 0, 0};
        const bool told = read(it->second.fd, flags, sizeof flags) == static_cast<ssize_t>(sizeof flags);
        close(it->second.fd);
        ++total.matches;
        if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A match that crashed never ended.
            std::fprintf(stderr,
                         "seed %llu: stuck: the match's process ended without a verdict (status %d)\n",
                         static_cast<unsigned long long>(it->second.seed), status);
            ++total.stuck;
        } else {
            total.desyncs += flags[0];
            total.stuck += flags[1];
            total.wrong += flags[2];
        }
        running.erase(it);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("matches %ld\n", total.matches);
    std::printf("desyncs %ld\n", total.desyncs);
    std::printf("stuck %ld\n", total.stuck);
    std::printf("wrong_results %ld\n", total.wrong);
    std::printf("matches_per_s %.2f\n", seconds > 0 ? static_cast<double>(total.matches) / seconds : 0.0);
    return 0;
}
