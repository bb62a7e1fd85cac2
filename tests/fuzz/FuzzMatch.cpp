/*
 * Runs a server and two clients in one process on a shared in-memory network and virtual clock,
 * brings them to the first turn, then lets a caller put bytes on the links. Every transport the
 * programs create is wrapped in a tap, which remembers the connection it opened, records traffic
 * and queues messages posing as the server's. MatchWorld::Tick drives all of it: waits, recovery
 * and handshakes are loops around that method. The programs own the taps; the world keeps raw
 * pointers, which a tap's destruction removes.
 */
#include "fuzz/FuzzMatch.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/SceneObject.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerData.h"
#include "online/backend/APIManager.h"
#include "scenes/PeerBuilder.h"
#include "support/MatchPeers.h"
#include "support/ShotDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Pellucor::Fuzz {

using Net::Delivery;
using Net::TransportEvent;

// ---------------------------------------------------------------- the tapped transport

bool TapTransport::Listen(const std::string& address, std::uint16_t port)
{
    return inner_->Listen(address, port);
}

bool TapTransport::Connect(const std::string& address, std::uint16_t port, Net::PeerId& peer)
{
    if (!inner_->Connect(address, port, peer))
        return false;
    // The id is known before the handshake is done, so connecting_ marks the time in which server_
    // is set but nothing may be injected yet. Poll clears it on the Connected event.
    server_ = peer;
    connecting_ = true;
    return true;
}

bool TapTransport::Send(Net::PeerId peer, Delivery delivery, std::span<const std::uint8_t> data)
{
    // Recorded before the inner send and whatever its result, so a refused message is in the
    // record too. SendAsSelf bypasses this method, and its bytes are not recorded.
    if (record)
        record->push_back({true, delivery, {data.begin(), data.end()}});
    return inner_->Send(peer, delivery, data);
}

void TapTransport::Poll(std::vector<TransportEvent>& events)
{
    // The caller's vector may already hold events; with three in it and two polled, the loop
    // visits only indices 3 and 4.
    const std::size_t first = events.size();
    inner_->Poll(events);
    for (std::size_t i = first; i < events.size(); ++i) {
        const TransportEvent& e = events[i];
        if (e.peer != server_)
            continue;
        if (e.type == TransportEvent::Type::Connected)
            connecting_ = false;
        // Later events of this batch that carry the old id no longer match, and the queue below is
        // dropped instead of delivered.
        if (e.type == TransportEvent::Type::Disconnected)
            server_ = 0;
        if (e.type == TransportEvent::Type::Data && record)
            record->push_back({false, e.delivery, e.data});
    }
    // A hostile server's messages arrive on a live connection only, like everything else it sends.
    if (server_ != 0 && !connecting_)
        for (auto& e : pending_)
            events.push_back(std::move(e));
    // Cleared in either case: what was queued while the link was down or still opening is
    // discarded, not saved for the next connection.
    pending_.clear();
}

void TapTransport::SendAsSelf(Delivery delivery, std::span<const std::uint8_t> data)
{
    if (server_ != 0 && !connecting_)
        inner_->Send(server_, delivery, data);
}

void TapTransport::DeliverAsServer(Delivery delivery, std::span<const std::uint8_t> data)
{
    if (data.size() > inner_->Options().maxMessageBytes)
        return; // the transport drops it on receipt
    // Copied, because the caller's span need not outlive this call while the event waits for the
    // next Poll.
    pending_.push_back({TransportEvent::Type::Data, server_, delivery, {data.begin(), data.end()}});
}

// ---------------------------------------------------------------- the match

namespace {

ConnectionManager& Connection(App& app)
{
    return *ApplicationEntryPoint::Singleton(app)->GetConnectionManager();
}

} // namespace

// Order matters: a listening server, then each client through sign-in to the lobby, then both
// sessions. A wait that runs out returns with ready_ false and may leave later peers null, so ask
// Ready() before using Alice() or Bob().
MatchWorld::MatchWorld(std::uint64_t seed) : network_([this] { return now_; }, seed), seed_(seed)
{
    server_ = Build("server", MultiplayerRole::Server);
    if (!RunUntil(
            [&] { return Connection(*server_).CurrentState().Name() == std::string("ServerListeningState"); },
            5))
        return;
    // `slot` points at the member itself because Tick reads alice_ and bob_: a client must be
    // stored there before RunUntil can advance it.
    for (auto [name, slot] : {std::pair{"alice", &alice_}, std::pair{"bob", &bob_}}) {
        *slot = Build(name, MultiplayerRole::Client);
        App& client = **slot;
        if (!RunUntil(
                [&] { return client.Scenes().ActiveName() == "AuthMenu" && APIManager::instance(client); },
                5))
            return;
        APIManager::instance(client)->SetTestUserData();
        if (!RunUntil([&] { return client.Scenes().ActiveName() == "LobbyMenu"; }, 5))
            return;
    }
    Connection(*alice_).StartClient("127.0.0.1", 7777, "alice-session");
    Connection(*bob_).StartClient("127.0.0.1", 7777, "bob-session");
    ready_ = RunUntil(
        [&] {
            using Testing::MatchPeers;
            return MatchPeers::AtTheBreak(*server_) && MatchPeers::AtTheBreak(*alice_) &&
                   MatchPeers::AtTheBreak(*bob_);
        },
        40);
    if (ready_) {
        // Kept while Alice is known to be in the match; LostOfAlice looks for them on the server
        // later, when her own program may have left.
        aliceId_ = alice_->Service<Net::NetworkManager>()->LocalClientId();
        aliceGameId_ = QString::fromStdString(APIManager::instance(*alice_)->gameId);
    }
}

// Tries seeds 5 to 24 until Bob has the turn and remembers the seed, so later calls build one
// world only. If none fits, the world of seed 24 is returned, possibly not ready, and the next
// call searches again.
std::unique_ptr<MatchWorld> MatchWorld::WithBobToBreak()
{
    static std::uint64_t found = 0;
    if (found != 0)
        return std::make_unique<MatchWorld>(found);
    std::unique_ptr<MatchWorld> world;
    for (std::uint64_t seed = 5; seed < 25; ++seed) {
        world = std::make_unique<MatchWorld>(seed);
        auto* game = world->Ready() ? Game::GameManager::Instance(world->Bob()) : nullptr;
        if (game && game->IsMyTurn()) {
            found = seed;
            break;
        }
    }
    return world;
}

std::string MatchWorld::LostOfAlice(bool connectionToo)
{
    // A world that never got ready, or whose server has quit, reports no loss.
    if (!ready_ || server_->QuitRequested())
        return {};
    const auto& connected = server_->Service<Net::NetworkManager>()->ConnectedClientsIds();
    if (connectionToo && std::find(connected.begin(), connected.end(), aliceId_) == connected.end())
        return "the server dropped Alice's connection";
    auto* game = Game::GameManager::Instance(*server_);
    if (!game)
        return "the server's match went away";
    for (const auto& record : game->playerData)
        if (record.gameId == aliceGameId_)
            return {};
    return "the server lost Alice's seat record";
}

// Members are destroyed in reverse order of declaration: the programs, and the taps they own, go
// while taps_ and network_ still exist, which onGone needs.
MatchWorld::~MatchWorld() = default;

std::unique_ptr<App> MatchWorld::Build(const std::string& name, MultiplayerRole role)
{
    PeerSetup setup;
    setup.role = role;
    setup.arguments = {name, "--port", "7777"};
    // Repeatable per peer: with seed 5 the server gets 5006, alice 5005 and bob 5003. Names of
    // equal length would share a seed.
    setup.seed = seed_ * 1000 + name.size();
    // The peers' console lines, for reading what a saved input does; silent otherwise.
    if (std::getenv("MATCH_FUZZER_LOG"))
        setup.log = [name](const LogLine& line) {
            std::fprintf(stderr, "[%s] %s\n", name.c_str(), line.text.c_str());
        };
    // May be called again for the same program: the counter makes "bob/1", then "bob/2", while
    // taps_ holds the latest under "bob".
    setup.transports = [this, name](const Net::TransportOptions& o) {
        auto tap = std::make_unique<TapTransport>(
            network_.CreateTransport(name + "/" + std::to_string(++made_[name]), o));
        taps_[name] = tap.get();
        // The network layer lets a closed transport go when it has drained; the slot goes with it.
        tap->onGone = [this, name](TapTransport* gone) {
            // A newer tap may already hold the slot when the old one dies; erasing by name alone
            // would remove the live one.
            if (auto it = taps_.find(name); it != taps_.end() && it->second == gone)
                taps_.erase(it);
        };
        return tap;
    };
    auto app = BuildPeer(std::move(setup));
    app->Tick(0);
    return app;
}

// Null while the program has no transport. Ask again after a Tick instead of keeping the pointer,
// since the tap may have been destroyed.
TapTransport* MatchWorld::Tap(const std::string& name)
{
    auto it = taps_.find(name);
    return it == taps_.end() ? nullptr : it->second;
}

bool MatchWorld::Healthy()
{
    // Must come first: the checks below dereference all three programs.
    if (!ready_ || server_->QuitRequested() || alice_->QuitRequested() || bob_->QuitRequested())
        return Why("quit");
    for (App* app : {alice_.get(), bob_.get()})
        if (Connection(*app).CurrentState().Name() != std::string("ClientConnectedState"))
            return Why(Connection(*app).CurrentState().Name());
    auto* game = Game::GameManager::Instance(*server_);
    if (!game || !game->isGameInit.Value())
        return Why("no game");
    if (game->CurrentGameState() == Game::GameState::isGameOver)
        return Why("over");
    return true;
}

bool MatchWorld::Why(const std::string& why)
{
    if (std::getenv("MATCH_FUZZER_VERBOSE"))
        std::fprintf(stderr, "unhealthy: %s\n", why.c_str());
    return false;
}

void MatchWorld::Tick(double dt)
{
    // The clock moves before anyone runs; network_ reads it through the lambda from the
    // constructor, so all peers of a frame see one time.
    now_ += dt;
    for (App* app : {server_.get(), alice_.get(), bob_.get()})
        if (app && !app->QuitRequested())
            app->Tick(dt);
    // Mallory has no program to poll her link. Only here does malloryPeer_ become non-zero, which
    // is why MalloryConnect ticks.
    if (mallory_) {
        std::vector<TransportEvent> events;
        mallory_->Poll(events);
        for (const auto& e : events) {
            if (e.type == TransportEvent::Type::Connected)
                malloryPeer_ = e.peer;
            if (e.type == TransportEvent::Type::Disconnected)
                malloryPeer_ = 0;
        }
        mallory_->Flush();
    }
}

void MatchWorld::Recover(double seconds)
{
    for (double t = 0; t < seconds && !server_->QuitRequested() && !Healthy(); t += 0.1)
        Tick(0.1);
}

void MatchWorld::Run(double seconds)
{
    for (double t = 0; t < seconds; t += 1.0 / 60.0)
        Tick();
}

bool MatchWorld::RunUntil(const std::function<bool()>& condition, double maxSeconds)
{
    // The condition is tested before the limit, so one already true costs no tick and one met on
    // the last tick still counts. Five virtual seconds are about 300 ticks.
    for (double t = 0; !condition(); t += 1.0 / 60.0) {
        if (t >= maxSeconds)
            return false;
        Tick();
    }
    return true;
}

void MatchWorld::MalloryConnect()
{
    mallory_.reset(); // a process that goes away: the server hears of it
    malloryPeer_ = 0;
    Net::TransportOptions options;
    options.maxPeers = 1;
    mallory_ = network_.CreateTransport("mallory/" + std::to_string(++malloryCount_), options);
    Net::PeerId peer = 0;
    if (!mallory_->Connect("127.0.0.1", 7777, peer))
        return;
    // Nothing can be sent before the transport's handshake completes.
    for (int i = 0; i < 30 && malloryPeer_ == 0; ++i)
        Tick();
}

void MatchWorld::MallorySend(Delivery delivery, std::span<const std::uint8_t> data)
{
    if (mallory_ && malloryPeer_ != 0)
        mallory_->Send(malloryPeer_, delivery, data);
}

void MatchWorld::MalloryLeave()
{
    if (mallory_ && malloryPeer_ != 0)
        mallory_->Disconnect(malloryPeer_);
}

// The taps keep only the addresses, so both vectors must outlive the recording. Each tap records
// both directions, told apart by `sent`; a tap created later by a reconnect does not record until
// this is called again.
void MatchWorld::StartRecording(std::vector<TapTransport::Record>& bobSent,
                                std::vector<TapTransport::Record>& aliceReceived)
{
    if (auto* tap = BobTap())
        tap->record = &bobSent;
    if (auto* tap = AliceTap())
        tap->record = &aliceReceived;
}

} // namespace Pellucor::Fuzz
