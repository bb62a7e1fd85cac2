/*
 * Plays one match of a server and two clients under faults drawn from a seed and judges the
 * outcome. DrawPlan turns the seed into a plan; PlayFaultyMatch hands it to a MatchRun, which
 * starts the match, plays the faulty turns, heals the network, plays on to a result and compares
 * the peers. The run's waits go through one Tick, after which the server is observed, so pots and
 * the end are judged as they happen. Faults become flags and notes in one verdict; being stuck
 * ends the remaining phases, while a desync or a wrong result does not.
 */
#include "matches/MatchFaults.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/MatchEnd.h"
#include "match/rules/PocketCall.h"
#include "match/sync/BallNetwork.h"
#include "support/MatchPeers.h"
#include "support/ShotDriver.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace Pellucor::Bench {

// The plan depends on nothing but the seed, so a seed that failed can be drawn again. The draws
// share one sequence: adding, removing or reordering one changes what later fields get for the
// same seed. A field that is not drawn keeps the default of FaultPlan.
FaultPlan DrawPlan(std::uint64_t seed)
{
    Random random(seed * 0x9e3779b97f4a7c15ull + 17);
    const auto drawn = [&] { return random.NextDouble() < 0.5; };
    FaultPlan plan;
    plan.seed = seed;
    if (drawn())
        plan.loss = random.NextDouble() * 0.30;
    if (drawn())
        plan.duplicate = random.NextDouble() * 0.25;
    if (drawn()) {
        plan.latency = random.NextDouble() * 0.6;
        // Jitter gets a share of what the latency leaves of one second, so their sum stays below 1
        // s: latency 0.4 allows jitter up to 0.6. HostileProbe's margin on the turn clock relies
        // on this bound.
        plan.jitter = random.NextDouble() * (1.0 - plan.latency);
    }
    plan.faultTurns = random.Range(3, 9);
    if (drawn()) {
        // Turns count from 0 and Range leaves out its upper bound, so with 5 fault turns the
        // outage follows one of turns 0 to 4.
        plan.outageAfterTurn = random.Range(0, plan.faultTurns);
        // Short ones come back by the automatic reconnect, long ones only through the reconnect panel.
        plan.outageSeconds = 1.0 + random.NextDouble() * 39.0;
    }
    if (drawn())
        plan.restartAfterTurn = random.Range(0, plan.faultTurns);
    if (drawn())
        for (int turn = 0; turn < plan.faultTurns; ++turn)
            if (random.NextDouble() < 0.35)
                plan.timeoutTurns.push_back(turn);
    plan.hostile = drawn();
    if (random.NextDouble() < 0.3)
        plan.surrenderAfterTurn = random.Range(1, 12);
    return plan;
}

namespace {

using Game::GameManager;
using Game::GameState;
using Testing::MatchPeers;

/// What the server shows of a match that no refused call may change.
struct Fingerprint
{
    // The run's own count of strikes the server applied, not a value read from the server.
    int strikes = 0;
    GameState state = GameState::isGameOn;
    std::string onTurn;
    bool over = false;
    std::int32_t calledPocket = 0;
    bool called = false;
    bool carrying = false;
    float yaw = 0, power = 0;
    glm::vec3 cueBall{0.0f};
};

std::string Describe(const Fingerprint& f)
{
    std::ostringstream out;
    out << "strikes " << f.strikes << " state " << static_cast<int>(f.state) << " turn " << f.onTurn
        << " over " << f.over << " pocket " << f.calledPocket << "/" << f.called << " carry " << f.carrying
        << " yaw " << f.yaw << " power " << f.power << " cue " << f.cueBall.x << "," << f.cueBall.z;
    return out.str();
}

// Discrete values must match exactly; yaw, power and cue ball are floats and get a small
// tolerance, so that rounding is not taken for a change. A yaw going from 10 to 10.0005 is the
// same, to 10.01 it is a change.
bool Same(const Fingerprint& a, const Fingerprint& b)
{
    return a.strikes == b.strikes && a.state == b.state && a.onTurn == b.onTurn && a.over == b.over &&
           a.calledPocket == b.calledPocket && a.called == b.called && a.carrying == b.carrying &&
           std::abs(a.yaw - b.yaw) < 1e-3f && std::abs(a.power - b.power) < 1e-4f &&
           glm::length(a.cueBall - b.cueBall) < 1e-4f;
}

/// The facts of the shot in play, as the rules need them to name a winner.
struct Shot
{
    // Fixed when the server takes the strike, as are onEight, isBreak and calledPocket;
    // eightPocket and scratch are filled in while the shot runs.
    std::string shooter;
    bool onEight = false;
    bool isBreak = false;
    int calledPocket = 0;
    // -1 while the 8-ball has not been pocketed in this shot.
    int eightPocket = -1;
    bool scratch = false;
};

class MatchRun
{
public:
    // The match draws from its own Random rather than DrawPlan's, so the number of draws a plan
    // took does not shift the choices made in play.
    explicit MatchRun(const FaultPlan& plan) : plan_(plan), peers_(plan.seed), random_(plan.seed * 7919 + 3)
    {}

    // Runs the phases in order and skips the rest once one is stuck, since each builds on the
    // state the one before it left. A match that ends early under the faults still passes through
    // Heal and Finish, so its result is judged too.
    MatchVerdict Play()
    {
        Start();
        if (!verdict_.stuck)
            FaultyPhase();
        if (!verdict_.stuck)
            Heal();
        if (!verdict_.stuck)
            HealedPhase();
        if (!verdict_.stuck)
            Finish();
        verdict_.virtualSeconds = peers_.Now();
        return verdict_;
    }

private:
    // ---------------------------------------------------------------- peers and time

    App& Server() { return peers_.Server(); }
    static GameManager* Match(App& app) { return GameManager::Instance(app); }
    static Game::MatchPhysics& Table(App& app) { return *Game::MatchPhysics::Instance(app); }
    static Game::BoardManager& Board(App& app) { return *Game::BoardManager::Instance(app); }
    App& Client(int i) { return *clients_[static_cast<std::size_t>(i)]; }
    std::string SeatOf(int i) { return MatchPeers::Session(Client(i))->gameId; }
    bool Over() { return Testing::Over(Server()); }
    bool Rolling() { return Testing::Rolling(Server()); }

    // The run's single step of virtual time. Observe follows each one, because the shot facts it
    // collects may be gone from the board a tick later; a wait that bypassed this would miss them.
    void Tick(double dt)
    {
        peers_.Tick(dt);
        Observe();
    }
    void Run(double seconds, double dt = 1.0 / 30)
    {
        // The 1e-9 taken off keeps rounding from adding a sliver of a step, and it is added back
        // to size the last one: Run(0.05) makes one step of 1/30 s and one of about 0.0167 s.
        const double end = peers_.Now() + seconds - 1e-9;
        while (peers_.Now() < end)
            Tick(std::min(dt, end + 1e-9 - peers_.Now()));
    }
    // The condition is tested before the clock, so one that already holds costs no time and one
    // that comes true on the last step still counts. Reaching the limit gives false.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt = 1.0 / 30)
    {
        const double end = peers_.Now() + maxSeconds;
        while (!condition()) {
            if (peers_.Now() >= end)
                return false;
            Tick(dt);
        }
        return true;
    }

    void Note(std::string text) { verdict_.notes.push_back(std::move(text)); }
    // Returns nothing, so that a phase can write `return Stuck(...)` and leave at once. With
    // tracing on it prints the logs of the server and both clients, so both clients must exist by
    // then.
    void Stuck(const std::string& why)
    {
        if (trace_)
            for (App* app : {&Server(), clients_[0], clients_[1]})
                for (const auto& line : app->Log().Captured())
                    std::fprintf(stderr, "  [%s] %s\n", app == &Server() ? "server" : "client",
                                 line.text.c_str());
        verdict_.stuck = true;
        Note("stuck: " + why);
    }
    void Wrong(const std::string& why)
    {
        verdict_.wrongResult = true;
        Note("wrong result: " + why);
    }
    void Desync(const std::string& why)
    {
        verdict_.desync = true;
        Note("desync: " + why);
    }

    void Quiet(App& app) { app.Log().SetCapture(trace_); }

    void Start()
    {
        Quiet(Server());
        // Set before the clients are added, so that connecting already suffers the faults.
        peers_.Memory().SetDefaultConditions({plan_.latency, plan_.jitter, plan_.loss, plan_.duplicate});
        for (int i = 0; i < 2; ++i) {
            clients_[static_cast<std::size_t>(i)] = &peers_.AddClient(names_[static_cast<std::size_t>(i)]);
            Quiet(Client(i));
            // Two test accounts may draw the same id; two players of one match never share one.
            if (i == 1 && SeatOf(1) == SeatOf(0))
                MatchPeers::Session(Client(1))->gameId += "1";
            peers_.Join(Client(i), sessions_[static_cast<std::size_t>(i)]);
        }
        // Drawn even when the plan has no hostile phone, which keeps the later draws from
        // depending on that.
        hostileSeat_ = random_.Range(0, 2);
        // The match starts under the faults; a client that missed it is brought back when the network heals.
        // A client whose connection failed under the faults looks for its match again, as the lobby does.
        for (int round = 0; round < 8 && !ServerReady(); ++round) {
            // Up to 8 rounds of 30 s, 240 virtual seconds in all. A client still trying to connect
            // is left alone; one that is offline starts again.
            for (int i = 0; i < 2; ++i)
                if (MatchPeers::Connection(Client(i)).CurrentState().Name() == std::string("OfflineState"))
                    peers_.Join(Client(i), sessions_[static_cast<std::size_t>(i)]);
            RunUntil([&] { return ServerReady(); }, 30);
        }
        if (!ServerReady())
            return Stuck("the match never started on the server (" + Where() + ")");
        // Comes after ServerReady because the handlers attach to objects of a started match, the
        // cue stick among them.
        Watch();
    }

    /// Where each peer stands, for a note.
    std::string Where()
    {
        auto* server = Match(Server());
        std::string where = std::to_string(server ? server->players.size() : 0) + " players joined, ";
        if (auto* network = Server().Service<Net::NetworkManager>())
            where += std::to_string(network->ConnectedClientsIds().size()) +
                     " clients connected to the server" +
                     (Server().QuitRequested() ? ", which has quit" : "") + " at " +
                     std::to_string(peers_.Now()) + " s";
        for (int i = 0; i < 2; ++i) {
            auto* game = Match(Client(i));
            where += "; " + names_[static_cast<std::size_t>(i)] + " in " + Client(i).Scenes().ActiveName() +
                     ", " + MatchPeers::Connection(Client(i)).CurrentState().Name();
            if (game && game->player)
                where += game->player->IsOwner() ? ", owns its player" : ", holds a player it does not own";
            if (game && !game->currentPlayer)
                where += ", no seats";
        }
        return where;
    }

    // Covers what later code dereferences on the server without asking again: both seats, the seat
    // on turn and the cue stick.
    bool ServerReady()
    {
        auto* game = Match(Server());
        return game && game->isGameInit.Value() && game->currentPlayer && game->firstPlayer &&
               game->secondPlayer && Game::CueStickManager::Instance(Server());
    }

    void Watch()
    {
        App& server = Server();
        Game::CueStickManager::Instance(server)->strikeApplied.Connect([this] { OnServerStrike(); });
        // Reports are counted, not just stored, so that Finish can tell a second one from the
        // single one it expects.
        Game::MatchEnd::Instance(server)->resultReported.Connect([this](const Game::MatchReport& report) {
            ++reports_;
            report_ = report;
        });
    }

    // ---------------------------------------------------------------- what the server did

    void Trace(const std::string& what)
    {
        if (trace_)
            std::fprintf(stderr, "  %8.3f s  %s\n", peers_.Now(), what.c_str());
    }

    // Runs on the server's strike signal, not on a phone's word. It tallies the strike, checks
    // that a phone sent it and starts the facts of a new shot, replacing those of the last.
    void OnServerStrike()
    {
        ++strikes_;
        Trace("the server takes strike " + std::to_string(strikes_) + " for " +
              (Match(Server())->currentPlayer ? Match(Server())->currentPlayer->id : std::string("nobody")));
        App& server = Server();
        auto* game = Match(server);
        // A strike the hostile phone sent out of turn may reach the server in its own next turn; that one
        // plays it for itself. A strike for the other seat that its own phone did not send is a fault.
        const std::string seat = game->currentPlayer ? game->currentPlayer->id : "";
        // The tally is raised first and then compared with what Shoot sent: if a phone sent 3
        // strikes, a fourth taken for its seat is a fault, as when a strike duplicated on the way
        // is played twice.
        if (++strikesTakenFor_[seat] > strikesSentFor_[seat] &&
            !(plan_.hostile && seat == SeatOf(hostileSeat_)))
            Wrong("the server took a strike for " + seat + " that its phone did not send");
        Shot shot;
        shot.shooter = game->currentPlayer ? game->currentPlayer->id : "";
        // Read now, because the shot itself can change the remaining balls. A shooter is on the
        // 8-ball when it is the sole ball left.
        shot.onEight = game->currentPlayer &&
                       game->currentPlayer->remainingBalls == std::vector<int>{Game::kEightBallIndex};
        shot.isBreak = strikes_ == 1;
        if (const auto* call = Game::PocketCall::Instance(server))
            shot.calledPocket = call->selectedPocketIndex;
        shot_ = shot;
    }

    // Until the server has its match managers there is nothing to read. Afterwards this first
    // collects the facts of the shot and then looks for the end, since a pot and the end it brings
    // may show in the same tick.
    void Observe()
    {
        App& server = Server();
        auto* game = Match(server);
        if (!game || !Game::BoardManager::Instance(server))
            return;
        if (shot_ && !endSeen_) {
            auto& board = Board(server);
            // A pocket or scratch once seen is kept for the shot, whatever the board shows
            // afterwards, because the winner may be judged some ticks later.
            if (board.indexPocketed8Ball >= 0)
                shot_->eightPocket = board.indexPocketed8Ball;
            shot_->scratch = shot_->scratch || board.cueBallPotted;
        }
        if (!endSeen_ && game->CurrentGameState() == GameState::isGameOver)
            OnServerEnd(*game);
    }

    std::string OtherSeat(const std::string& id)
    {
        auto* game = Match(Server());
        return id == game->firstPlayer->id ? game->secondPlayer->id : game->firstPlayer->id;
    }

    // Judges the winner once, from facts the run gathered itself. A surrender gives the match to
    // the other seat; otherwise an 8-ball pocketed after the break decides. Any other end is
    // wrong, including one caused by the hostile phone's surrender call, which does not set
    // surrenderedSeat_.
    void OnServerEnd(GameManager& game)
    {
        endSeen_ = true;
        if (!game.winner)
            return Wrong("the match ended without a winner");
        const std::string winner = game.winner->id;
        std::string expected;
        if (!surrenderedSeat_.empty()) {
            expected = OtherSeat(surrenderedSeat_);
            verdict_.endedBySurrender = true;
        } else if (shot_ && shot_->eightPocket >= 0 && !shot_->isBreak) {
            // The shooter wins with nothing but the 8-ball left, no scratch and the called pocket:
            // with pocket 2 called, the 8-ball in 2 wins, while in 3 it gives the match to the
            // other seat.
            const bool shooterWins =
                shot_->onEight && !shot_->scratch && shot_->eightPocket == shot_->calledPocket;
            expected = shooterWins ? shot_->shooter : OtherSeat(shot_->shooter);
        } else {
            return Wrong("the match ended with neither a surrender nor the 8-ball (winner " + winner + ")");
        }
        if (winner != expected)
            Wrong("the server names " + winner + " the winner where the rules give " + expected);
    }

    // A manager that the server does not have leaves its fields at their defaults, so two such
    // prints still compare equal there.
    Fingerprint Print()
    {
        App& server = Server();
        auto* game = Match(server);
        Fingerprint f;
        f.strikes = strikes_;
        f.state = game->CurrentGameState();
        f.onTurn = game->currentPlayer ? game->currentPlayer->id : "";
        f.over = Board(server).MatchOver();
        if (const auto* call = Game::PocketCall::Instance(server)) {
            f.calledPocket = call->selectedPocketIndex;
            f.called = call->choosedPocket8Ball;
        }
        if (const auto* hand = Game::CueBallManager::Instance(server))
            f.carrying = hand->isMouseButtonPressed;
        if (const auto* stick = Game::CueStickManager::Instance(server)) {
            f.yaw = stick->targetYaw;
            f.power = stick->v_forceValue;
        }
        f.cueBall = Table(server).World().Position(Table(server).Body(Game::kCueBallIndex));
        return f;
    }

    // ---------------------------------------------------------------- the phones

    int OnTurnIndex()
    {
        // Follows the server's view. With nobody on turn it falls back to 0, so a caller to whom
        // that matters checks currentPlayer first, as HostileProbe does.
        const auto* game = Match(Server());
        const std::string id = game && game->currentPlayer ? game->currentPlayer->id : "";
        return SeatOf(1) == id ? 1 : 0;
    }

    bool Seated(int i)
    {
        App& c = Client(i);
        auto* game = Match(c);
        return game && game->player && game->player->IsOwner() && game->currentPlayer && game->firstPlayer &&
               Game::CueStickManager::Instance(c) &&
               MatchPeers::Connection(c).CurrentState().Name() == std::string("ClientConnectedState");
    }

    bool ShowsResult(int i)
    {
        auto* game = Match(Client(i));
        return game && game->CurrentGameState() == GameState::isGameOver && game->winner;
    }

    /// The server ends its session 30 s after the end: a player still away then has left the match.
    bool Gone(int i) { return Server().QuitRequested() && !ShowsResult(i); }

    /// In the match, or past it: seated, showing the result, or left behind by a server that has quit.
    bool Present(int i) { return Seated(i) || (Over() && (ShowsResult(i) || Gone(i))); }

    /// The phone sees its own turn to aim, as the server does.
    bool ShooterReady(int i)
    {
        if (!Seated(i) || Rolling())
            return false;
        App& c = Client(i);
        auto* game = Match(c);
        auto* server = Match(Server());
        // A delayed client can still show an older turn, so both sides must name this seat and the
        // same state; strikeTakenThisTurn rules out a second strike in one turn.
        return game->currentPlayer->id == SeatOf(i) && server->currentPlayer->id == SeatOf(i) &&
               GameManager::IsAimingState(game->CurrentGameState()) &&
               game->CurrentGameState() == server->CurrentGameState() &&
               !Game::CueStickManager::Instance(c)->strikeTakenThisTurn;
    }

    /// The phone on turn plays one shot; false when the server did not take it within 5 s.
    bool Shoot(int i, double acceptSeconds = 5)
    {
        App& phone = Client(i);
        if (auto* call = Game::PocketCall::Instance(phone); call && call->AwaitingChoice()) {
            call->SelectPocket8Ball(random_.Range(0, Game::PocketCall::kPocketCount));
            RunUntil([&] { return Over() || !Game::PocketCall::Instance(Server())->AwaitingChoice(); }, 10);
            if (!RunUntil([&] { return Over() || ShooterReady(i); }, 10))
                return false;
        }
        // An end in the meantime is not a refused shot, so it counts as success; callers ask
        // Over() themselves.
        if (Over())
            return true;
        const auto target = Testing::RandomTarget(Server(), random_);
        if (!target)
            return false;
        const int before = strikes_;
        // Counted before the strike leaves, so that OnServerStrike finds it in the tally; a strike
        // that was not made is taken back below.
        ++strikesSent_;
        ++strikesSentFor_[SeatOf(i)];
        Trace("phone " + SeatOf(i) + " strikes");
        if (!Testing::StrikeToward(phone, *target, random_)) {
            --strikesSent_;
            --strikesSentFor_[SeatOf(i)];
            return false;
        }
        // A strike that is late stays counted as sent, and the unequal counts then keep
        // HostileProbe from judging.
        if (!RunUntil([&] { return strikes_ > before || Over(); }, acceptSeconds))
            return false;
        // The server marks the shot as rolling a step after it applies the strike.
        return RunUntil([&] { return Rolling() || Over(); }, 5);
    }

    void WaitForRest(double maxSeconds)
    {
        // The result is not passed on. A caller that must know whether the balls stopped asks
        // Rolling() afterwards, as HealedPhase does.
        RunUntil([&] { return !Rolling(); }, maxSeconds);
        Run(3.0); // the tray routine and the stick reset
    }

    // ---------------------------------------------------------------- the hostile phone

    /// One call that the server must refuse; true when it was sent.
    bool SendHostile(int kind, bool ownTurn)
    {
        App& h = Client(hostileSeat_);
        auto* game = Match(h);
        auto* stick = Game::CueStickManager::Instance(h);
        auto* hand = Game::CueBallManager::Instance(h);
        auto* hud = Hud::HudManager::Instance(h);
        auto* call = Game::PocketCall::Instance(h);
        if (!game || !game->player || !stick || !hand || !hud || !call)
            return false;
        const QString own = game->player->Id();
        const QString other = QString::fromStdString(OtherSeat(own.toStdString()));
        const glm::vec3 aim = glm::normalize(glm::vec3(random_.Range(-1.0f, 1.0f), 0.0f, 1.0f));
        const auto* server = Match(Server());
        // A kind that would be a rightful move at this moment is not sent; false tells
        // HostileProbe that there is nothing to judge.
        switch (kind) {
        case 0: // a strike for the other seat
            stick->StrikeTheBallRpc({0, 0, 0}, other, 0, 0, aim);
            return true;
        case 1: // its own strike, out of turn
            if (ownTurn)
                return false;
            stick->StrikeTheBallRpc({0, 0, 0}, own, 0, 0, aim);
            return true;
        case 2: // the ball in hand it does not have
            // On its own turn the phone may really have the ball in hand, except in
            // isReadyForStrike, where the server must refuse the whole press, drag and release.
            if (ownTurn && server->CurrentGameState() != GameState::isReadyForStrike)
                return false;
            hand->OnPointerDownFunctionRpc();
            hand->OnDragFunctionRpc(random_.Range(-0.5f, 0.5f), random_.Range(-1.0f, 1.0f));
            hand->OnPointerUpFunctionRpc();
            return true;
        case 3: // a pocket-call answer that is not its to give
            if (ownTurn && Game::PocketCall::Instance(Server())->selectPocket8Ball)
                return false;
            call->SelectPocket8BallRpc(random_.Range(0, Game::PocketCall::kPocketCount));
            return true;
        case 4: // the other seat's surrender
            hud->ReqSurrenderRpc(other);
            return true;
        case 5: // the stick and power of the seat on turn
            if (ownTurn)
                return false;
            stick->SetRotateRpc(random_.Range(-5.0f, 5.0f));
            stick->TapAndRotateCueStickRpc(random_.Range(0.0f, 360.0f));
            stick->UpdateForceValueRpc(random_.Range(0.1f, 1.0f));
            return true;
        default:
            return false;
        }
    }

    /// While the table rests and the seat on turn idles with time on its clock, the hostile phone tries a
    /// call; nothing the server shows may change.
    void HostileProbe()
    {
        // A strike of the phone on turn still on its way would look like the hostile call's doing.
        if (!plan_.hostile || Over() || Rolling() || !Seated(hostileSeat_) || strikesSent_ != strikes_)
            return;
        auto* server = Match(Server());
        // The wait below stays under 2 * 1.0 + 2.5 = 4.5 s, well inside the 12 asked of the clock,
        // so that a time-out is not mistaken for the call's effect.
        if (!server->currentPlayer || server->currentPlayer->timer < 12)
            return;
        const bool ownTurn = OnTurnIndex() == hostileSeat_;
        const int kind = random_.Range(0, 6);
        const Fingerprint before = Print();
        if (!SendHostile(kind, ownTurn))
            return;
        Trace("hostile call " + std::to_string(kind) + (ownTurn ? " on its turn" : " out of turn"));
        ++verdict_.hostileCalls;
        const int ownStrikes = strikesTakenFor_[SeatOf(hostileSeat_)];
        // A round trip at the worst delay plus 2.5 s: latency 0.4 and jitter 0.3 give 1.4 + 2.5 =
        // 3.9 s.
        Run(2.0 * (plan_.latency + plan_.jitter) + 2.5);
        const Fingerprint after = Print();
        // Its own strike from an earlier moment, late under the faults, plays its own turn: nothing to judge.
        if (strikesTakenFor_[SeatOf(hostileSeat_)] != ownStrikes)
            return;
        if (!Same(before, after))
            Wrong("a hostile call of kind " + std::to_string(kind) +
                  " changed the server: " + Describe(before) + " -> " + Describe(after));
    }

    /// While the balls roll, the hostile phone strikes again.
    void HostileStrikeWhileRolling()
    {
        if (!plan_.hostile || !Rolling() || !Seated(hostileSeat_))
            return;
        App& h = Client(hostileSeat_);
        // No prints are compared around this call, as a rolling table changes by itself.
        Game::CueStickManager::Instance(h)->StrikeTheBallRpc({0, 0, 0}, Match(h)->player->Id(), 0, 0,
                                                             glm::vec3(0, 0, 1));
        ++verdict_.hostileCalls;
        Trace("hostile strike while rolling");
    }

    // ---------------------------------------------------------------- the phases

    void CutClient(int i, double seconds)
    {
        // Each reconnect attempt opens a new transport: the outage takes them all.
        const std::string& name = names_[static_cast<std::size_t>(i)];
        // Transports are named after the client and a running number, so for "alice" this takes
        // "alice/1" to "alice/40", the open one and those of later attempts, for the same span.
        for (int n = 1; n <= 40; ++n)
            peers_.Memory().CutTransport(name + "/" + std::to_string(n), peers_.Now(),
                                         peers_.Now() + seconds);
        // Heal waits for this time, so an outage that outlasts the fault turns still runs its full
        // length.
        healNotBefore_ = std::max(healNotBefore_, peers_.Now() + seconds);
    }

    void RestartClient(int i)
    {
        auto& name = names_[static_cast<std::size_t>(i)];
        // The new name must be set before the App is made: its transports then differ from the old
        // ones, and an outage laid on "bob/1" to "bob/40" does not reach "bob-again".
        name += "-again";
        clients_[static_cast<std::size_t>(i)] = &peers_.RestartClient(Client(i), name);
        Quiet(Client(i));
        MatchPeers::Connection(Client(i)).StartClient("127.0.0.1", 7777,
                                                      sessions_[static_cast<std::size_t>(i)]);
    }

    void FaultyPhase()
    {
        // Here `turn` counts passes of this loop, not changes of seat. A shot that is not ready or
        // not taken in time is no fault while the network is bad; the loop goes on to the next
        // pass.
        for (int turn = 0; turn < plan_.faultTurns && !Over(); ++turn) {
            const int i = OnTurnIndex();
            const std::string seat = SeatOf(i);
            const bool idle = std::find(plan_.timeoutTurns.begin(), plan_.timeoutTurns.end(), turn) !=
                              plan_.timeoutTurns.end();
            if (idle) {
                // The seat lets its clock run out; the hostile phone tries its calls meanwhile.
                const auto passed = [&] {
                    auto* game = Match(Server());
                    return Over() || !game->currentPlayer || game->currentPlayer->id != seat;
                };
                for (int probe = 0; probe < 3 && !passed(); ++probe)
                    HostileProbe();
                // After at most three probes the seat idles until the server moves the turn on, 45
                // s at the longest.
                RunUntil(passed, 45);
                Run(1.0);
            } else if (RunUntil([&] { return Over() || ShooterReady(i); }, 40)) {
                HostileProbe();
                // Under loss and delay the strike may take its time to arrive.
                if (!Over() && ShooterReady(i) && Shoot(i, 20)) {
                    Run(0.5);
                    HostileStrikeWhileRolling();
                    WaitForRest(60);
                }
            }
            ++verdict_.turns;
            // Cut first and restart second: should both fall on one turn and one client, the
            // restarted one comes up under a new name that the outage does not cover.
            if (turn == plan_.outageAfterTurn)
                CutClient(random_.Range(0, 2), plan_.outageSeconds);
            if (turn == plan_.restartAfterTurn && !Over())
                RestartClient(random_.Range(0, 2));
        }
    }

    void Heal()
    {
        if (peers_.Now() < healNotBefore_)
            Run(healNotBefore_ - peers_.Now());
        peers_.Memory().SetDefaultConditions({});
        // A player whose automatic retries failed presses the reconnect panel's button, or the lobby's
        // rejoin offer after a restart; both start a client from the rejoin record.
        const auto back = [&] { return Present(0) && Present(1); };
        // Starting again is left to clients in OfflineState; one whose automatic reconnect is
        // under way keeps it, with 30 s a round to succeed.
        for (int round = 0; round < 8 && !back(); ++round) {
            for (int i = 0; i < 2; ++i)
                if (!Present(i) &&
                    MatchPeers::Connection(Client(i)).CurrentState().Name() == std::string("OfflineState"))
                    MatchPeers::Connection(Client(i)).StartClient("127.0.0.1", 7777,
                                                                  sessions_[static_cast<std::size_t>(i)]);
            RunUntil(back, 30);
        }
        if (!back())
            return Stuck("a client did not get back into the match once the network healed (" + Where() +
                         ")");
        WaitForRest(60);
        CheckAtRest("once healed");
    }

    void HealedPhase()
    {
        // Two bounds, 200 turns and 3600 virtual seconds, turn a match that never ends into a
        // stuck one. On the healed network a missed turn or a strike not taken is a fault, unlike
        // in FaultyPhase.
        const double end = peers_.Now() + 3600;
        for (int turn = 0; !Over(); ++turn) {
            if (turn >= 200 || peers_.Now() > end)
                return Stuck("no result after " + std::to_string(turn) + " healed turns");
            // With surrenderAfterTurn at 4, turns 0 to 3 are played and the seat then on turn
            // gives up.
            if (turn == plan_.surrenderAfterTurn) {
                const int i = OnTurnIndex();
                // Noted before the button is pressed, since OnServerEnd may run within the next
                // tick and needs it to name the winner.
                surrenderedSeat_ = SeatOf(i);
                Hud::HudManager::Instance(Client(i))->OnSurrenderButtonClicked();
                if (!RunUntil([&] { return Over(); }, 5))
                    return Stuck("a surrender did not end the match");
                break;
            }
            // The seat is looked up afresh at each step, as the turn may pass by time-out during
            // the wait.
            const auto ready = [&] { return Over() || ShooterReady(OnTurnIndex()); };
            if (!RunUntil(ready, 40))
                return Stuck("the seat on turn never got its shot");
            if (Over())
                break;
            if (!Shoot(OnTurnIndex()))
                return Stuck("the server refused the strike of the phone on turn");
            WaitForRest(60);
            if (Rolling())
                return Stuck("the balls never came to rest (state " +
                             std::to_string(static_cast<int>(Match(Server())->CurrentGameState())) +
                             ", completing " + std::to_string(Board(Server()).IsProcessingTurnCompletion()) +
                             ", at " + std::to_string(peers_.Now()) + " s)");
            ++verdict_.turns;
            // One desync is enough to count; the match plays on to its result.
            if (!Over() && !verdict_.desync)
                CheckAtRest("after a healed turn");
        }
    }

    void Finish()
    {
        App& server = Server();
        // A client left behind by a server that has quit cannot show a result and is not waited
        // for.
        const auto shown = [&] { return (ShowsResult(0) || Gone(0)) && (ShowsResult(1) || Gone(1)); };
        if (!RunUntil(shown, 15))
            return Stuck("a client never showed the result (" + Where() + ")");
        // Leaves time for a second report or a late change to show before the counts are read.
        if (!Server().QuitRequested())
            Run(3.0);
        const std::string winner = Match(server)->winner ? Match(server)->winner->id : "";
        for (int i = 0; i < 2; ++i)
            if (ShowsResult(i) && Match(Client(i))->winner->id != winner)
                Wrong("client " + std::to_string(i) + " shows " + Match(Client(i))->winner->id +
                      " as the winner, the server " + winner);
        if (reports_ != 1) {
            Wrong("the result was reported " + std::to_string(reports_) + " times");
        } else {
            const auto& records = Match(server)->playerData;
            // The report labels players by their place in playerData: a winner in record 0 is
            // "player1", any other is "player2".
            const std::string label =
                !records.empty() && records[0].gameId.toStdString() == winner ? "player1" : "player2";
            if (report_.winner != label)
                Wrong("the report names " + report_.winner + " where the winner is " + label);
        }
        CheckAtRest("at the end");
    }

    // ---------------------------------------------------------------- the comparison

    std::string Difference(App& client)
    {
        // Names the first difference found, or returns an empty string when there is none. The
        // client's seats come first because later checks dereference them.
        App& server = Server();
        auto* c = Match(client);
        auto* s = Match(server);
        if (!c || !c->currentPlayer || !c->firstPlayer || !c->secondPlayer)
            return "no seats";
        if (Board(client).potted != Board(server).potted)
            return "potted balls";
        if (Board(client).pottedBalls != Board(server).pottedBalls)
            return "tray";
        if (c->currentPlayer->id != s->currentPlayer->id)
            return "turn";
        if (c->CurrentGameState() != s->CurrentGameState())
            return "state " + std::to_string(static_cast<int>(c->CurrentGameState())) + " vs " +
                   std::to_string(static_cast<int>(s->CurrentGameState()));
        if (Game::CueBallManager::Instance(client)->handImageShown !=
            Game::CueBallManager::Instance(server)->handImageShown)
            return std::string("ball in hand (client ") +
                   (Game::CueBallManager::Instance(client)->handImageShown ? "shows" : "hides") +
                   " it, state " + std::to_string(static_cast<int>(s->CurrentGameState())) + ")";
        for (auto seat : {&GameManager::firstPlayer, &GameManager::secondPlayer}) {
            if ((c->*seat)->remainingBalls != (s->*seat)->remainingBalls)
                return "remaining balls";
            if ((c->*seat)->ballGroupType != (s->*seat)->ballGroupType)
                return "groups";
        }
        for (int ball = 0; ball < Game::kBallCount; ++ball) {
            if (Table(client).InPlay(ball) != Table(server).InPlay(ball))
                return Game::BallName(ball) + " in play";
            if (!Table(server).InPlay(ball))
                continue;
            const glm::vec3 sp = Table(server).World().Position(Table(server).Body(ball));
            const glm::vec3 cp = Table(client).World().Position(Table(client).Body(ball));
            const bool pocketed = Table(server).World().HeldByHole(Table(server).Body(ball)) >= 0;
            // A ball held by a pocket may lie differently on each peer and gets 0.2 m; one on the
            // cloth gets 0.0001 m. So 0.05 m off passes in a pocket and fails on the table.
            if (glm::length(sp - cp) > (pocketed ? 0.2f : 1e-4f))
                return Game::BallName(ball) + " position (" + std::to_string(glm::length(sp - cp)) +
                       " m off, moving at " +
                       std::to_string(glm::length(Table(client).World().Velocity(Table(client).Body(ball)))) +
                       " m/s here, " +
                       std::to_string(glm::length(Table(server).World().Velocity(Table(server).Body(ball)))) +
                       " m/s on the server)";
        }
        return "";
    }

    /// Both clients hold the server's table; a difference gets one more second to settle.
    bool CheckAtRest(const std::string& when)
    {
        // A late strike of the hostile phone's own may have started a shot meanwhile: it rests first.
        for (int wait = 0; wait < 3 && Rolling(); ++wait)
            WaitForRest(60);
        for (int i = 0; i < 2; ++i) {
            if (Gone(i))
                continue;
            std::string diff = Difference(Client(i));
            if (!diff.empty()) {
                Run(1.0);
                diff = Difference(Client(i));
            }
            if (!diff.empty() && trace_)
                for (int ball = 0; ball < Game::kBallCount; ++ball)
                    for (App* app : {&Server(), clients_[0], clients_[1]}) {
                        const glm::vec3 p = Table(*app).World().Position(Table(*app).Body(ball));
                        const auto* sync = Table(*app).BallObject(ball)->GetComponent<Game::BallNetwork>();
                        std::fprintf(stderr, "  %s %s %.5f %.5f %.5f in play %d held %d kinematic %d\n",
                                     Game::BallName(ball).c_str(),
                                     app == &Server()     ? "server"
                                     : app == clients_[0] ? "client0"
                                                          : "client1",
                                     p.x, p.y, p.z, Table(*app).InPlay(ball), sync && sync->HeldAtRest(),
                                     Table(*app).World().IsKinematic(Table(*app).Body(ball)));
                    }
            if (!diff.empty()) {
                // The first client that differs ends the check; a client after it is not compared.
                Desync(names_[static_cast<std::size_t>(i)] + " " + when + ": " + diff);
                return false;
            }
        }
        return true;
    }

    FaultPlan plan_;
    MatchPeers peers_;
    Random random_;
    // Borrowed from peers_, which makes and restarts the Apps.
    std::array<App*, 2> clients_{};
    std::array<std::string, 2> names_{"alice", "bob"};
    const std::array<std::string, 2> sessions_{"ps-alice", "ps-bob"};
    MatchVerdict verdict_;
    int hostileSeat_ = 0;
    int strikes_ = 0;
    // Strikes sent by Shoot; those of the hostile phone's extra calls are left out.
    int strikesSent_ = 0;
    std::map<std::string, int> strikesSentFor_, strikesTakenFor_;
    int reports_ = 0;
    Game::MatchReport report_;
    std::optional<Shot> shot_;
    bool endSeen_ = false;
    std::string surrenderedSeat_;
    double healNotBefore_ = 0;
    // Setting the variable is enough, whatever its value.
    const bool trace_ = std::getenv("PELLUCOR_MATCH_TRACE") != nullptr;
};

} // namespace

std::string Describe(const FaultPlan& p)
{
    std::ostringstream out;
    out << "loss " << p.loss << " duplicates " << p.duplicate << " delay " << p.latency << "+" << p.jitter
        << " turns " << p.faultTurns << " outage " << p.outageAfterTurn << "/" << p.outageSeconds
        << "s restart " << p.restartAfterTurn << " time-outs";
    for (int t : p.timeoutTurns)
        out << " " << t;
    out << " hostile " << p.hostile << " surrender " << p.surrenderAfterTurn;
    return out.str();
}

MatchVerdict PlayFaultyMatch(const FaultPlan& plan)
{
    MatchVerdict v = MatchRun(plan).Play();
    // The plan is added only when there is something to report, so a match without faults keeps an
    // empty list.
    if (!v.notes.empty())
        v.notes.push_back("faults: " + Describe(plan));
    return v;
}

} // namespace Pellucor::Bench
