/*
 * Plays the cloud services in memory and builds the App that talks to them. CloudWorld writes a
 * configuration file, starts an App on it and routes its web requests to FakeCloud::Handle. Handle
 * records each call, checks its signature, offers it to the test's `answer` hook and otherwise
 * gives a scripted reply. Tests steer the replies through the public fields and afterwards read
 * the recorded calls.
 */
#include "online/cloud/CloudFixture.h"

namespace Pellucor::Testing {

namespace {
// Gives an empty string for a header that is absent, which is how Handle recognises an unsigned
// call.
std::string HeaderOf(const HttpRequest& request, const std::string& name)
{
    for (const auto& header : request.headers)
        if (header.name == name)
            return header.value;
    return {};
}
} // namespace

int FakeCloud::Count(const std::string& target) const
{
    int count = 0;
    for (const auto& call : calls)
        count += call.target == target;
    return count;
}

// Returns copies, so the result stays valid when later calls make the recorded list grow.
std::vector<CloudCall> FakeCloud::Of(const std::string& target) const
{
    std::vector<CloudCall> found;
    for (const auto& call : calls)
        if (call.target == target)
            found.push_back(call);
    return found;
}

MemoryHttp::Outcome FakeCloud::Json(const QJsonObject& object) const
{
    return MemoryHttp::Reply(200, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

// Only COMPLETED carries connection details and only FAILED a reason; other statuses give just the
// id and the status.
QJsonObject FakeCloud::Ticket(const std::string& status) const
{
    QJsonObject ticket{{"TicketId", "ticket-1"}, {"Status", QString::fromStdString(status)}};
    if (status == "COMPLETED")
        ticket.insert("GameSessionConnectionInfo", connectionInfo);
    if (status == "FAILED")
        ticket.insert("StatusReason", "NO_MATCH");
    return ticket;
}

MemoryHttp::Outcome FakeCloud::Handle(const HttpRequest& request)
{
    CloudCall call;
    call.target = HeaderOf(request, "X-Amz-Target");
    call.host = HeaderOf(request, "Host");
    // A body that is not a JSON object is recorded as an empty object, so the call still shows up
    // in the list.
    call.body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    const std::string authorization = HeaderOf(request, "Authorization");
    if (!authorization.empty()) {
        // The scope reads "/20240102/eu-west-1/gamelift/": the date with its two slashes takes 10
        // characters, so the region starts at scope + 10 and runs to the slash before "gamelift".
        // With scope at 0, end is 19 and the length is 19 - 0 - 10 = 9.
        const auto scope = authorization.find("/20");
        const auto end = authorization.find("/gamelift/");
        if (scope != std::string::npos && end != std::string::npos)
            call.signedRegion = authorization.substr(scope + 10, end - scope - 10);
        // Signs again what arrived, using the region the caller claimed. A call signed for an
        // unexpected region therefore still counts as valid, and tests must check signedRegion
        // separately.
        AwsSigV4::Call signing{call.host,    HeaderOf(request, "Content-Type"), call.target,
                               request.body, HeaderOf(request, "X-Amz-Date"),   call.signedRegion,
                               "gamelift"};
        call.signatureValid = HeaderOf(request, "X-Amz-Security-Token") == kToken &&
                              authorization == AwsSigV4::Authorization(signing, {kKeyId, kSecret, kToken});
    }
    // Recorded before the hook runs, so calls that a test answers, refuses or holds are counted as
    // well.
    calls.push_back(call);
    if (answer)
        if (auto outcome = answer(call))
            return *outcome;

    const std::string& t = call.target;
    // The Cognito targets are answered ahead of the signature check because their calls carry no
    // signature.
    if (t == "AWSCognitoIdentityService.GetId")
        return Json({{"IdentityId", "ap-southeast-1:identity-1"}});
    if (t == "AWSCognitoIdentityService.GetCredentialsForIdentity")
        return Json({{"IdentityId", "ap-southeast-1:identity-1"},
                     {"Credentials", QJsonObject{{"AccessKeyId", kKeyId},
                                                 {"SecretKey", kSecret},
                                                 {"SessionToken", kToken},
                                                 {"Expiration", expiration}}}});
    if (!call.signatureValid)
        return MemoryHttp::Reply(400,
                                 R"({"__type":"InvalidSignatureException","Message":"Signature mismatch"})");
    if (t == "GameLift.StartMatchmaking")
        return Json({{"MatchmakingTicket", Ticket("QUEUED")}});
    if (t == "GameLift.DescribeMatchmaking") {
        // Copied before the pop, which would destroy the front element. The last status is kept,
        // so {"QUEUED", "COMPLETED"} gives QUEUED once and COMPLETED from then on; the list must
        // not be empty.
        const std::string status = ticketStatuses.front();
        if (ticketStatuses.size() > 1)
            ticketStatuses.pop_front();
        return Json({{"TicketList", QJsonArray{Ticket(status)}}});
    }
    if (t == "GameLift.StopMatchmaking")
        return Json({});
    if (t == "GameLift.StartGameSessionPlacement" || t == "GameLift.DescribeGameSessionPlacement") {
        // Starting a placement reports PENDING and uses up no scripted status; only describes take
        // from the list.
        std::string status = "PENDING";
        if (t == "GameLift.DescribeGameSessionPlacement") {
            status = placementStatuses.front();
            if (placementStatuses.size() > 1)
                placementStatuses.pop_front();
        }
        QJsonObject placement{{"PlacementId", call.body.value("PlacementId")},
                              {"Status", QString::fromStdString(status)}};
        if (status == "FULFILLED") {
            placement.insert("IpAddress", "10.0.0.9");
            placement.insert("Port", 7800);
            placement.insert("GameSessionArn", "arn:aws:gamelift:ap-southeast-1::gamesession/fleet-1/gs-9");
            placement.insert(
                "PlacedPlayerSessions",
                QJsonArray{QJsonObject{{"PlayerId", "BOT_PLACEHOLDER"}, {"PlayerSessionId", "psess-999"}}});
        }
        return Json({{"GameSessionPlacement", placement}});
    }
    if (t == "GameLift.DescribeGameSessions")
        return Json({{"GameSessions",
                      QJsonArray{QJsonObject{{"GameSessionId", call.body.value("GameSessionId")},
                                             {"MatchmakerData", QString::fromStdString(matchmakerData)}}}}});
    return MemoryHttp::Reply(400, R"({"__type":"UnknownOperationException"})");
}

CloudWorld::CloudWorld(std::map<std::string, std::string> settings)
{
    // Defaults come first, so a test's settings replace them key by key or add new keys.
    std::map<std::string, std::string> values = {{"IDENTITY_POOL_ID", "ap-southeast-1:pool-guid"},
                                                 {"PING_HOST", "ping.test"},
                                                 {"ConfigFlexMatch", "TestConfig"},
                                                 {"GameSessionQueue", "TestQueue"}};
    for (const auto& [key, value] : settings)
        values[key] = value;
    const std::string path = folder.filePath("client.env").toStdString();
    {
        // The inner scope closes the file, and so flushes it, before the App's configuration is
        // created from it.
        std::ofstream file(path);
        for (const auto& [key, value] : values)
            file << key << "=" << value << "\n";
    }
    AppOptions options;
    options.arguments = {"test", "--config", path};
    app = std::make_unique<App>(options);
    app->Log().SetCapture(true);
    app->AddService(std::make_unique<ConfigResource>(app->Arguments(), app->Log()));
    auto recording = std::make_unique<RecordingDevice>();
    recording->clock.utcMilliseconds = kStart;
    // The App takes ownership on the next line; this plain pointer stays for tests to move the
    // clock.
    device = recording.get();
    app->AddService<Device>(std::move(recording));
    http = &MemoryHttp::Install(*app);
    http->handler = [this](const HttpRequest& request) { return cloud.Handle(request); };
    // Seconds, not milliseconds: 1704164645 + 3600 = 1704168245, one hour after the start.
    cloud.expiration = kStart / 1000.0 + 3600;
}

} // namespace Pellucor::Testing
