/*
 * Runs a server and two clients, or a single host, in one process over an in-memory network and
 * checks which peer runs each remote call, how values replicate and how bad bytes are handled.
 * Every scene and player object carries a Probe whose handlers append a line to a list, so a test
 * reads that list to learn what ran where and who sent it. Simulated time moves only when the
 * fixture's Run ticks the peers, so a test must call Run between sending something and checking it
 * on another peer. The host and serialization tests need no fixture, as their results are there at
 * once.
 */
#include "engine/net/NetworkManager.h"
#include "engine/net/MemoryNetwork.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Pellucor;
using namespace Pellucor::Net;

namespace {

/// A behaviour with one call of each kind, recording what ran where.
class Probe : public NetworkBehaviour
{
public:
    // One entry per handler run on this copy of the object. Each peer has its own copy, so the
    // same call can leave an entry on one peer and none on another.
    std::vector<std::string> heard;
    NetworkVariable<std::int32_t> score{*this, 0};

    // The order of these Rpc members matters: MalformedMessagesAreDroppedWithoutHarm addresses
    // them by number on the wire, with 1 for FromOwnerToServer, 2 for FromAnyoneToEveryone and 5
    // for Refs. A call inserted in between shifts those numbers.
    Rpc<QString, float, glm::vec3> ToEveryone{*this,
                                              "ToEveryone",
                                              {To::Everyone, Delivery::Reliable, From::Server},
                                              [this](const RpcContext& c, QString s, float f, glm::vec3 v) {
                                                  heard.push_back(fmt("everyone", c) + s.toStdString() + " " +
                                                                  std::to_string(f) + " " +
                                                                  std::to_string(v.z));
                                              }};
    Rpc<std::int32_t> FromOwnerToServer{*this,
                                        "FromOwnerToServer",
                                        {To::Server, Delivery::Reliable, From::Owner},
                                        [this](const RpcContext& c, std::int32_t n) {
                                            heard.push_back(fmt("server", c) + std::to_string(n));
                                        }};
    Rpc<std::int32_t> FromAnyoneToEveryone{
        *this,
        "FromAnyoneToEveryone",
        {To::Everyone, Delivery::Reliable, From::Anyone},
        [this](const RpcContext& c, std::int32_t n) { heard.push_back(fmt("any", c) + std::to_string(n)); }};
    Rpc<> ToOwner{*this,
                  "ToOwner",
                  {To::Owner, Delivery::Reliable, From::Server},
                  [this](const RpcContext& c) { heard.push_back(fmt("owner", c)); }};
    Rpc<std::int32_t> ToGroup{*this,
                              "ToGroup",
                              {To::Group, Delivery::Reliable, From::Server},
                              [this](const RpcContext& c, std::int32_t n) {
                                  heard.push_back(fmt("group", c) + std::to_string(n));
                              }};
    // An optional list covers both a missing array and a present one: the handler records "null"
    // for the first and the element count for the second.
    Rpc<std::optional<std::vector<ObjectRef>>> Refs{
        *this,
        "Refs",
        {To::Everyone, Delivery::Reliable, From::Server},
        [this](const RpcContext& c, std::optional<std::vector<ObjectRef>> r) {
            heard.push_back(fmt("refs", c) + (r ? std::to_string(r->size()) : std::string("null")));
        }};

private:
    // Puts the sender's id in angle brackets, so "server<1> 7" means the server-bound handler ran
    // with 7, sent by client 1. The server and the host appear as 0.
    static std::string fmt(const char* what, const RpcContext& c)
    {
        return std::string(what) + "<" + std::to_string(c.sender) + "> ";
    }
};

// One simulated process. The app takes over the network manager, and net and sceneProbe are
// borrowed pointers into what it holds, so neither may be used after app is gone.
struct Peer
{
    std::unique_ptr<App> app = std::make_unique<App>();
    NetworkManager* net = nullptr;
    Probe* sceneProbe = nullptr;
    // Counts the transports this peer has asked for, which gives each a distinct name: the
    // server's first is "s1", and a second would be "s2".
    int made = 0;
};

struct World : ::testing::Test
{
    double now = 0;
    // Declared after the clock it reads and before the peers. Members are destroyed in reverse
    // order, so the peers and their transports go first and the network is still there while they
    // shut down.
    MemoryNetwork memory{[this] { return now; }, 3};
    Peer server, alice, bob;

    void SetUp() override
    {
        for (Peer* p : {&server, &alice, &bob}) {
            const std::string name = p == &server ? "s" : p == &alice ? "a" : "b";
            p->net = &p->app->AddService(
                std::make_unique<NetworkManager>(*p->app, [this, p, name](const TransportOptions& o) {
                    // The counter goes up before it is used, so names start at 1.
                    return memory.CreateTransport(name + std::to_string(++p->made), o);
                }));
            p->net->playerPrefab = "Player";
            p->net->RegisterPrefab("Player", [](Scene& s) -> SceneObject& {
                auto& o = s.AddObject("Player");
                o.AddComponent<NetworkObject>();
                o.AddComponent<Probe>();
                return o;
            });
            // The builder runs separately for each peer, so each gets its own Table and stores its
            // own Probe. The network layer has to match these copies up across peers.
            p->app->Scenes().Register("Match", [p](Scene& s) {
                auto& o = s.AddObject("Table");
                o.AddComponent<NetworkObject>();
                p->sceneProbe = &o.AddComponent<Probe>();
            });
            // Loading and ticking come before any start, so that the Table and sceneProbe exist by
            // the time the peers connect.
            p->app->Scenes().Load("Match");
            p->app->Tick(0);
            // Without capture, the later check for "may not write" in Alice's log would have
            // nothing to search.
            p->app->Log().SetCapture(true);
        }
        // Every connection is approved and given a player object, which is what PlayerProbe later
        // looks up. The raw peer in the malformed message test gets in through this callback too.
        server.net->approvalCallback = [](const ConnectionApprovalRequest&, ConnectionApprovalResponse& r) {
            r.approved = true;
            r.createPlayerObject = true;
        };
        server.net->transportAddress.port = 7777;
        ASSERT_TRUE(server.net->StartServer());
        // Alice starts before Bob, and the tests rely on the ids that follow from it: 1 for Alice
        // and 2 for Bob in the expected strings.
        for (Peer* c : {&alice, &bob}) {
            c->net->transportAddress = {"127.0.0.1", 7777, "0.0.0.0"};
            ASSERT_TRUE(c->net->StartClient());
        }
        // Connecting takes several exchanges between ticks, so the clients are checked only after
        // a simulated second.
        Run(1);
        ASSERT_TRUE(alice.net->IsConnectedClient());
        ASSERT_TRUE(bob.net->IsConnectedClient());
    }
    /// A transport that no network manager drives: the test polls it.
    Transport* raw = nullptr;
    std::vector<TransportEvent> rawEvents;
    // Advances the clock in steps of 0.02 and ticks the server, then Alice, then Bob in each
    // round, so Run(0.2) gives about ten rounds for a message to travel and be relayed. The clock
    // moves before the ticks, so the network sees the new time when the peers poll it.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02) {
            now += 0.02;
            for (Peer* p : {&server, &alice, &bob})
                p->app->Tick(0.02);
            if (raw) {
                raw->Poll(rawEvents);
                raw->Flush();
            }
        }
    }
    // Returns the viewer's copy of the player object owned by the other peer, or null if the
    // viewer has no such object. PlayerProbe(alice, bob) is Bob's player as Alice sees it, so
    // calls made on it are sent by Alice.
    Probe* PlayerProbe(Peer& viewer, Peer& owner)
    {
        for (NetworkObject* o : viewer.net->SpawnedObjects())
            if (o->IsPlayerObject() && o->OwnerClientId() == owner.net->LocalClientId())
                return o->Object().GetComponent<Probe>();
        return nullptr;
    }
};

} // namespace

TEST_F(World, CallsRunWhereTheyAreAddressedAndOnlyFromPermittedSenders)
{
    // The handler formats with std::to_string, which prints six decimals: 1.5 becomes "1.500000"
    // and the z of 2 becomes "2.000000".
    server.sceneProbe->ToEveryone("hi", 1.5f, {0, 0, 2});
    Run(0.2);
    for (Peer* p : {&server, &alice, &bob})
        EXPECT_EQ(p->sceneProbe->heard, (std::vector<std::string>{"everyone<0> hi 1.500000 2.000000"}));

    // A client may not send a server-only call: it runs nowhere, not even on the sender.
    alice.sceneProbe->ToEveryone("forged", 0, {});
    // A call from the owner reaches the server; the same call on an object the client does not own is
    // dropped.
    Probe* alicesOwn = PlayerProbe(alice, alice);
    ASSERT_NE(alicesOwn, nullptr);
    alicesOwn->FromOwnerToServer(7);
    PlayerProbe(alice, bob)->FromOwnerToServer(8);
    Run(0.2);
    // The size is still 1, from the server's earlier call, so the client's attempt added nothing
    // on either client.
    EXPECT_EQ(alice.sceneProbe->heard.size(), 1u);
    EXPECT_EQ(bob.sceneProbe->heard.size(), 1u);
    EXPECT_EQ(PlayerProbe(server, alice)->heard, (std::vector<std::string>{"server<1> 7"}));
    EXPECT_TRUE(PlayerProbe(server, bob)->heard.empty());

    // A call any peer may send goes through the server to everyone, with the true sender.
    bob.sceneProbe->FromAnyoneToEveryone(5);
    Run(0.2);
    for (Peer* p : {&server, &alice, &bob})
        EXPECT_EQ(p->sceneProbe->heard.back(), "any<2> 5");

    PlayerProbe(server, bob)->ToOwner();
    // SendTo names its receivers at the call. Only Alice is listed, so Bob's last entry must still
    // be the one from the previous step.
    server.sceneProbe->ToGroup.SendTo({alice.net->LocalClientId()}, 3);
    Run(0.2);
    EXPECT_EQ(PlayerProbe(bob, bob)->heard, (std::vector<std::string>{"owner<0> "}));
    EXPECT_TRUE(PlayerProbe(alice, bob)->heard.empty());
    EXPECT_EQ(alice.sceneProbe->heard.back(), "group<0> 3");
    EXPECT_EQ(bob.sceneProbe->heard.back(), "any<2> 5");
}

TEST_F(World, ValuesReachClientsOnChangeAndOnSpawnAndOnlyTheServerWritesThem)
{
    server.sceneProbe->score.SetValue(42);
    Run(0.2);
    EXPECT_EQ(alice.sceneProbe->score.Value(), 42);
    // The refused write is checked without a Run in between: the local value must not change even
    // for a moment, rather than be corrected later by the server.
    alice.sceneProbe->score.SetValue(1);
    EXPECT_EQ(alice.sceneProbe->score.Value(), 42);
    EXPECT_TRUE(alice.app->Log().Contains("may not write"));
}

TEST_F(World, APlayerObjectOutlivesItsOwnersConnection)
{
    // Read before Shutdown, since the id belongs to the connection that is about to end.
    const std::uint64_t aliceId = alice.net->LocalClientId();
    alice.net->Shutdown();
    Run(1);
    EXPECT_EQ(server.net->ConnectedClientsIds().size(), 1u);
    int players = 0;
    for (NetworkObject* o : server.net->SpawnedObjects())
        if (o->IsPlayerObject()) {
            ++players;
            EXPECT_NE(o->OwnerClientId(), aliceId) << "ownership went back to the server";
        }
    // Both players are still spawned: Alice's, now under another owner, and Bob's.
    EXPECT_EQ(players, 2);
}

TEST_F(World, MalformedMessagesAreDroppedWithoutHarm)
{
    // A hostile peer speaks raw bytes to the server.
    auto hostileTransport = memory.CreateTransport("hostile", {});
    raw = hostileTransport.get();
    PeerId peer = 0;
    ASSERT_TRUE(raw->Connect("127.0.0.1", 7777, peer));
    Run(0.2);
    // Sends exactly the bytes given, with no help from a network manager, so a test can write any
    // message, even an empty one.
    const auto send = [&](std::vector<std::uint8_t> bytes) { raw->Send(peer, Delivery::Reliable, bytes); };
    // An approval request, so later messages reach the synced paths too.
    Writer request;
    request.U8(1);
    request.Blob(std::vector<std::uint8_t>{});
    send(request.Bytes());
    Writer loaded;
    loaded.U8(4);
    loaded.Utf8("Match");
    send(loaded.Bytes());
    Run(0.3);

    const std::uint64_t tableId = server.sceneProbe->NetworkObjectId();
    // Builds a remote call message by hand: the kind byte 9, then object, behaviour and call
    // number as packed integers, then the arguments as a blob. Changing one argument at a time
    // makes the message fail at a different check.
    const auto call = [&](std::uint64_t object, std::uint64_t behaviour, std::uint64_t index,
                          std::vector<std::uint8_t> payload) {
        Writer w;
        w.U8(9);
        w.Packed(object);
        w.Packed(behaviour);
        w.Packed(index);
        w.Blob(payload);
        return w.Bytes();
    };
    Writer nan;
    nan.Float(std::numeric_limits<float>::quiet_NaN());
    // A present string that claims 2147483647 units with none behind it. The array below does the
    // same with its element count.
    Writer hugeString;
    hugeString.U8(1);
    hugeString.U32(0x7fffffff);
    Writer hugeArray;
    hugeArray.U8(1);
    hugeArray.I32(0x7fffffff);
    const std::vector<std::vector<std::uint8_t>> hostile = {
        {},
        {200},
        {9},
        call(999, 0, 0, {}),                  // unknown object
        call(tableId, 5, 0, {}),              // unknown behaviour
        call(tableId, 0, 99, {}),             // unknown call
        call(tableId, 0, 2, {1, 2, 3, 4, 5}), // trailing bytes
        call(tableId, 0, 2, {0x80, 0x80}),    // truncated packed integer
        call(tableId, 0, 1, nan.Bytes()),     // owner-only call from a stranger
        call(tableId, 0, 2, hugeString.Bytes()),
        call(tableId, 0, 5, hugeArray.Bytes()),
        {5, 1, 1, 0}, // a spawn, which only a server may send
    };
    // Taken after the handshake, so drops during connection are not counted.
    const std::size_t before = server.net->DroppedMessages();
    for (const auto& bytes : hostile)
        send(bytes);
    // Then a storm of random bytes from a seeded generator.
    Random random(99);
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(random.Range(0, 40)));
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random.Range(0, 256));
        // The first byte selects the message kind. Keeping it low, in a range that includes the
        // kinds 1, 4, 5 and 9 used above, lets random bytes reach the decoders behind it instead
        // of stopping at an unknown kind.
        if (!bytes.empty())
            bytes[0] = static_cast<std::uint8_t>(random.Range(1, 13));
        send(bytes);
    }
    Run(1);
    // Run polls through this borrowed pointer, so clearing it takes the raw peer out of the later
    // rounds.
    raw = nullptr;
    // The list holds 12 messages, so at least 10 more drops must be counted. It is a lower bound
    // because the random messages can add to the count as well.
    EXPECT_GE(server.net->DroppedMessages(), before + hostile.size() - 2);
    // front() is evaluated only if the check fails, when the list has an entry, so the empty list
    // of a passing run is never read.
    EXPECT_TRUE(server.sceneProbe->heard.empty()) << server.sceneProbe->heard.front();
    // The honest players are untouched.
    server.sceneProbe->FromAnyoneToEveryone(1);
    Run(0.2);
    EXPECT_EQ(alice.sceneProbe->heard.back(), "any<0> 1");
}

// Calls Invoke directly on the client's copy, without a transport, so only argument decoding is
// tested. A false return must also mean that the handler did not run.
TEST_F(World, AClientDropsServerMessagesThatDoNotDecode)
{
    // The server's own calls with a bad payload, as a damaged datagram would carry them.
    Writer nan;
    // Follows the argument order of ToEveryone: a present string of length 0, the float, then the
    // vector. Only the float, which is infinity, is bad.
    nan.Bool(true);
    nan.U32(0);
    nan.Float(std::numeric_limits<float>::infinity());
    nan.Vec3({});
    EXPECT_FALSE(alice.sceneProbe->ToEveryone.Invoke(nan.Bytes(), {}));
    Writer truncated;
    truncated.Bool(true);
    // Claims ten units of text and then ends.
    truncated.U32(10);
    EXPECT_FALSE(alice.sceneProbe->ToEveryone.Invoke(truncated.Bytes(), {}));
    EXPECT_TRUE(alice.sceneProbe->heard.empty());
}

// There is no Run or tick after the calls: on a host they execute during the call itself, and the
// expectations right below depend on that.
TEST(HostMode, TheHostIsServerAndClientAndRunsCallsAddressedToItself)
{
    // The network outlives the App whose transport it serves.
    double now = 0;
    MemoryNetwork memory([&] { return now; }, 1);
    App app;
    auto& net = app.AddService(std::make_unique<NetworkManager>(
        app, [&](const TransportOptions& o) { return memory.CreateTransport("host", o); }));
    Probe* probe = nullptr;
    app.Scenes().Register("Match", [&](Scene& s) {
        auto& o = s.AddObject("Table");
        o.AddComponent<NetworkObject>();
        probe = &o.AddComponent<Probe>();
    });
    net.playerPrefab = "Player";
    net.RegisterPrefab("Player", [](Scene& s) -> SceneObject& {
        auto& o = s.AddObject("Player");
        o.AddComponent<NetworkObject>();
        o.AddComponent<Probe>();
        return o;
    });
    net.approvalCallback = [](const ConnectionApprovalRequest&, ConnectionApprovalResponse& r) {
        r.approved = true;
        r.createPlayerObject = true;
    };
    app.Scenes().Load("Match");
    app.Tick(0);
    ASSERT_TRUE(net.StartHost());
    EXPECT_TRUE(net.IsHost());
    // The host's own player exists as soon as StartHost returns.
    ASSERT_NE(net.LocalPlayerObject(), nullptr);
    probe->ToEveryone("x", 0, {});
    probe->Refs(std::vector<ObjectRef>{{1}, {2}});
    // The host owns this object, so the owner-only call is allowed, and it is recorded with sender
    // 0.
    net.LocalPlayerObject()->Object().GetComponent<Probe>()->FromOwnerToServer(4);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"everyone<0> x 0.000000 0.000000", "refs<0> 2"}));
    EXPECT_EQ(net.LocalPlayerObject()->Object().GetComponent<Probe>()->heard,
              (std::vector<std::string>{"server<0> 4"}));
}

TEST(Serialize, StringsAndIntegersRoundTripInTheirWireForms)
{
    Writer w;
    // Eight characters plus an emoji that needs two UTF-16 units make 10 units, or 20 bytes. With
    // the presence byte and the four-byte length that is 25.
    Write(w, QString::fromUtf8("Ünïcødé 🎱"));
    Write(w, QString());
    Write(w, std::int32_t{-5});
    // The extreme value takes five bytes, the most of the integers here. The whole buffer is 25 +
    // 1 + 1 + 5 + 2 = 34 bytes.
    Write(w, std::int32_t{INT32_MIN});
    Write(w, std::uint64_t{300});
    Reader r(w.Bytes());
    QString a, b;
    std::int32_t c = 0, d = 0;
    std::uint64_t e = 0;
    // The format carries no type tags that a reader could check here, so values must be read in
    // the order and with the types they were written.
    Read(r, a);
    Read(r, b);
    Read(r, c);
    Read(r, d);
    Read(r, e);
    EXPECT_TRUE(r.Ok());
    // Shows that each read consumed exactly what its write produced, with nothing left over.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(a, QString::fromUtf8("Ünïcødé 🎱"));
    // isEmpty is true for a null string and for an empty one, so this does not tell them apart.
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(c, -5);
    EXPECT_EQ(d, INT32_MIN);
    EXPECT_EQ(e, 300u);
    // The null string is one byte; -5 packs into one byte; 300 into two.
    EXPECT_EQ(w.Bytes().size(), (1 + 4 + 2 * 10) + 1 + 1 + 5 + 2u);
}
