/*
 * Carries events between a test's server ends and the client ends through one queue. `Open` makes
 * a pair that shares an index into `servers_`; the server end acts on its own state at once and
 * posts the news, which `EarlyUpdate` raises as client signals when it falls due. The other way
 * nothing waits: what a client sends is recorded on the server end immediately. The server's state
 * therefore runs ahead of the client's, and a client's frames are dropped until its `Opened` event
 * has been delivered.
 */
#include "engine/web/MemoryWebSockets.h"

#include <algorithm>

namespace Pellucor {

/// The client's end. It may outlive the service (a component holds it), so it reaches the service only
/// while the service's token lives.
class MemoryWebSockets::Client : public WebSocketConnection
{
public:
    Client(MemoryWebSockets& owner, std::size_t index, std::weak_ptr<bool> ownerAlive)
        : owner_(owner), index_(index), ownerAlive_(std::move(ownerAlive))
    {}

    void SendText(const std::string& text) override
    {
        // The token is tested before `owner_` is touched, because the reference dangles once the
        // service is gone. Sending before `opened`, after `Close` or after the end does nothing.
        if (open_ && !closeRequested_ && !ownerAlive_.expired())
            owner_.ClientSent(index_, text, false);
    }
    void SendBinary(const std::string& bytes) override
    {
        if (open_ && !closeRequested_ && !ownerAlive_.expired())
            owner_.ClientSent(index_, bytes, true);
    }
    void Close() override
    {
        if (closeRequested_ || closedRaised_)
            return;
        closeRequested_ = true;
        if (!ownerAlive_.expired())
            owner_.ClientClosed(index_);
    }
    bool IsOpen() const override { return open_ && !closeRequested_ && !closedRaised_; }

    bool open_ = false;
    bool closeRequested_ = false;
    bool closedRaised_ = false;

private:
    MemoryWebSockets& owner_;
    std::size_t index_;
    std::weak_ptr<bool> ownerAlive_;
};

void MemoryWebSockets::ServerEnd::Accept()
{
    if (state_ != State::Connecting)
        return;
    state_ = State::Open;
    owner_->Post(index_, Event::Kind::Opened);
}

void MemoryWebSockets::ServerEnd::Refuse(std::string error)
{
    if (state_ != State::Connecting)
        return;
    state_ = State::Closed;
    // Both events are posted in one call with the same due time; queue order alone keeps `failed`
    // ahead of `closed`.
    owner_->Post(index_, Event::Kind::Failed, std::move(error));
    owner_->Post(index_, Event::Kind::Closed, {}, 1006);
}

void MemoryWebSockets::ServerEnd::Send(std::string text)
{
    if (state_ == State::Open)
        owner_->Post(index_, Event::Kind::Text, std::move(text));
}

void MemoryWebSockets::ServerEnd::Close(int code, std::string reason)
{
    if (state_ == State::Closed)
        return;
    state_ = State::Closed;
    owner_->Post(index_, Event::Kind::Closed, std::move(reason), code);
}

void MemoryWebSockets::ServerEnd::Drop()
{
    if (state_ == State::Closed)
        return;
    state_ = State::Closed;
    owner_->Post(index_, Event::Kind::Closed, {}, 1006);
}

MemoryWebSockets& MemoryWebSockets::Install(App& app)
{
    auto service = std::make_unique<MemoryWebSockets>(app);
    auto& ref = *service;
    app.AddService<WebSockets>(std::move(service));
    return ref;
}

MemoryWebSockets::MemoryWebSockets(App& app) : app_(app)
{}

MemoryWebSockets::~MemoryWebSockets()
{
    // Expires the token before the members are destroyed, so a client that outlives the service no
    // longer reaches into it.
    alive_.reset();
}

std::shared_ptr<WebSocketConnection> MemoryWebSockets::Open(const std::string& url,
                                                            const std::vector<HttpHeader>& headers)
{
    auto server = std::make_unique<ServerEnd>();
    server->owner_ = this;
    server->index_ = servers_.size();
    server->url_ = url;
    server->headers_ = headers;
    auto client = std::make_shared<Client>(*this, server->index_, alive_);
    server->client_ = client;
    // Entries are never removed, so an index stays valid for the service's life, and the pointers
    // keep each `ServerEnd` at a fixed address while the vector grows.
    servers_.push_back(std::move(server));
    if (autoAccept)
        servers_.back()->Accept();
    return client;
}

void MemoryWebSockets::Post(std::size_t socket, Event::Kind kind, std::string text, int code)
{
    // The due time is fixed here, so changing `delaySeconds` later affects only events posted
    // afterwards. A negative delay counts as zero.
    events_.push_back(
        {socket, kind, std::move(text), code, app_.Time().realTime + std::max(0.0, delaySeconds)});
}

void MemoryWebSockets::ClientSent(std::size_t socket, const std::string& data, bool binary)
{
    ServerEnd& server = *servers_.at(socket);
    if (server.state_ != ServerEnd::State::Open)
        return;
    if (!binary)
        server.received_.push_back(data);
    server.frames_.push_back({binary, data});
}

void MemoryWebSockets::ClientClosed(std::size_t socket)
{
    ServerEnd& server = *servers_.at(socket);
    server.closedByClient_ = true;
    // If the server closed first, its own `Closed` event is already queued; posting another would
    // put a second code behind it.
    const bool wasClosed = server.state_ == ServerEnd::State::Closed;
    server.state_ = ServerEnd::State::Closed;
    if (!wasClosed)
        Post(socket, Event::Kind::Closed, {}, 1000);
}

void MemoryWebSockets::EarlyUpdate()
{
    const double now = app_.Time().realTime;
    std::vector<Event> due;
    for (auto it = events_.begin(); it != events_.end();) {
        // The tolerance absorbs rounding: posted at 0.1 with a delay of 0.2, an event is due at
        // 0.30000000000000004, which a frame at 0.3 would otherwise miss.
        if (it->dueAt <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = events_.erase(it);
        } else {
            ++it;
        }
    }
    // Due events were moved out first because a receiver may open, send or close, which appends to
    // `events_`. Such new events wait for a later `EarlyUpdate`, even with no delay.
    for (const auto& event : due) {
        // The locked pointer keeps the client alive while its receivers run, even if one drops the
        // last outside reference.
        auto held = servers_.at(event.socket)->client_.lock();
        auto* client = static_cast<Client*>(held.get());
        if (!client || client->closedRaised_)
            continue;
        switch (event.kind) {
        case Event::Kind::Opened:
            if (client->closeRequested_)
                break;
            client->open_ = true;
            client->opened();
            break;
        case Event::Kind::Text:
            if (client->IsOpen())
                client->textReceived(event.text);
            break;
        case Event::Kind::Failed:
            client->failed(event.text);
            break;
        case Event::Kind::Closed:
            // Set before the signal, so a receiver that calls `Close` returns at once and later
            // events for this client are skipped.
            client->closedRaised_ = true;
            client->open_ = false;
            client->closed(event.code, event.text);
            break;
        }
    }
}

} // namespace Pellucor
