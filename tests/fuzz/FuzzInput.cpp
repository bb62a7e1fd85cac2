// How a fuzzer input becomes hostile traffic. An input is a list of steps; each step is one byte
// (its kind, modulo the number of kinds) and then what that kind reads:
//
//   0 tick        n: let 1 + n % 8 frames pass, of 1/60 s, or of 1/4 s when n >= 128
//   1 to server   d, len, bytes: a raw message on Bob's live connection (d & 1: unreliable)
//   2 to client   d, len, bytes: a raw message to Alice as though from the server
//   3 call up     object, behaviour, call, payload: a well-framed call from Bob, indices taken modulo
//                 what the server has spawned
//   4 call down   object, behaviour, call, origin, payload: a well-framed call to Alice
//   5 value down  object, behaviour, value, payload: a networked value to Alice
//   6 batch down  which, count, records...: a ball-state batch (or initial state) to Alice
//   7 mallory     what: a fresh raw connection, a raw message, a connection request or a goodbye
//   8 framed      direction, kind, body: a message of a chosen kind with a random body
//   9 drop        0xd5: Bob's connection closes (he comes back through his reconnect); the guard
//                 byte keeps random input from ending most matches this way
//  10 spawn down  id, owner, prefab, path, values: a spawn to Alice of a seat, a bot or a scene object
//
// A length is one byte, or three when the byte is 255 (then a little-endian u16). A payload is a
// list of typed fields (see Payload), so that random arguments still decode often enough for the
// handlers behind them to run. A missing byte reads as zero, so every input is a valid program.

#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/net/Serialize.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/SceneObject.h"
#include "fuzz/FuzzMatch.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "online/backend/APIManager.h"
#include "support/ShotDriver.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Pellucor::Fuzz {
namespace {

using Net::Delivery;
using Net::Writer;

enum Step : std::uint8_t
{
    kTick,
    kToServer,
    kToClient,
    kCallUp,
    kCallDown,
    kValueDown,
    kBatchDown,
    kMallory,
    kFramed,
    kDrop,
    kSpawnDown,
    kStepCount
};

// The network layer's message kinds (NetworkManager.cpp).
constexpr std::uint8_t kRequest = 1, kSpawn = 5, kValue = 8, kCall = 9;

class Bytes
{
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
    bool Empty() const { return pos_ >= data_.size(); }
    std::uint8_t U8() { return pos_ < data_.size() ? data_[pos_++] : 0; }
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    std::size_t Length()
    {
        const std::uint8_t n = U8();
        if (n != 255)
            return n;
        return U8() | (static_cast<std::size_t>(U8()) << 8);
    }
    std::vector<std::uint8_t> Take(std::size_t n)
    {
        n = std::min(n, data_.size() - std::min(pos_, data_.size()));
        std::vector<std::uint8_t> out(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                      data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return out;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

/// What a step needs to know of one peer's objects: the spawned ones, in id order.
std::vector<Net::NetworkObject*> Objects(App& app)
{
    auto* net = app.Service<Net::NetworkManager>();
    return net ? net->SpawnedObjects() : std::vector<Net::NetworkObject*>{};
}

float FloatFrom(Bytes& in)
{
    switch (in.U8() % 9) {
    case 0:
        return 0.0f;
    case 1:
        return (static_cast<int>(in.U8()) - 128) / 16.0f;
    case 2:
        return (static_cast<int>(in.U8()) - 128) * 1.0e6f;
    case 3:
        return std::numeric_limits<float>::max();
    case 4:
        return -std::numeric_limits<float>::max();
    case 5:
        return std::numeric_limits<float>::denorm_min();
    case 6:
        return in.U8() / 255.0f;
    case 7:
        return -0.0f;
    default: {
        const std::uint32_t bits = in.U32(); // may be NaN or infinite: the decoder must refuse it
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    }
}

/// Texts the match knows: the seats' ids, the groups, and odd ones.
QString TextFrom(Bytes& in, MatchWorld& world)
{
    const auto id = [](App& app) {
        auto* s = APIManager::instance(app);
        return QString::fromStdString(s ? s->gameId : std::string());
    };
    switch (in.U8() % 8) {
    case 0:
        return {};
    case 1:
        return id(world.Alice());
    case 2:
        return id(world.Bob());
    case 3:
        return QStringLiteral("Solid");
    case 4:
        return QStringLiteral("Stripe");
    case 5:
        return QString(static_cast<qsizetype>(in.Length()) * 16, QChar(u'\x263a'));
    case 6: {
        QString s;
        for (std::size_t n = in.U8() % 24; n > 0; --n)
            s.append(QChar(static_cast<char16_t>(in.U8() | (in.U8() << 8)))); // lone surrogates too
        return s;
    }
    default:
        return QStringLiteral("BOT_1");
    }
}

std::uint64_t ObjectIdFrom(Bytes& in, App& peer)
{
    const auto objects = Objects(peer);
    const std::uint8_t pick = in.U8();
    if (pick == 255 || objects.empty())
        return static_cast<std::uint64_t>(in.U32()) | (static_cast<std::uint64_t>(in.U32()) << 32);
    return objects[pick % objects.size()]->NetworkObjectId();
}

void Field(Writer& w, Bytes& in, MatchWorld& world, App& peer, int depth);

/// A seat record: raw strings and fixed integers, no presence byte.
void SeatRecord(Writer& w, Bytes& in, MatchWorld& world)
{
    for (int i = 0; i < 4; ++i)
        w.RawString(TextFrom(in, world));
    for (int i = 0; i < 5; ++i)
        w.I32(static_cast<std::int32_t>(in.U8() & 0x80 ? in.U32() : in.U8() % 12));
    w.Float(FloatFrom(in));
}

void Field(Writer& w, Bytes& in, MatchWorld& world, App& peer, int depth)
{
    switch (in.U8() % 11) {
    case 0:
        w.U8(in.U8() % 3); // 2 is not a bool
        break;
    case 1:
        w.PackedSigned(static_cast<std::int32_t>(in.U8() & 0x80 ? in.U32() : in.U8() % 20) -
                       (in.U8() & 1 ? 1 : 0));
        break;
    case 2:
        w.Packed(in.U8() & 0x80 ? in.U32() : in.U8() % 20);
        break;
    case 3:
        w.Float(FloatFrom(in));
        break;
    case 4:
        w.Float(FloatFrom(in));
        w.Float(FloatFrom(in));
        w.Float(FloatFrom(in));
        break;
    case 5:
        if (in.U8() % 8 == 0)
            w.Bool(false);
        else
            w.String(TextFrom(in, world));
        break;
    case 6:
        w.U64(ObjectIdFrom(in, peer));
        break;
    case 7: {
        // An array: presence, count (sometimes a lie), and elements of one kind.
        w.Bool(true);
        const std::uint8_t n = in.U8();
        const int count = n & 0x80 ? static_cast<std::int32_t>(in.U32()) : n % 20;
        w.I32(count);
        const std::size_t mark = depth < 2 ? in.U8() : 0;
        for (int i = 0; i < std::min(count, 20); ++i) {
            if (mark % 3 == 0)
                w.U64(ObjectIdFrom(in, peer));
            else if (mark % 3 == 1)
                w.PackedSigned(static_cast<std::int8_t>(in.U8()));
            else
                Field(w, in, world, peer, depth + 1);
        }
        break;
    }
    case 8:
        SeatRecord(w, in, world);
        break;
    case 9: {
        auto raw = in.Take(in.Length());
        w.Bytes().insert(w.Bytes().end(), raw.begin(), raw.end());
        break;
    }
    default:
        w.Quat({FloatFrom(in), FloatFrom(in), FloatFrom(in), FloatFrom(in)});
        break;
    }
}

std::vector<std::uint8_t> Payload(Bytes& in, MatchWorld& world, App& peer)
{
    Writer w;
    for (int n = in.U8() % 9; n > 0; --n)
        Field(w, in, world, peer, 0);
    return std::move(w.Bytes());
}

/// A call's frame, as the network layer writes it; `origin` only on the way down.
std::vector<std::uint8_t> CallFrame(Bytes& in, MatchWorld& world, App& peer, bool down)
{
    const auto objects = Objects(peer);
    Writer w;
    w.U8(kCall);
    if (objects.empty())
        return std::move(w.Bytes());
    Net::NetworkObject& object = *objects[in.U8() % objects.size()];
    const auto behaviours = object.Behaviours();
    const std::uint8_t b = in.U8(), c = in.U8();
    w.Packed(object.NetworkObjectId());
    if (behaviours.empty()) {
        w.Packed(b);
        w.Packed(c);
    } else {
        Net::NetworkBehaviour& behaviour = *behaviours[b % behaviours.size()];
        w.Packed(b % behaviours.size());
        const auto& rpcs = behaviour.Rpcs();
        w.Packed(rpcs.empty() ? c : c % rpcs.size());
        if (!rpcs.empty() && rpcs[c % rpcs.size()]->Options().to == Net::To::Group) {
            const std::uint8_t members = in.U8() % 4;
            w.Packed(members);
            for (std::uint8_t i = 0; i < members; ++i)
                w.Packed(in.U8() % 4);
        }
    }
    if (down) {
        const std::uint8_t origin = in.U8();
        w.Packed(origin < 192 ? 0 : origin % 4);
    }
    w.Blob(Payload(in, world, peer));
    return std::move(w.Bytes());
}

std::vector<std::uint8_t> ValueFrame(Bytes& in, MatchWorld& world, App& peer)
{
    const auto objects = Objects(peer);
    Writer w;
    w.U8(kValue);
    if (objects.empty())
        return std::move(w.Bytes());
    Net::NetworkObject& object = *objects[in.U8() % objects.size()];
    const auto behaviours = object.Behaviours();
    const std::uint8_t b = in.U8(), v = in.U8();
    w.Packed(object.NetworkObjectId());
    w.Packed(behaviours.empty() ? b : b % behaviours.size());
    const std::size_t values = behaviours.empty() ? 0 : behaviours[b % behaviours.size()]->Variables().size();
    w.Packed(values == 0 ? v : v % values);
    w.Blob(Payload(in, world, peer));
    return std::move(w.Bytes());
}

/// A ball-state batch to Alice: records for her balls (or any id), with hostile numbers.
std::vector<std::uint8_t> BatchFrame(Bytes& in, MatchWorld& world)
{
    App& alice = world.Alice();
    Net::NetworkObject* sender = nullptr;
    for (Net::NetworkObject* o : Objects(alice))
        if (o->Object().Name() == "BallSnapshotManager")
            sender = o;
    if (!sender)
        return {};
    const bool initial = in.U8() & 1;
    Writer payload;
    payload.Bool(true);
    const std::uint8_t n = in.U8();
    const std::int32_t count = n == 255 ? static_cast<std::int32_t>(in.U32()) : n % 24;
    payload.I32(count);
    for (std::int32_t i = 0; i < std::min(count, 24); ++i) {
        payload.U64(ObjectIdFrom(in, alice));
        for (int f = 0; f < 11; ++f)
            payload.Float(FloatFrom(in));
        payload.I32(static_cast<std::int32_t>(in.U32()));
    }
    payload.Float(FloatFrom(in));
    Writer w;
    w.U8(kCall);
    w.Packed(sender->NetworkObjectId());
    w.Packed(0);
    w.Packed(initial ? 1 : 0);
    if (initial) {
        w.Packed(1);
        w.Packed(alice.Service<Net::NetworkManager>()->LocalClientId());
    }
    w.Packed(0); // from the server
    w.Blob(payload.Bytes());
    return std::move(w.Bytes());
}

/// A spawn to Alice: a made object (a seat or a computer seat) or one of her scene's, with random
/// values and, now and then, a wrong number of behaviours or values.
std::vector<std::uint8_t> SpawnFrame(Bytes& in, MatchWorld& world)
{
    App& alice = world.Alice();
    const auto objects = Objects(alice);
    static const char* const prefabs[] = {"PlayerNetwork", "Bot_1", "Bot_2", "Bot_3", "NoSuchPrefab"};
    Writer w;
    w.U8(kSpawn);
    const std::uint8_t id = in.U8();
    w.Packed(id < 200 || objects.empty() ? 100 + id : objects[id % objects.size()]->NetworkObjectId());
    const std::uint8_t owner = in.U8() % 4;
    w.Packed(owner == 3 ? alice.Service<Net::NetworkManager>()->LocalClientId() : owner);
    w.Bool(in.U8() & 1);
    const std::uint8_t which = in.U8();
    std::string path;
    if (which & 0x80 && !objects.empty()) {
        // An object of her scene, by its path, as the server names it.
        const SceneObject* o = &objects[which % objects.size()]->Object();
        path = o->Name();
        for (const SceneObject* p = o->Parent(); p; p = p->Parent())
            path = p->Name() + "/" + path;
        w.Utf8("");
    } else {
        w.Utf8(prefabs[which % 5]);
    }
    w.Utf8(path);
    w.Vec3({FloatFrom(in), FloatFrom(in), FloatFrom(in)});
    w.Quat({FloatFrom(in), FloatFrom(in), FloatFrom(in), FloatFrom(in)});
    const std::uint8_t behaviours = in.U8() % 4;
    w.Packed(behaviours);
    for (std::uint8_t b = 0; b < behaviours; ++b) {
        const std::uint8_t values = in.U8() % 3;
        w.Packed(values);
        for (std::uint8_t v = 0; v < values; ++v)
            w.Blob(Payload(in, world, alice));
    }
    return std::move(w.Bytes());
}

/// A connection request as a game client writes it, with hostile members, or something else.
std::vector<std::uint8_t> RequestFrame(Bytes& in, MatchWorld& world)
{
    const auto json = [](const QString& s) {
        QString out;
        for (QChar c : s)
            out += c == u'"' || c == u'\\' ? QString(u'\\') + c : QString(c);
        return out;
    };
    std::string body;
    const std::uint8_t shape = in.U8();
    switch (shape % 4) {
    case 0: {
        const QString version = in.U8() & 1 ? QStringLiteral(PELLUCOR_VERSION) : TextFrom(in, world);
        const QString guid = TextFrom(in, world);
        // Alice's session id is her credential: whoever shows it with her id is Alice, and may take
        // her seat over from a connection the server has not yet seen die. Mallory never has it.
        const std::uint8_t s = in.U8() % 3;
        const QString session = s == 0   ? QStringLiteral("bob-session")
                                : s == 1 ? QStringLiteral("alice-sessio")
                                         : TextFrom(in, world);
        body = (QStringLiteral("{\"applicationVersion\":\"") + json(version) + "\",\"playerGuid\":\"" +
                json(guid) + "\",\"playerSessionId\":\"" + json(session) + "\"}")
                   .toStdString();
        break;
    }
    case 1: {
        // Around the approval's own limits.
        static const std::size_t sizes[] = {1079, 1080, 1081, 4096, 4097, 0};
        body.assign(sizes[in.U8() % 6], ' ');
        if (!body.empty())
            body.front() = '{';
        break;
    }
    case 2: {
        auto raw = in.Take(in.Length());
        body.assign(raw.begin(), raw.end());
        break;
    }
    default:
        body = "[{\"applicationVersion\":1,\"playerGuid\":null}]";
        break;
    }
    Writer w;
    w.U8(kRequest);
    w.Blob(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    return std::move(w.Bytes());
}

Delivery DeliveryFrom(std::uint8_t b)
{
    return b & 1 ? Delivery::Unreliable : Delivery::Reliable;
}

} // namespace

bool PlayInput(MatchWorld& world, std::span<const std::uint8_t> input)
{
    Bytes in(input);
    bool down = false;
    // A cap on virtual time keeps every input quick, whatever it asks for.
    int frames = 0;
    constexpr int kMaxFrames = 60;
    for (int steps = 0; !in.Empty() && steps < 200; ++steps) {
        switch (in.U8() % kStepCount) {
        case kTick: {
            const std::uint8_t n = in.U8();
            for (int i = 1 + n % 8; i > 0 && frames < kMaxFrames; --i, ++frames)
                world.Tick(n >= 128 ? 0.25 : 1.0 / 60.0);
            break;
        }
        case kToServer: {
            const Delivery d = DeliveryFrom(in.U8());
            const auto bytes = in.Take(in.Length());
            if (auto* tap = world.BobTap())
                tap->SendAsSelf(d, bytes);
            break;
        }
        case kToClient: {
            down = true;
            const Delivery d = DeliveryFrom(in.U8());
            const auto bytes = in.Take(in.Length());
            if (auto* tap = world.AliceTap())
                tap->DeliverAsServer(d, bytes);
            break;
        }
        case kCallUp: {
            const auto bytes = CallFrame(in, world, world.Server(), false);
            if (auto* tap = world.BobTap())
                tap->SendAsSelf(Delivery::Reliable, bytes);
            break;
        }
        case kCallDown: {
            down = true;
            const auto bytes = CallFrame(in, world, world.Alice(), true);
            if (auto* tap = world.AliceTap())
                tap->DeliverAsServer(Delivery::Reliable, bytes);
            break;
        }
        case kValueDown: {
            down = true;
            const auto bytes = ValueFrame(in, world, world.Alice());
            if (auto* tap = world.AliceTap())
                tap->DeliverAsServer(Delivery::Reliable, bytes);
            break;
        }
        case kBatchDown: {
            down = true;
            const auto bytes = BatchFrame(in, world);
            if (auto* tap = world.AliceTap(); tap && !bytes.empty())
                tap->DeliverAsServer(Delivery::Unreliable, bytes);
            break;
        }
        case kMallory:
            switch (in.U8() % 4) {
            case 0:
                world.MalloryConnect();
                break;
            case 1: {
                const Delivery d = DeliveryFrom(in.U8());
                world.MallorySend(d, in.Take(in.Length()));
                break;
            }
            case 2:
                world.MallorySend(Delivery::Reliable, RequestFrame(in, world));
                break;
            default:
                world.MalloryLeave();
                break;
            }
            break;
        case kFramed: {
            const bool up = in.U8() & 1;
            Writer w;
            w.U8(in.U8() % 14);
            auto body = in.Take(in.Length());
            w.Bytes().insert(w.Bytes().end(), body.begin(), body.end());
            if (up) {
                if (auto* tap = world.BobTap())
                    tap->SendAsSelf(Delivery::Reliable, w.Bytes());
            } else if (auto* tap = world.AliceTap()) {
                down = true;
                tap->DeliverAsServer(Delivery::Reliable, w.Bytes());
            }
            break;
        }
        case kSpawnDown: {
            down = true;
            const auto bytes = SpawnFrame(in, world);
            if (auto* tap = world.AliceTap())
                tap->DeliverAsServer(Delivery::Reliable, bytes);
            break;
        }
        case kDrop:
            if (in.U8() != 0xd5)
                break;
            if (auto* net = world.Bob().Service<Net::NetworkManager>(); net && net->IsConnectedClient())
                if (auto* tap = world.BobTap())
                    tap->CloseToServer();
            break;
        }
    }
    // Whatever was sent is received, answered and acted on: a message crosses in one frame.
    for (int n = 0; n < 6; ++n)
        world.Tick();
    return down;
}

// ---------------------------------------------------------------- seeds

std::vector<std::vector<std::uint8_t>> MakeSeeds()
{
    auto made = MatchWorld::WithBobToBreak();
    MatchWorld& world = *made;
    std::vector<std::vector<std::uint8_t>> seeds;
    if (!world.Ready())
        return seeds;
    std::vector<TapTransport::Record> up, down;
    world.StartRecording(up, down);
    // Play real shots, as the phones would, until a few turns have passed.
    Random random(3);
    for (int shot = 0; shot < 3; ++shot) {
        App* phone = Game::GameManager::Instance(world.Alice())->IsMyTurn() ? &world.Alice() : &world.Bob();
        const auto target = Testing::RandomTarget(world.Server(), random);
        if (!target || !Testing::StrikeToward(*phone, *target, random))
            break;
        world.Run(0.5);
        for (int i = 0; i < 60 * 20 && Testing::Rolling(world.Server()); ++i)
            world.Tick();
        world.Run(1.0);
    }
    // Each recorded message becomes a step of the kind that sends it, in the order they crossed,
    // a handful to an input, with a tick between.
    const auto step = [](std::vector<std::uint8_t>& seed, Step kind, const TapTransport::Record& r) {
        seed.push_back(kind);
        seed.push_back(r.delivery == Delivery::Unreliable ? 1 : 0);
        if (r.data.size() < 255) {
            seed.push_back(static_cast<std::uint8_t>(r.data.size()));
        } else {
            const std::size_t n = std::min<std::size_t>(r.data.size(), 0xffff);
            seed.push_back(255);
            seed.push_back(n & 0xff);
            seed.push_back(n >> 8);
        }
        seed.insert(seed.end(), r.data.begin(), r.data.end());
        seed.push_back(kTick);
        seed.push_back(0);
    };
    for (const auto& [records, kind] : {std::pair{&up, kToServer}, std::pair{&down, kToClient}}) {
        std::vector<std::uint8_t> seed;
        int inSeed = 0;
        for (const auto& r : *records) {
            if (r.sent != (kind == kToServer))
                continue;
            step(seed, kind, r);
            if (++inSeed == 8) {
                seeds.push_back(std::move(seed));
                seed.clear();
                inSeed = 0;
            }
        }
        if (!seed.empty())
            seeds.push_back(std::move(seed));
    }
    // And one of each structured step, so every kind has a start.
    for (std::uint8_t kind = kTick; kind < kStepCount; ++kind)
        seeds.push_back({kind, 1, 2, 3, 4, 5, 6, 7, 8, kTick, 3});
    seeds.push_back({kMallory, 0, kMallory, 2, 0, 1, 1, 0, kTick, 8, kMallory, 1, 0, 3, 4, 1, 0});
    return seeds;
}

} // namespace Pellucor::Fuzz
