// Figures of the computer opponent, over seeded bot-against-bot matches on a dedicated server built as
// the server program builds it, on virtual time. One "name value" line each:
//   plan_worst_ms          longest single planning or placement call (it blocks the server's frame)
//   hard_beats_easy_pct    matches the hard bot won against the easy one
//   medium_beats_easy_pct  matches the medium bot won against the easy one (between 50 and the above)
//   games_finished_pct     matches that ended with the 8-ball
//   pot_pct_<level>        share of that level's shots that potted at least one object ball

#include "bot/seat/BotNetwork.h"
#include "engine/net/MemoryNetwork.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "match/balls/BallSet.h"
#include "match/game/GameManager.h"
#include "match/rules/BoardManager.h"
#include "scenes/PeerBuilder.h"

#include <QJsonObject>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

using namespace Pellucor;

namespace {

// Times the span between Begin and End on the steady wall clock, although the match itself runs on
// virtual time: the figure is real computing cost. One start time is held, so calls must not nest.
class Stopwatch : public Bot::PlanProbe
{
public:
    explicit Stopwatch(App& app) : PlanProbe(app) {}
    void Begin() override { start_ = std::chrono::steady_clock::now(); }
    void End() override
    {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        worstMs = std::max(worstMs, ms);
    }
    double worstMs = 0.0;

private:
    std::chrono::steady_clock::time_point start_;
};

struct Shots
{
    int played = 0;
    int potting = 0;
};

struct Outcome
{
    std::string winnerEnv; ///< empty: no result
    bool byEightBall = false;
};

// Shared by the matches of the run: PlayMatch adds to it, main prints it at the end.
struct Totals
{
    double worstPlanMs = 0.0;
    std::map<std::string, Shots> shots;
};

// Any value other than "1" and "2" counts as hard.
const char* Level(const std::string& env)
{
    return env == "1" ? "easy" : env == "2" ? "medium" : "hard";
}

// Builds a server App, seats two bots and plays until the end or a time limit. `envA` and `envB`
// must differ, since the two bots' ids are told apart by them. A match that cannot be set up
// returns an empty Outcome and adds nothing to `totals`.
Outcome PlayMatch(std::uint64_t seed, const std::string& envA, const std::string& envB, Totals& totals)
{
    double now = 0.0;
    Net::MemoryNetwork network([&now] { return now; }, seed);
    int transports = 0;
    PeerSetup setup;
    setup.role = MultiplayerRole::Server;
    setup.arguments = {"server", "--port", "7777"};
    setup.seed = seed;
    setup.log = [](const LogLine&) {};
    setup.transports = [&](const Net::TransportOptions& o) {
        return network.CreateTransport("server/" + std::to_string(++transports), o);
    };
    auto app = BuildPeer(std::move(setup));
    // The cast holds because the service registered in this same expression is a Stopwatch; the
    // reference is kept to read worstMs at the end.
    auto& stopwatch = static_cast<Stopwatch&>(
        app->AddService<Bot::PlanProbe>(std::unique_ptr<Bot::PlanProbe>(new Stopwatch(*app))));
    const double dt = 1.0 / 30.0;
    const auto tick = [&] {
        // The clock moves before the App ticks, so the network, which reads `now` through its
        // callback, already sees the new time.
        now += dt;
        app->Tick(dt);
    };
    const auto runUntil = [&](auto done, double seconds) {
        const double end = now + seconds;
        while (!done() && now < end && !app->QuitRequested())
            tick();
        // Asked once more after the loop, so the caller learns whether the condition holds, not
        // why the waiting stopped.
        return done();
    };

    auto* net = app->Service<Net::NetworkManager>();
    if (!runUntil(
            [&] {
                auto* game = Game::GameManager::Instance(*app);
                return game && game->IsSpawned() && net->IsServer();
            },
            20))
        return {};
    auto* game = Game::GameManager::Instance(*app);
    std::map<std::string, std::string> envOfId;
    for (const auto& env : {envA, envB}) {
        SceneObject* object = net->Instantiate("Bot_" + env);
        auto* bot = object ? object->GetComponent<Bot::BotNetwork>() : nullptr;
        if (!bot)
            return {};
        // For "3" against "1" the ids are "bot-3-a" and "bot-1-b"; envOfId leads from such an id
        // back to the level.
        const std::string id = "bot-" + env + (env == envA ? "-a" : "-b");
        bot->SetData(QJsonObject{{"gameId", QString::fromStdString(id)}, {"username", Level(env)}});
        envOfId[id] = env;
        object->GetComponent<Net::NetworkObject>()->SpawnWithOwnership(Net::kServerClientId);
    }

    auto* board = Game::BoardManager::Instance(*app);
    // The board's turn completion counts as part of the shot, so the next shot is not looked for
    // until it is done.
    const auto rolling = [&] {
        const auto s = game->CurrentGameState();
        return s == Game::GameState::isStrikeDone || s == Game::GameState::isItCueballBreakDone ||
               board->IsProcessingTurnCompletion();
    };
    const auto over = [&] { return game->CurrentGameState() == Game::GameState::isGameOver; };
    // A match of 40 minutes or more has stalled.
    const double limit = now + 2400.0;
    while (!over() && now < limit && !app->QuitRequested()) {
        if (!runUntil([&] { return rolling() || over(); }, limit - now))
            break;
        if (over())
            break;
        // Shooter and count are taken while the shot runs, since the turn may have passed to the
        // other bot once it ends.
        const std::string shooter = game->currentPlayer ? game->currentPlayer->id : "";
        const int pottedBefore = std::popcount(board->potted.bits);
        runUntil([&] { return !rolling(); }, 60);
        auto& s = totals.shots[envOfId[shooter]];
        ++s.played;
        // Two balls potted by one stroke still make one potting shot: a count going from 3 to 5
        // adds 1.
        if (std::popcount(board->potted.bits) > pottedBefore)
            ++s.potting;
    }
    totals.worstPlanMs = std::max(totals.worstPlanMs, stopwatch.worstMs);
    Outcome outcome;
    // A match stopped by the time limit leaves winnerEnv empty.
    if (over() && game->winner)
        outcome.winnerEnv = envOfId[game->winner->id];
    outcome.byEightBall = over() && board->potted.Has(Game::kEightBallIndex);
    return outcome;
}

} // namespace

int main()
{
    Totals totals;
    int finished = 0, games = 0;
    std::map<std::string, int> wins; // "3>1", "2>1"
    const int perPairing = 100;
    for (const auto& [strong, weak] : {std::pair{"3", "1"}, std::pair{"2", "1"}})
        for (int i = 0; i < perPairing; ++i) {
            // Each match has its own seed: the first pairing takes 1000 to 1099, the second 1100
            // to 1199.
            const std::uint64_t seed = 1000 + static_cast<std::uint64_t>(games);
            // Either may take the first seat; the breaker is drawn by the match.
            const bool strongFirst = i % 2 == 0;
            const Outcome o =
                strongFirst ? PlayMatch(seed, strong, weak, totals) : PlayMatch(seed, weak, strong, totals);
            ++games;
            finished += o.byEightBall ? 1 : 0;
            // A match without a result is no win for the strong bot, yet it stays in the divisor,
            // which is perPairing.
            if (o.winnerEnv == strong)
                ++wins[std::string(strong) + ">" + weak];
        }
    const auto pct = [](int n, int of) { return of ? 100.0 * n / of : 0.0; };
    std::printf("plan_worst_ms %.3f\n", totals.worstPlanMs);
    std::printf("hard_beats_easy_pct %.1f\n", pct(wins["3>1"], perPairing));
    std::printf("medium_beats_easy_pct %.1f\n", pct(wins["2>1"], perPairing));
    std::printf("games_finished_pct %.1f\n", pct(finished, games));
    for (const char* env : {"1", "2", "3"}) {
        // A level that took no shot gets an empty entry here, and pct turns its zero divisor into
        // 0.0.
        const Shots& s = totals.shots[env];
        std::printf("pot_pct_%s %.1f\n", Level(env), pct(s.potting, s.played));
    }
    return 0;
}
