#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Pellucor::Net {

/// One connection of a transport, as that transport numbers it. Never reused within one transport.
using PeerId = std::uint32_t;

enum class Delivery : std::uint8_t
{
    Reliable,   ///< arrives once, in the order sent, unless the connection is lost
    Unreliable, ///< may be lost, duplicated or reordered
};

struct TransportEvent
{
    enum class Type
    {
        Connected,    ///< a connection finished its handshake (both sides)
        Disconnected, ///< closed by either side, refused, unreachable or timed out
        Data,         ///< a message arrived
        /// The transport itself can no longer work (its socket is gone); `peer` is 0. Nothing
        /// further comes from it, and its connections are lost without a word to their peers.
        Failed,
    };
    Type type = Type::Data;
    PeerId peer = 0;
    Delivery delivery = Delivery::Reliable;
    std::vector<std::uint8_t> data;
};

struct TransportOptions
{
    /// A connection that hears nothing from its peer for this long is closed. Servers use a shorter
    /// one than clients, so a dropped client's seat is free again by the time it reconnects.
    double timeoutSeconds = 5.0;
    /// A connect that nobody answers fails after this long. It is not the silence limit: a peer
    /// that is still connecting has had nothing to hear yet.
    double connectTimeoutSeconds = 10.0;
    /// The longest message either side accepts; larger ones are refused on send and dropped on receipt.
    std::size_t maxMessageBytes = 64 * 1024;
    std::size_t maxPeers = 8;
};

/// Moves messages between one process and its peers. A server listens; a client connects to one
/// server. Everything happens when the owner calls Poll and Flush, on the owner's thread.
class Transport
{
public:
    virtual ~Transport() = default;

    /// Starts accepting connections on `port`. False when the port cannot be bound.
    virtual bool Listen(const std::string& address, std::uint16_t port) = 0;
    /// Starts connecting; a Connected or Disconnected event follows. False when it cannot even begin.
    /// Returns the new peer through `peer`.
    virtual bool Connect(const std::string& address, std::uint16_t port, PeerId& peer) = 0;
    /// Queues a message. False (and nothing sent) when the peer is unknown or the message too large.
    virtual bool Send(PeerId peer, Delivery delivery, std::span<const std::uint8_t> data) = 0;
    /// Closes a connection after the messages already queued for it have been delivered.
    /// Both sides get a Disconnected event.
    virtual void Disconnect(PeerId peer) = 0;
    /// Appends what happened since the last call.
    virtual void Poll(std::vector<TransportEvent>& events) = 0;
    /// Sends what is queued.
    virtual void Flush() = 0;
    /// Closes every connection gracefully (queued messages still go out) and stops listening.
    virtual void Shutdown() = 0;
    /// Smoothed round trip to a peer in milliseconds; 0 when unknown.
    virtual std::uint32_t RoundTripMs(PeerId peer) const = 0;
    virtual const TransportOptions& Options() const = 0;
};

} // namespace Pellucor::Net
