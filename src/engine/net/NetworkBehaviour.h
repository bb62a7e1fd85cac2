#pragma once

#include "engine/net/NetworkTypes.h"
#include "engine/net/Serialize.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Pellucor::Net {

class NetworkBehaviour;
class NetworkManager;
class NetworkObject;

/// One remote call of a behaviour, declared once as a member:
///
///     Rpc<PlayerData, PlayerData, std::int32_t> InitializeGameRpc{
///         *this, "InitializeGameRpc", {To::Everyone, Delivery::Reliable, From::Server},
///         [this](const RpcContext&, PlayerData a, PlayerData b, std::int32_t t) { ... }};
///
/// Calls are numbered in declaration order, which is the same on every peer because every peer
/// builds the same behaviours. Encoding, bounds checks and the sender check follow from the line.
class RpcBase
{
public:
    RpcBase(NetworkBehaviour& owner, std::string name, RpcOptions options);
    virtual ~RpcBase() = default;
    RpcBase(const RpcBase&) = delete;
    RpcBase& operator=(const RpcBase&) = delete;

    const std::string& Name() const { return name_; }
    const RpcOptions& Options() const { return options_; }
    std::size_t Index() const { return index_; }
    NetworkBehaviour& Owner() const { return owner_; }

    /// Decodes the payload and runs the handler. False when the payload is malformed (nothing runs).
    virtual bool Invoke(std::span<const std::uint8_t> payload, const RpcContext& context) = 0;

protected:
    void SendEncoded(const std::vector<std::uint8_t>& payload, const std::vector<ClientId>* group);

private:
    NetworkBehaviour& owner_;
    std::string name_;
    RpcOptions options_;
    std::size_t index_ = 0;
};

template <class... Args>
class Rpc : public RpcBase
{
public:
    using Handler = std::function<void(const RpcContext&, Args...)>;

    Rpc(NetworkBehaviour& owner, std::string name, RpcOptions options, Handler handler)
        : RpcBase(owner, std::move(name), std::move(options)), handler_(std::move(handler))
    {}

    void operator()(const Args&... args) { SendEncoded(Encode(args...), nullptr); }
    /// For `To::Group`: runs on the named clients (and here, when this peer is among them).
    void SendTo(const std::vector<ClientId>& clients, const Args&... args)
    {
        SendEncoded(Encode(args...), &clients);
    }

    bool Invoke(std::span<const std::uint8_t> payload, const RpcContext& context) override
    {
        Reader reader(payload);
        std::tuple<std::decay_t<Args>...> values;
        std::apply([&](auto&... v) { (Read(reader, v), ...); }, values);
        if (!reader.Ok() || !reader.AtEnd())
            return false;
        std::apply([&](auto&... v) { handler_(context, std::move(v)...); }, values);
        return true;
    }

    static std::vector<std::uint8_t> Encode(const Args&... args)
    {
        Writer writer;
        (Write(writer, args), ...);
        return std::move(writer.Bytes());
    }

private:
    Handler handler_;
};

/// Only the server writes networked values; clients read them.
enum class WritePermission
{
    Server
};

/// A value that the writer changes and every peer reads. The server's value reaches clients on
/// spawn and after every change (reliably, at the end of the frame).
class NetworkVariableBase
{
public:
    NetworkVariableBase(NetworkBehaviour& owner, WritePermission permission);
    virtual ~NetworkVariableBase() = default;
    NetworkVariableBase(const NetworkVariableBase&) = delete;
    NetworkVariableBase& operator=(const NetworkVariableBase&) = delete;

    virtual void WriteValue(Writer& writer) const = 0;
    /// False when the bytes do not decode; the value is then unchanged.
    virtual bool ReadValue(Reader& reader) = 0;

    std::size_t Index() const { return index_; }
    WritePermission Permission() const { return permission_; }
    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

protected:
    bool MayWrite() const;
    void MarkDirty() { dirty_ = true; }

    NetworkBehaviour& owner_;

private:
    WritePermission permission_;
    std::size_t index_ = 0;
    bool dirty_ = false;
};

template <class T>
class NetworkVariable : public NetworkVariableBase
{
public:
    explicit NetworkVariable(NetworkBehaviour& owner, T initial = T{},
                             WritePermission permission = WritePermission::Server)
        : NetworkVariableBase(owner, permission), value_(std::move(initial))
    {}

    const T& Value() const { return value_; }
    /// Ignored, with an error line, on a peer that may not write it.
    void SetValue(const T& value)
    {
        if (!MayWrite())
            return;
        if (value == value_)
            return;
        T previous = std::exchange(value_, value);
        MarkDirty();
        OnValueChanged(previous, value_);
    }

    void WriteValue(Writer& writer) const override { Write(writer, value_); }
    bool ReadValue(Reader& reader) override
    {
        T incoming{};
        Read(reader, incoming);
        if (!reader.Ok())
            return false;
        if (!(incoming == value_)) {
            T previous = std::exchange(value_, std::move(incoming));
            OnValueChanged(previous, value_);
        }
        return true;
    }

    Signal<const T&, const T&> OnValueChanged;

private:
    T value_;
};

/// Text that travels in a fixed-capacity field: at most `Bytes - 3` bytes of UTF-8.
template <std::size_t Bytes>
struct FixedString
{
    QString value;
    FixedString() = default;
    FixedString(QString v) : value(Truncate(std::move(v))) {}
    bool operator==(const FixedString& o) const { return value == o.value; }
    static QString Truncate(QString v)
    {
        QByteArray utf8 = v.toUtf8();
        if (utf8.size() <= static_cast<qsizetype>(Bytes - 3))
            return v;
        // Cut on a character boundary so the text stays valid.
        qsizetype cut = static_cast<qsizetype>(Bytes - 3);
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        return QString::fromUtf8(utf8.left(cut));
    }
};
template <std::size_t Bytes>
void Write(Writer& w, const FixedString<Bytes>& s)
{
    w.Utf8(s.value.toUtf8().toStdString());
}
template <std::size_t Bytes>
void Read(Reader& r, FixedString<Bytes>& s)
{
    const std::string utf8 = r.Utf8();
    if (utf8.size() > Bytes - 3) {
        r.Fail();
        return;
    }
    s.value = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
using FixedString128 = FixedString<128>;

/// A component whose object is networked: it has remote calls and networked values, and learns
/// when its object spawns and despawns and when its ownership changes.
class NetworkBehaviour : public Component
{
public:
    NetworkObject* GetNetworkObject() const;
    NetworkManager* Manager() const;
    bool IsSpawned() const;
    bool IsServer() const;
    bool IsClient() const;
    bool IsHost() const;
    bool IsOwner() const;
    bool IsOwnedByServer() const;
    ClientId OwnerClientId() const;
    std::uint64_t NetworkObjectId() const;

    const std::vector<RpcBase*>& Rpcs() const { return rpcs_; }
    const std::vector<NetworkVariableBase*>& Variables() const { return variables_; }

protected:
    friend class NetworkObject;
    friend class NetworkManager;
    virtual void OnNetworkSpawn() {}
    virtual void OnNetworkDespawn() {}
    virtual void OnGainedOwnership() {}
    virtual void OnLostOwnership() {}

private:
    friend class RpcBase;
    friend class NetworkVariableBase;
    std::vector<RpcBase*> rpcs_;
    std::vector<NetworkVariableBase*> variables_;
};

} // namespace Pellucor::Net
