#pragma once

#include "engine/web/WebSocket.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

/// Web sockets for a test, which plays the server end of each one through `Server(i)`. Every event
/// travels `delaySeconds` of the App's real time and reaches the client's signals in `EarlyUpdate`, in
/// the order it happened.
class MemoryWebSockets : public WebSockets
{
public:
    /// The server's end of one socket.
    class ServerEnd
    {
    public:
        const std::string& Url() const { return url_; }
        const std::vector<HttpHeader>& Headers() const { return headers_; }
        /// Texts the client sent, in order.
        const std::vector<std::string>& Received() const { return received_; }
        /// One frame the client sent, text or binary.
        struct Frame
        {
            bool binary = false;
            std::string data;
            bool operator==(const Frame&) const = default;
        };
        /// Every frame the client sent, texts and binaries, in order.
        const std::vector<Frame>& Frames() const { return frames_; }
        /// Accepts the connection (when `autoAccept` is off); the client hears `opened`.
        void Accept();
        /// Refuses it: the client hears `failed` and then `closed` with 1006.
        void Refuse(std::string error = "connection refused");
        void Send(std::string text);
        /// A clean close from the server.
        void Close(int code = 1000, std::string reason = {});
        /// The connection is lost: the client hears `closed` with 1006.
        void Drop();
        bool Open() const { return state_ == State::Open; }
        /// Whether the client closed it (or let go of it).
        bool ClosedByClient() const { return closedByClient_; }
        /// Whether the client still holds its end.
        bool ClientAlive() const { return !client_.expired(); }

    private:
        friend class MemoryWebSockets;
        enum class State
        {
            Connecting,
            Open,
            Closed
        };
        MemoryWebSockets* owner_ = nullptr;
        std::size_t index_ = 0;
        std::string url_;
        std::vector<HttpHeader> headers_;
        std::vector<std::string> received_;
        std::vector<Frame> frames_;
        State state_ = State::Connecting;
        bool closedByClient_ = false;
        std::weak_ptr<WebSocketConnection> client_;
    };

    /// Makes one and registers it as the App's `WebSockets`.
    static MemoryWebSockets& Install(App& app);

    explicit MemoryWebSockets(App& app);
    ~MemoryWebSockets() override;

    std::shared_ptr<WebSocketConnection> Open(const std::string& url,
                                              const std::vector<HttpHeader>& headers) override;
    void EarlyUpdate() override;

    double delaySeconds = 0.02;
    /// Each new socket opens by itself; off, the test calls `Accept` or `Refuse`.
    bool autoAccept = true;

    /// Sockets opened so far, in order.
    std::size_t Count() const { return servers_.size(); }
    ServerEnd& Server(std::size_t index) { return *servers_.at(index); }
    /// The latest socket; there must be one.
    ServerEnd& Last() { return *servers_.back(); }

private:
    class Client;
    struct Event
    {
        enum class Kind
        {
            Opened,
            Text,
            Failed,
            Closed
        };
        std::size_t socket = 0;
        Kind kind = Kind::Text;
        std::string text;
        int code = 0;
        double dueAt = 0;
    };
    void Post(std::size_t socket, Event::Kind kind, std::string text = {}, int code = 0);
    void ClientSent(std::size_t socket, const std::string& data, bool binary);
    void ClientClosed(std::size_t socket);

    App& app_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::unique_ptr<ServerEnd>> servers_;
    std::vector<Event> events_;
};

} // namespace Pellucor
