#pragma once

#include "engine/device/ConfigResource.h"
#include "engine/device/RecordingDevice.h"
#include "engine/runtime/App.h"
#include "engine/web/MemoryHttp.h"
#include "online/cloud/AwsSigV4.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Pellucor::Testing {

/// One call the fake cloud saw.
struct CloudCall
{
    std::string target;
    std::string host;
    QJsonObject body;
    /// The signing scope's region ("" for an unsigned call).
    std::string signedRegion;
    /// Whether the Authorization header is the one the known credentials give for what was sent.
    bool signatureValid = false;
};

/// Plays Cognito and GameLift over the App's MemoryHttp. Each test scripts the answers it needs;
/// `answer` may take a call over.
class FakeCloud
{
public:
    static constexpr const char* kKeyId = "ASIAFAKEKEYID";
    static constexpr const char* kSecret = "fake-secret-key-value";
    static constexpr const char* kToken = "fake/session+token==";

    std::vector<CloudCall> calls;
    /// Seconds since 1970 at which handed-out credentials expire.
    double expiration = 0;
    /// Ticket statuses, one a describe; the last one repeats.
    std::deque<std::string> ticketStatuses{"COMPLETED"};
    std::deque<std::string> placementStatuses{"FULFILLED"};
    QJsonObject connectionInfo{
        {"IpAddress", "10.0.0.5"},
        {"Port", 7777},
        {"GameSessionArn", "arn:aws:gamelift:ap-southeast-1::gamesession/fleet-1/gs-1"},
        {"MatchedPlayerSessions",
         QJsonArray{QJsonObject{{"PlayerId", "uid-1"}, {"PlayerSessionId", "psess-111"}},
                    QJsonObject{{"PlayerId", "uid-2"}, {"PlayerSessionId", "psess-222"}}}}};
    std::string matchmakerData =
        R"({"matchId":"m1","teams":[{"name":"players","players":[{"playerId":"uid-1"},{"playerId":"uid-2","attributes":{"username":{"attributeType":"STRING","valueAttribute":"Bo"}}}]}]})";
    /// Takes a call over when it gives an outcome.
    std::function<std::optional<MemoryHttp::Outcome>(const CloudCall&)> answer;

    MemoryHttp::Outcome Handle(const HttpRequest& request);
    int Count(const std::string& target) const;
    /// The calls of one target, in order.
    std::vector<CloudCall> Of(const std::string& target) const;

private:
    MemoryHttp::Outcome Json(const QJsonObject& object) const;
    QJsonObject Ticket(const std::string& status) const;
};

/// An App with the device, the configuration and the memory web the cloud code needs.
struct CloudWorld
{
    static constexpr std::int64_t kStart = 1704164645000; // 2024-01-02 03:04:05 UTC

    explicit CloudWorld(std::map<std::string, std::string> settings = {});
    virtual ~CloudWorld() = default;

    /// Runs frames of 1/60 s for `seconds` of virtual time.
    void RunFor(double seconds) { app->Run(seconds, 1.0 / 60.0); }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 30)
    {
        return app->RunUntil(condition, seconds, 1.0 / 60.0);
    }
    void AdvanceDeviceClock(double seconds)
    {
        device->clock.utcMilliseconds += static_cast<std::int64_t>(seconds * 1000);
    }

    QTemporaryDir folder;
    std::unique_ptr<App> app;
    RecordingDevice* device = nullptr;
    MemoryHttp* http = nullptr;
    FakeCloud cloud;
};

struct CloudTest : ::testing::Test, CloudWorld
{};

} // namespace Pellucor::Testing
