/*
 * Plays the network from memory: a send asks the handler at once, and the answer waits in
 * arrivals_ until the App's real time reaches its due time. EarlyUpdate then moves what is due
 * into delivering_ and raises the sockets' signals from there. The caller of Open owns the socket
 * while the service keeps plain pointers to it, which the socket's destructor clears through
 * Forget. The service must therefore outlive its sockets.
 */
#include "engine/web/MemoryDatagrams.h"

#include <algorithm>

namespace Pellucor {

class MemoryDatagrams::Socket : public DatagramSocket
{
public:
    explicit Socket(MemoryDatagrams& owner) : owner_(owner) {}
    ~Socket() override { owner_.Forget(this); }

    void SendTo(const std::string& host, std::uint16_t port, const std::string& bytes) override
    {
        const double now = Now();
        Arrival arrival;
        arrival.socket = this;
        // A failure takes the same queue as a reply, so failed is raised in an update and not
        // inside SendTo. The datagram is not recorded as sent.
        if (owner_.unresolvable.count(host)) {
            arrival.failure = true;
            arrival.error = "host not found";
            arrival.dueAt = now;
            owner_.arrivals_.push_back(std::move(arrival));
            return;
        }
        owner_.sent_.push_back({host, port, bytes});
        const auto reply = owner_.handler ? owner_.handler(owner_.sent_.back()) : std::nullopt;
        if (!reply)
            return;
        // A send at 2.0 with a delay of 0.03 is due at 2.03, which is also its arrivedAt however
        // late the frame comes. A negative delay counts as 0.
        arrival.dueAt = now + std::max(0.0, owner_.delaySeconds);
        arrival.datagram = {*reply, host, port, arrival.dueAt};
        owner_.arrivals_.push_back(std::move(arrival));
    }
    double Now() const override { return owner_.app_.Time().realTime; }

private:
    MemoryDatagrams& owner_;
};

MemoryDatagrams& MemoryDatagrams::Install(App& app)
{
    auto service = std::make_unique<MemoryDatagrams>(app);
    auto& ref = *service;
    app.AddService<Datagrams>(std::move(service));
    return ref;
}

MemoryDatagrams::MemoryDatagrams(App& app, Handler handler) : handler(std::move(handler)), app_(app)
{}

std::unique_ptr<DatagramSocket> MemoryDatagrams::Open()
{
    auto socket = std::make_unique<Socket>(*this);
    sockets_.push_back(socket.get());
    return socket;
}

void MemoryDatagrams::Forget(Socket* socket)
{
    sockets_.erase(std::remove(sockets_.begin(), sockets_.end(), socket), sockets_.end());
    // Arrivals are blanked, not erased, because EarlyUpdate may be walking delivering_ by index.
    for (auto* list : {&arrivals_, &delivering_})
        for (auto& arrival : *list)
            if (arrival.socket == socket)
                arrival.socket = nullptr;
}

void MemoryDatagrams::EarlyUpdate()
{
    const double now = app_.Time().realTime;
    std::vector<Arrival>& due = delivering_;
    for (auto it = arrivals_.begin(); it != arrivals_.end();) {
        // The small tolerance lets an arrival through when rounding leaves the frame's time just
        // short of it.
        if (it->dueAt <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = arrivals_.erase(it);
        } else {
            ++it;
        }
    }
    // By index: a receiver may close a socket that has an arrival in this batch (Forget clears it).
    for (std::size_t i = 0; i < due.size(); ++i) {
        const Arrival arrival = due[i];
        if (!arrival.socket)
            continue;
        if (arrival.failure)
            arrival.socket->failed(arrival.error);
        else
            arrival.socket->received(arrival.datagram);
    }
    due.clear();
}

} // namespace Pellucor
