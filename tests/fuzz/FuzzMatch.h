#pragma once

#include "engine/net/MemoryNetwork.h"
#include "engine/net/NetworkTypes.h"
#include "engine/net/Transport.h"
#include "engine/runtime/App.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Pellucor::Fuzz {

/// A transport of the in-memory network with a tap: hostile bytes can go out on its live connection
/// as if its own program had written them, or come in as if its peer had, and everything that
/// crosses it can be recorded.
class TapTransport final : public Net::Transport
{
public:
    explicit TapTransport(std::unique_ptr<Net::MemoryTransport> inner) : inner_(std::move(inner)) {}
    ~TapTransport() override
    {
        if (onGone)
            onGone(this);
    }

    bool Listen(const std::string& address, std::uint16_t port) override;
    bool Connect(const std::string& address, std::uint16_t port, Net::PeerId& peer) override;
    bool Send(Net::PeerId peer, Net::Delivery delivery, std::span<const std::uint8_t> data) override;
    void Disconnect(Net::PeerId peer) override { inner_->Disconnect(peer); }
    void Poll(std::vector<Net::TransportEvent>& events) override;
    void Flush() override { inner_->Flush(); }
    void Shutdown() override { inner_->Shutdown(); }
    std::uint32_t RoundTripMs(Net::PeerId peer) const override { return inner_->RoundTripMs(peer); }
    const Net::TransportOptions& Options() const override { return inner_->Options(); }

    /// Out on the connection this client opened, through the real link.
    void SendAsSelf(Net::Delivery delivery, std::span<const std::uint8_t> data);
    /// Closes that connection, as a lost link would.
    void CloseToServer()
    {
        if (server_ != 0)
            inner_->Disconnect(server_);
    }
    /// Delivered with the next Poll as though the server had sent it; bounded like real receipt.
    void DeliverAsServer(Net::Delivery delivery, std::span<const std::uint8_t> data);

    /// When set, every message this transport sends and receives is appended here.
    struct Record
    {
        bool sent = false;
        Net::Delivery delivery = Net::Delivery::Reliable;
        std::vector<std::uint8_t> data;
    };
    std::vector<Record>* record = nullptr;
    std::function<void(TapTransport*)> onGone;

private:
    std::unique_ptr<Net::MemoryTransport> inner_;
    Net::PeerId server_ = 0;
    bool connecting_ = false;
    std::vector<Net::TransportEvent> pending_;
};

/// A dedicated server and two signed-in clients in a running match, built as the programs build
/// them, on one in-memory network and one virtual clock. Alice is the client under attack from a
/// hostile server; Bob's connection carries hostile bytes to the server; Mallory is a raw
/// connection that has not (or not yet) been approved.
class MatchWorld
{
public:
    explicit MatchWorld(std::uint64_t seed);
    ~MatchWorld();

    /// False when building the match did not reach its first turn.
    bool Ready() const { return ready_; }
    /// Whether the match is still one that hostile input can usefully be played against.
    bool Healthy();

    /// A match in which Bob has the break, so that his hostile calls also meet the checks that only
    /// the seat on turn passes. Which seed gives him the break is found once per process.
    static std::unique_ptr<MatchWorld> WithBobToBreak();

    App& Server() { return *server_; }
    App& Alice() { return *alice_; }
    App& Bob() { return *bob_; }
    TapTransport* AliceTap() { return Tap("alice"); }
    TapTransport* BobTap() { return Tap("bob"); }
    Net::MemoryNetwork& Memory() { return network_; }

    /// What the server has lost of Alice, who sent nothing hostile: her seat record, or (when
    /// `connectionToo`) her connection. Empty when nothing.
    std::string LostOfAlice(bool connectionToo);
    /// Lets up to `seconds` pass, in coarse frames, until the match is healthy again.
    void Recover(double seconds);
    void Tick(double dt = 1.0 / 60.0);
    void Run(double seconds);

    /// Opens a fresh raw connection to the server; the old one, if any, goes.
    void MalloryConnect();
    void MallorySend(Net::Delivery delivery, std::span<const std::uint8_t> data);
    void MalloryLeave();

    /// Records every message Bob sends and Alice receives from now on.
    void StartRecording(std::vector<TapTransport::Record>& bobSent,
                        std::vector<TapTransport::Record>& aliceReceived);

private:
    std::unique_ptr<App> Build(const std::string& name, MultiplayerRole role);
    TapTransport* Tap(const std::string& name);
    bool Why(const std::string& why);
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    double now_ = 0;
    Net::MemoryNetwork network_;
    std::uint64_t seed_;
    std::map<std::string, int> made_;
    std::map<std::string, TapTransport*> taps_;
    std::unique_ptr<App> server_, alice_, bob_;
    std::unique_ptr<Net::MemoryTransport> mallory_;
    Net::PeerId malloryPeer_ = 0;
    int malloryCount_ = 0;
    bool ready_ = false;
    Net::ClientId aliceId_ = 0;
    QString aliceGameId_;
};

/// Plays one fuzzer input against a world: a small program of steps, each taking what it needs
/// from the bytes (a missing byte reads as zero). See the step list in FuzzInput.cpp. True when
/// some of it went to Alice.
bool PlayInput(MatchWorld& world, std::span<const std::uint8_t> input);

/// Inputs that replay a recorded, valid exchange of a match: the seed corpus.
std::vector<std::vector<std::uint8_t>> MakeSeeds();

} // namespace Pellucor::Fuzz
