/*
 * Measures the round trip between a client and the server and shows it as text and as one of four
 * icons. Update sends the client's own real time, the server returns it unchanged with the
 * sender's id, and OnPong subtracts it from the client's present time, so the two clocks need not
 * agree. Display then reads the stored trip on each update.
 */
#include "match/hud/NetworkStatus.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"

#include <cmath>

namespace Pellucor::Hud {

std::optional<PingIcon> IconForPing(long long milliseconds)
{
    if (milliseconds < 50)
        return PingIcon::Full;
    if (milliseconds < 100)
        return PingIcon::OneBarMissing;
    if (milliseconds < 200)
        return PingIcon::Yellow;
    if (milliseconds < 500)
        return PingIcon::Red;
    return std::nullopt;
}

// A trip of 0.0625 s is 62.5 ms and becomes 62. A NaN or infinite trip becomes 0, since llrint
// gives no specified result for it.
long long PingMilliseconds(double rttSeconds)
{
    if (!std::isfinite(rttSeconds))
        return 0;
    // The default rounding mode of the floating point environment sends halves to the even neighbour.
    return std::llrint(rttSeconds * 1000.0);
}

void NetworkStatus::Awake()
{
    pingText.SetText("-- ms");
    if (auto* root = GetApp().Service<UiRoot>()) {
        const std::pair<const char*, QObject*> named[] = {{"hud.pingText", &pingText},
                                                          {"hud.wifiFull", &wifiFull},
                                                          {"hud.wifiOneBarMissing", &wifiOneBarMissing},
                                                          {"hud.wifiYellow", &wifiYellow},
                                                          {"hud.wifiRed", &wifiRed}};
        for (const auto& [name, state] : named)
            publications_.push_back(root->Publish(name, *state));
    }
}

void NetworkStatus::Start()
{
    // Counting from here puts the first ping a full pingInterval after the start.
    lastPingRealtime = GetApp().Time().realTime;
}

void NetworkStatus::OnDestroy()
{
    // The publications were made from members of this object, so they are dropped while those
    // members still exist.
    publications_.clear();
}

void NetworkStatus::Update()
{
    auto* network = GetApp().Service<Net::NetworkManager>();
    if (!network)
        return;
    const double now = GetApp().Time().realTime;
    if (network->IsClient() && !network->IsServer() && network->IsConnectedClient() &&
        now - lastPingRealtime >= pingInterval) {
        lastPingRealtime = now;
        SendPingServerRpc(static_cast<float>(now));
    }
    Display();
}

void NetworkStatus::OnPing(const Net::RpcContext& context, float sent)
{
    SendPongClientRpc(sent, static_cast<float>(GetApp().Time().realTime), context.sender);
}

void NetworkStatus::OnPong(float sent, float, std::uint64_t client)
{
    // The answer reaches other clients too; one that names another client is dropped and rtt keeps
    // its last value.
    auto* network = GetApp().Service<Net::NetworkManager>();
    if (!network || network->LocalClientId() != client || !std::isfinite(sent))
        return;
    rtt = std::max(0.0, GetApp().Time().realTime - static_cast<double>(sent));
}

void NetworkStatus::Display()
{
    auto* network = GetApp().Service<Net::NetworkManager>();
    if (!network || !network->IsConnectedClient()) {
        pingText.SetText("-- ms");
        ShowIcon(std::nullopt);
        return;
    }
    const long long ms = PingMilliseconds(rtt);
    pingText.SetText(std::to_string(ms) + " ms");
    ShowIcon(IconForPing(ms));
}

void NetworkStatus::ShowIcon(std::optional<PingIcon> icon)
{
    // The order must match PingIcon, whose value is the index: Red is 3 and shows wifiRed. Without
    // an icon all four are hidden.
    UiPanel* icons[] = {&wifiFull, &wifiOneBarMissing, &wifiYellow, &wifiRed};
    for (std::size_t i = 0; i < 4; ++i)
        icons[i]->SetShown(icon && static_cast<std::size_t>(*icon) == i);
}

} // namespace Pellucor::Hud
