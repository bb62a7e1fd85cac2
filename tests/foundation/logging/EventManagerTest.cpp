/*
 * Checks event delivery through EventManager and the text form of ConnectStatus. The listeners
 * append a line to their own list for each call, so comparing that list shows who was called, how
 * often and in what order.
 */
#include "foundation/events/EventManager.h"
#include "connection/ConnectStatus.h"

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {
struct Listener
{
    std::vector<std::string> heard;
    // Needed only by RemovesItself, so a test that registers that handler must set it before
    // broadcasting.
    EventManager* bus = nullptr;
    void OnConnection(const ConnectionEvent& e)
    {
        heard.push_back("connection " + std::to_string(int(e.status)));
    }
    void OnConnected(const ClientConnectedEvent&) { heard.push_back("connected"); }
    void RemovesItself(const ClientConnectedEvent&)
    {
        heard.push_back("once");
        bus->RemoveListener(this, &Listener::RemovesItself);
    }
};
} // namespace

TEST(EventManager, DeliversByExactTypeOnceEachInOrder)
{
    EventManager bus;
    Listener a, b;
    bus.AddListener(&a, &Listener::OnConnection);
    // The same object and method again: the second registration must not add a second call, so a
    // hears the event once.
    bus.AddListener(&a, &Listener::OnConnection);
    bus.AddListener(&b, &Listener::OnConnection);
    bus.AddListener(&a, &Listener::OnConnected);
    bus.Broadcast(ConnectionEvent(ConnectStatus::Success));
    // Nobody listens for this type, so neither list may grow.
    bus.Broadcast(ClientDisconnectedEvent());
    EXPECT_EQ(a.heard, (std::vector<std::string>{"connection 2"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"connection 2"}));
    bus.RemoveListener(&a, &Listener::OnConnection);
    bus.RemoveListener(&b, &Listener::OnConnection);
    bus.Broadcast(ConnectionEvent(ConnectStatus::Success));
    EXPECT_EQ(a.heard.size(), 1u) << "the last listener gone, a broadcast calls nothing";
    // Removing a listener that is already gone must be harmless.
    bus.RemoveListener(&b, &Listener::OnConnection);
}

TEST(EventManager, ABroadcastCallsTheListenersAsTheyWereWhenItBegan)
{
    EventManager bus;
    Listener a;
    a.bus = &bus;
    bus.AddListener(&a, &Listener::RemovesItself);
    bus.AddListener(&a, &Listener::OnConnected);
    bus.Broadcast(ClientConnectedEvent());
    // The first broadcast still reaches OnConnected although RemovesItself left during it; this
    // second one adds only "connected".
    bus.Broadcast(ClientConnectedEvent());
    EXPECT_EQ(a.heard, (std::vector<std::string>{"once", "connected", "connected"}));
}

TEST(ConnectStatus, ReasonsRoundTripAndOtherTextsReadAsUndefined)
{
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(DecodeConnectStatus(EncodeConnectStatus(static_cast<ConnectStatus>(i))),
                  static_cast<ConnectStatus>(i));
    // A bare 3 is refused too, although 3 is among the values that round-trip above.
    for (const char* other :
         {"", "PayloadTooLarge", "EmptyPayload", "InvalidPayloadJson", "\"Nope\"", "{", "3"})
        EXPECT_EQ(DecodeConnectStatus(other), ConnectStatus::Undefined) << other;
}
