#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pellucor::Bench {

/// What one match suffers before its network is healed. Every kind may be drawn on its own.
struct FaultPlan
{
    std::uint64_t seed = 1;
    double loss = 0;      ///< chance that a datagram is lost
    double duplicate = 0; ///< chance that it arrives twice
    double latency = 0;   ///< seconds, one way
    double jitter = 0;    ///< a further 0..jitter seconds per datagram, so they overtake
    /// Turns played under the faults before the network heals.
    int faultTurns = 6;
    /// A client's link goes down for `outageSeconds` after turn `outageAfterTurn` (-1: none).
    int outageAfterTurn = -1;
    double outageSeconds = 0;
    /// A client's program restarts and rejoins after this turn (-1: none).
    int restartAfterTurn = -1;
    /// The seat on turn lets its clock run out on these turns of the faulty phase.
    std::vector<int> timeoutTurns;
    /// One client sends valid calls at the wrong time or for the other seat.
    bool hostile = false;
    /// The seat on turn gives up after this many turns of the healed phase (-1: the match is played out).
    int surrenderAfterTurn = -1;
};

/// Draws the faults of one seed: each kind is present on about half the seeds, in its own strength.
FaultPlan DrawPlan(std::uint64_t seed);

/// How one match went; each flag is a fault of the game.
struct MatchVerdict
{
    bool desync = false;      ///< a healed client at rest differs from the server
    bool stuck = false;       ///< the match did not end within its bound
    bool wrongResult = false; ///< a winner that differs between peers or from the rules, or a second report
    std::vector<std::string> notes; ///< what went wrong, for the log
    int turns = 0;
    int hostileCalls = 0;
    bool endedBySurrender = false;
    double virtualSeconds = 0;
};

/// Plays one match through its faults, heals the network and plays it to its end.
MatchVerdict PlayFaultyMatch(const FaultPlan& plan);
/// The plan in one line, for the notes of a failed match.
std::string Describe(const FaultPlan& plan);

} // namespace Pellucor::Bench
