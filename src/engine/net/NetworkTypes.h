#pragma once

#include "engine/net/Transport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Pellucor::Net {

/// A peer as the match sees it. The server is always 0; clients are numbered from 1 and a
/// number is never given twice in one server's life.
using ClientId = std::uint64_t;
inline constexpr ClientId kServerClientId = 0;

/// Where a remote call runs.
enum class To : std::uint8_t
{
    Server,         ///< the server (the host runs it itself)
    Everyone,       ///< every peer, the sender included
    ClientsAndHost, ///< every client, the host's own client included; never a dedicated server
    Owner,          ///< the owner of the object
    NotServer,      ///< every client but not the server or host
    Group,          ///< the clients named at the call
};

/// Who may send a remote call. Anything else is dropped where the call would run.
enum class From : std::uint8_t
{
    Server, ///< only the server
    Owner,  ///< only the client that owns the object (or the server for an object it owns)
    Anyone, ///< any peer; the call's own check (`RpcOptions::allow`) may narrow it
};

struct RpcOptions
{
    To to = To::Everyone;
    Delivery delivery = Delivery::Reliable;
    From from = From::Server;
    /// A further check on the sender, run after `from` (the seat on turn, the named seat).
    std::function<bool(ClientId sender)> allow;
};

/// What a remote call's handler learns about its delivery.
struct RpcContext
{
    ClientId sender = kServerClientId;
};

struct ConnectionApprovalRequest
{
    ClientId clientId = 0;
    std::vector<std::uint8_t> payload;
};

struct ConnectionApprovalResponse
{
    bool approved = false;
    bool createPlayerObject = false;
    std::string reason;
    /// Left false: the answer is given at once. A pending approval is not supported.
    bool pending = false;
};

enum class ConnectionEventType
{
    ClientConnected,
    ClientDisconnected,
    PeerConnected,
    PeerDisconnected
};

struct ConnectionEventData
{
    ConnectionEventType type = ConnectionEventType::ClientConnected;
    ClientId clientId = 0;
};

/// The address a client connects to and a server listens on.
struct TransportAddress
{
    std::string address = "0.0.0.0";
    std::uint16_t port = 7777;
    std::string listenAddress = "0.0.0.0";
};

} // namespace Pellucor::Net
