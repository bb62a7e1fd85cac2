#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"

#include <array>
#include <optional>
#include <vector>

namespace Pellucor::Hud {

/// The four signal icons of the ping indicator, best first.
enum class PingIcon
{
    Full,
    OneBarMissing,
    Yellow,
    Red,
};

/// The icon of a round trip in whole milliseconds: below 50 full, below 100 one bar missing, below 200
/// yellow, below 500 red, and none from 500 on.
std::optional<PingIcon> IconForPing(long long milliseconds);
/// A round trip in seconds as whole milliseconds, halves to the even neighbour.
long long PingMilliseconds(double rttSeconds);

/// The connection-quality indicator: a pure client pings the server once a second of real time and
/// shows the last round trip as "{0} ms" with one of four icons.
class NetworkStatus : public Net::NetworkBehaviour
{
public:
    UiLabel pingText;
    UiPanel wifiFull{false}, wifiOneBarMissing{false}, wifiYellow{false}, wifiRed{false};
    /// Real seconds.
    double lastPingRealtime = 0;
    double pingInterval = 1;
    /// The last round trip, seconds.
    double rtt = 0;

    /// A client's ping: its own real time when it sent it.
    Net::Rpc<float> SendPingServerRpc{*this,
                                      "SendPingServerRpc",
                                      {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone},
                                      [this](const Net::RpcContext& c, float sent) { OnPing(c, sent); }};
    /// The server's answer to every client; only the one it names takes it.
    Net::Rpc<float, float, std::uint64_t> SendPongClientRpc{
        *this,
        "SendPongClientRpc",
        {Net::To::NotServer, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, float sent, float serverTime, std::uint64_t client) {
            OnPong(sent, serverTime, client);
        }};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPing(const Net::RpcContext& context, float sent);
    void OnPong(float sent, float serverTime, std::uint64_t client);
    void Display();
    void ShowIcon(std::optional<PingIcon> icon);

    std::vector<UiPublication> publications_;
};

} // namespace Pellucor::Hud
