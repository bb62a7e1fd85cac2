#pragma once

#include "foundation/events/EventManager.h"

#include <cstdint>
#include <string>

namespace Pellucor {

/// How a connection ended or stands. Travels as the disconnect reason from server to client and
/// as the payload of `ConnectionEvent`.
enum class ConnectStatus : std::int32_t
{
    Undefined = 0,
    Connecting = 1,
    Success = 2,
    ServerFull = 3,
    IncompatibleVersions = 4,
    UserRequestedDisconnect = 5,
    GenericDisconnect = 6,
    Reconnecting = 7,
    ServerEndedSession = 8,
    StartClientFailed = 9,
    StartServerFailed = 10,
};

const char* ConnectStatusName(ConnectStatus status);
/// The disconnect-reason text of a status: its name as a JSON string, e.g. "\"ServerFull\"".
std::string EncodeConnectStatus(ConnectStatus status);
/// Reads a reason back. Text that is not an encoded status (the payload checks' own words, or
/// nothing) reads as `Undefined`, which the start-up component ignores on a client.
ConnectStatus DecodeConnectStatus(const std::string& reason);

struct ConnectionEvent : AppEvent
{
    explicit ConnectionEvent(ConnectStatus s = ConnectStatus::Undefined) : status(s) {}
    ConnectStatus status;
};
struct ClientConnectedEvent : AppEvent
{};
struct ClientDisconnectedEvent : AppEvent
{};
struct MinNumberPlayersConnectedEvent : AppEvent
{};

} // namespace Pellucor
