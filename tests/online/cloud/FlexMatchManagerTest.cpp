/*
 * Drives the matchmaking component through whole searches, bot and room placements and session
 * lookups, frame by frame in virtual time against the fake cloud. A Lobby holds the component and
 * collects what its callbacks receive, while the fake cloud's records show what was sent, where to
 * and how it was signed. A result without a value means failure, one with IsBot() set means the
 * ticket timed out, and any other is a match. The component reads its settings when it starts, so
 * a test that needs other settings, or a fresh component for each case, builds a new Lobby.
 */
#include "online/cloud/FlexMatchManager.h"
#include "engine/runtime/SceneObject.h"
#include "online/cloud/CloudFixture.h"
#include "online/cloud/GameLiftClient.h"

#include <QUuid>

namespace Pellucor {
namespace {

using Testing::CloudWorld;
using Result = std::optional<GameSessionConnectionInfo>;

/// A lobby scene with the matchmaking component, and what its callbacks received.
struct Lobby : CloudWorld
{
    explicit Lobby(std::map<std::string, std::string> settings = {}) : CloudWorld(std::move(settings))
    {
        // The object lives in the persistent scene, and the App owns it; object and flex are plain
        // pointers that are good only while it exists.
        object = &app->Scenes().Persistent().AddObject("lobby");
        flex = &object->AddComponent<FlexMatchManager>();
        // Connected before the first tick, so no signal can be missed.
        flex->ticketPlacing.Connect([this] { ++placingSignals; });
        app->Tick(1.0 / 60.0); // starts the component: it reads the names
    }

    // The record is dereferenced unchecked, which holds because the id is not empty and the fee
    // "10" is a number; otherwise no record would be built.
    MatchmakingPlayer Player() const
    {
        return *MatchmakingPlayerRecord("uid-1", "6042001", "10", "Ann", "3", "QX", "ap-southeast-1", 40);
    }
    // Starts a search and returns at once; results and ticks fill up as frames run.
    void Find()
    {
        flex->FindMatch(
            {Player()}, [this](const Result& r) { results.push_back(r); },
            [this](int seconds) { ticks.push_back(seconds); });
    }

    SceneObject* object = nullptr;
    FlexMatchManager* flex = nullptr;
    // One entry for each call of the result callback, so the size also shows a callback that fired
    // twice.
    std::vector<Result> results;
    std::vector<int> ticks;
    int placingSignals = 0;
};

// Joins the lobby to the test framework and passes settings on, so a derived fixture can change
// them before the component starts.
struct FlexMatchTest : ::testing::Test, Lobby
{
    explicit FlexMatchTest(std::map<std::string, std::string> settings = {}) : Lobby(std::move(settings)) {}
};

TEST_F(FlexMatchTest, ASearchPollsUntilTheTicketIsCompletedAndKeepsTheTicket)
{
    // One status for each poll, so five polls lead to the match. PLACING comes twice to show that
    // its signal is sent once for the search and not once for each poll.
    cloud.ticketStatuses = {"QUEUED", "SEARCHING", "PLACING", "PLACING", "COMPLETED"};
    Find();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    // Runs on past the result to catch a second callback, a late tick or a further signal.
    RunFor(3);

    ASSERT_EQ(1u, results.size());
    ASSERT_TRUE(results[0]);
    EXPECT_EQ("10.0.0.5", results[0]->IpAddress);
    EXPECT_EQ(7777, results[0]->Port);
    ASSERT_EQ(2u, results[0]->MatchedPlayerSessions.size());
    EXPECT_EQ("psess-111", results[0]->MatchedPlayerSessions[0].PlayerSessionId);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), ticks);
    EXPECT_EQ(1, placingSignals) << "the close button goes at the first PLACING";
    // Finding a match does not end the search: the ticket is kept, and only StopSearch clears it.
    EXPECT_TRUE(flex->Searching());
    EXPECT_EQ("ticket-1", flex->TicketId());

    const auto start = cloud.Of("GameLift.StartMatchmaking").at(0);
    EXPECT_EQ("TestConfig", start.body.value("ConfigurationName").toString());
    const QJsonObject player = start.body.value("Players").toArray().at(0).toObject();
    EXPECT_EQ("uid-1", player.value("PlayerId").toString());
    // The fee travels as a number under "N" although it was given as text, while the user name
    // goes under "S".
    EXPECT_EQ(10.0, player["PlayerAttributes"]["typeFee"]["N"].toDouble());
    EXPECT_EQ("Ann", player["PlayerAttributes"]["username"]["S"].toString());
    EXPECT_EQ(40, player["LatencyInMs"]["ap-southeast-1"].toInt());
    EXPECT_EQ(QJsonValue(QJsonArray{"ticket-1"}),
              cloud.Of("GameLift.DescribeMatchmaking").at(0).body.value("TicketIds"));
    for (const auto& call : cloud.calls) {
        if (call.target.rfind("GameLift.", 0) != 0)
            continue;
        EXPECT_TRUE(call.signatureValid) << call.target;
        // Tickets go to ap-northeast-1 although the player and the identity pool are in
        // ap-southeast-1. The signing region must follow the host.
        EXPECT_EQ("gamelift.ap-northeast-1.amazonaws.com", call.host) << "tickets live in the ticket region";
        EXPECT_EQ("ap-northeast-1", call.signedRegion);
    }
    EXPECT_EQ(1, cloud.Count("AWSCognitoIdentityService.GetId"));
    EXPECT_EQ(1, cloud.Count("AWSCognitoIdentityService.GetCredentialsForIdentity"))
        << "credentials are kept";
    EXPECT_EQ("cognito-identity.ap-southeast-1.amazonaws.com",
              cloud.Of("AWSCognitoIdentityService.GetId")[0].host);

    // The finished search still counts as running, so this call must send no second ticket.
    Find();
    RunFor(3);
    EXPECT_EQ(1, cloud.Count("GameLift.StartMatchmaking")) << "ignored until the search is stopped";
    flex->StopSearch();
    // TicketId empties only once the cancellation has gone through, hence the wait.
    ASSERT_TRUE(RunUntil([&] { return flex->TicketId().empty(); }));
    EXPECT_EQ("ticket-1", cloud.Of("GameLift.StopMatchmaking").at(0).body.value("TicketId").toString());
    EXPECT_TRUE(app->Log().Contains("[FlexMatch] Ticket ticket-1 canceled."));
    // Player session ids are kept out of the log along with the keys, the token and the
    // signatures.
    for (const auto& line : app->Log().Captured())
        for (const char* secret :
             {Testing::FakeCloud::kSecret, Testing::FakeCloud::kToken, "Signature=", "psess-"})
            EXPECT_EQ(std::string::npos, line.text.find(secret)) << line.text;
}

TEST_F(FlexMatchTest, ATimedOutTicketBecomesABotPlacement)
{
    // After TIMED_OUT the search still counts as running and its ticket is not cancelled; the
    // caller is expected to go on to a bot match.
    cloud.ticketStatuses = {"SEARCHING", "TIMED_OUT"};
    cloud.placementStatuses = {"PENDING", "PENDING", "FULFILLED"};
    Find();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    // A time-out arrives as a result with a value and not as a failure, so callers have to ask
    // IsBot() before using it as an address.
    ASSERT_TRUE(results[0] && results[0]->IsBot());
    EXPECT_TRUE(flex->Searching()) << "no StopSearch on a time-out";
    EXPECT_EQ(0, cloud.Count("GameLift.StopMatchmaking"));

    std::vector<std::string> order;
    // The second callback, which prepares the bot, must come before the result, so that the bot
    // exists when the game address arrives.
    flex->CreateBotMatch([&](const Result& r) { order.push_back(r ? "result " + r->IpAddress : "nothing"); },
                         [&] { order.push_back("generate bot"); });
    ASSERT_TRUE(RunUntil([&] { return !order.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"generate bot", "result 10.0.0.9"}), order);
    // Starting the placement consumes none of the scripted statuses, so PENDING, PENDING and
    // FULFILLED take exactly three describes.
    EXPECT_EQ(3, cloud.Count("GameLift.DescribeGameSessionPlacement"));

    const auto start = cloud.Of("GameLift.StartGameSessionPlacement").at(0);
    EXPECT_EQ("gamelift.ap-southeast-1.amazonaws.com", start.host)
        << "placements live in the placement region";
    EXPECT_EQ("TestQueue", start.body.value("GameSessionQueueName").toString());
    EXPECT_EQ(1, start.body.value("MaximumPlayerSessionCount").toInt());
    EXPECT_EQ(QJsonValue(QJsonArray{QJsonObject{{"PlayerId", "BOT_PLACEHOLDER"}}}),
              start.body.value("DesiredPlayerSessions"));
    const QString id = start.body.value("PlacementId").toString();
    // The client makes up the placement id itself, as a random UUID, and must poll with the same
    // id it sent.
    EXPECT_TRUE(QUuid::fromString(id).version() == QUuid::Random) << id.toStdString();
    EXPECT_EQ(id,
              cloud.Of("GameLift.DescribeGameSessionPlacement").at(0).body.value("PlacementId").toString());
    // The four keys are the placement id, the queue name, the seat count and the desired player
    // sessions.
    EXPECT_EQ(4u, start.body.keys().size()) << "nothing else is sent";
}

TEST_F(FlexMatchTest, AStoppedSearchIgnoresThePollThatWasOut)
{
    // A single status repeats for ever, so this search cannot end by itself.
    cloud.ticketStatuses = {"SEARCHING"};
    Find();
    ASSERT_TRUE(RunUntil([&] { return cloud.Count("GameLift.DescribeMatchmaking") == 1; }));
    // The next poll is held at the server while the player closes the search.
    cloud.answer = [](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        if (call.target == "GameLift.DescribeMatchmaking")
            return MemoryHttp::Later();
        return std::nullopt;
    };
    ASSERT_TRUE(RunUntil([&] { return cloud.Count("GameLift.DescribeMatchmaking") == 2; }));
    // Index of the held poll, the latest request so far. It has to be taken before StopSearch,
    // whose own request would become the latest.
    const std::size_t held = http->Requests().size() - 1;
    flex->StopSearch();
    EXPECT_FALSE(flex->Searching());
    EXPECT_EQ(1, http->Cancelled()) << "the poll's request is abandoned";
    // The late answer would give a bot result if anyone still listened; it must reach neither the
    // callback nor the polling.
    http->Answer(held, {200, R"({"TicketList":[{"TicketId":"ticket-1","Status":"TIMED_OUT"}]})"});
    RunFor(5);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(2, cloud.Count("GameLift.DescribeMatchmaking")) << "no more polls";
    EXPECT_EQ(1, cloud.Count("GameLift.StopMatchmaking"));
    EXPECT_TRUE(flex->TicketId().empty());
}

TEST_F(FlexMatchTest, EveryBadOutcomeOfAPollIsOneFailureAndEndsTheSearch)
{
    struct Case
    {
        const char* name;
        int status;
        const char* body;
    };
    // Covers an error reply, wrong types, missing parts, broken JSON and the two end statuses that
    // are failures. A port given as text is refused and not converted, and a match without a
    // player session is useless, as nobody could join with it.
    const Case cases[] = {
        {"an AWS error", 400, R"({"__type":"InvalidRequestException","Message":"bad"})"},
        {"an empty ticket list", 200, R"({"TicketList":[]})"},
        {"a ticket list of the wrong type", 200, R"({"TicketList":"ticket-1"})"},
        {"a ticket without a status", 200, R"({"TicketList":[{"TicketId":"ticket-1"}]})"},
        {"not JSON", 200, "<html>"},
        {"cut short", 200, R"({"TicketList":[{"TicketId":"tic)"},
        {"completed without connection info", 200,
         R"({"TicketList":[{"TicketId":"t","Status":"COMPLETED"}]})"},
        {"completed with a port that is text", 200,
         R"({"TicketList":[{"TicketId":"t","Status":"COMPLETED","GameSessionConnectionInfo":{"IpAddress":"1.2.3.4","Port":"77","MatchedPlayerSessions":[{"PlayerId":"a","PlayerSessionId":"psess-1"}]}}]})"},
        {"completed with no player session", 200,
         R"({"TicketList":[{"TicketId":"t","Status":"COMPLETED","GameSessionConnectionInfo":{"IpAddress":"1.2.3.4","Port":77,"MatchedPlayerSessions":[]}}]})"},
        {"failed", 200, R"({"TicketList":[{"TicketId":"t","Status":"FAILED","StatusReason":"NO_MATCH"}]})"},
        {"cancelled", 200, R"({"TicketList":[{"TicketId":"t","Status":"CANCELLED"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new lobby for each case, because a failed search leaves records and counts behind.
        Lobby test;
        test.cloud.answer = [&](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
            if (call.target == "GameLift.DescribeMatchmaking")
                return MemoryHttp::Reply(c.status, c.body);
            return std::nullopt;
        };
        test.Find();
        ASSERT_TRUE(test.RunUntil([&] { return !test.results.empty(); }));
        // Time for several more polls, to show that the callback fires once and polling has ended.
        test.RunFor(3);
        ASSERT_EQ(1u, test.results.size());
        EXPECT_FALSE(test.results[0]);
        EXPECT_FALSE(test.flex->Searching());
        // None of these is a passing fault, so there is no retry: one poll, one failure, and one
        // cancellation of the ticket.
        EXPECT_EQ(1, test.cloud.Count("GameLift.DescribeMatchmaking"));
        EXPECT_EQ(1, test.cloud.Count("GameLift.StopMatchmaking"));
    }
}

TEST_F(FlexMatchTest, APassingFaultOfAPollOrAPlacementIsTriedAgainAfterAShortRandomWait)
{
    struct Case
    {
        const char* name;
        MemoryHttp::Outcome fault;
    };
    // The error name counts as well as the status: a 400 is worth retrying when it says
    // ThrottlingException, whereas the InvalidRequestException in the test above, also a 400, is
    // final.
    const Case cases[] = {
        {"throttled", MemoryHttp::Reply(400, R"({"__type":"com.amazonaws.gamelift#ThrottlingException",)"
                                             R"("Message":"Rate exceeded"})")},
        {"unavailable", MemoryHttp::Reply(503, "Service Unavailable")},
        {"an internal error", MemoryHttp::Reply(500, R"({"__type":"InternalServiceException"})")},
        {"no reply", MemoryHttp::Failure("connection reset")},
        {"no answer in time", MemoryHttp::NoAnswer()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lobby test;
        // The faulted call is answered by the hook and uses up no status, so the retry reads
        // SEARCHING and the poll after it COMPLETED.
        test.cloud.ticketStatuses = {"SEARCHING", "COMPLETED"};
        test.cloud.placementStatuses = {"PENDING", "FULFILLED"};
        std::map<std::string, std::vector<double>> sent;
        test.cloud.answer = [&](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
            // The time is noted before the size is compared, so size 1 means the first call of
            // that target; only that one gets the fault.
            auto& times = sent[call.target];
            times.push_back(test.app->Time().realTime);
            if ((call.target == "GameLift.DescribeMatchmaking" ||
                 call.target == "GameLift.DescribeGameSessionPlacement") &&
                times.size() == 1)
                return c.fault;
            return std::nullopt;
        };
        std::vector<Result> placed;
        test.Find();
        // The placement runs beside the search, so the two calls must retry independently of each
        // other.
        test.flex->CreateBotMatch([&](const Result& r) { placed.push_back(r); }, {});
        // The limit is 60 s and not the usual 30 because in the last case a request takes 15 s to
        // time out.
        ASSERT_TRUE(test.RunUntil([&] { return !test.results.empty() && !placed.empty(); }, 60));
        ASSERT_TRUE(test.results[0]) << "the search goes on to its match";
        EXPECT_FALSE(test.results[0]->IsBot());
        ASSERT_TRUE(placed[0]) << "the placement goes on to its game session";
        // The fault's reply (or its time-out) comes first, then a wait of less than one second.
        const double replied = c.fault.kind == MemoryHttp::Outcome::Kind::NoAnswer ? 15 : 0.05;
        for (const char* target : {"GameLift.DescribeMatchmaking", "GameLift.DescribeGameSessionPlacement"}) {
            const auto& times = sent[target];
            ASSERT_GE(times.size(), 2u) << target;
            // The gap must cover the reply's delay plus a wait under 1 s, with 0.1 s spare for
            // whole frames. A throttled call is sent again after 0.05 to 1.15 s, one without an
            // answer after 15 to 16.1 s.
            EXPECT_GE(times[1] - times[0], replied) << target;
            EXPECT_LT(times[1] - times[0], replied + 1.0 + 0.1) << target;
        }
        EXPECT_EQ(3, test.cloud.Count("GameLift.DescribeMatchmaking")) << "the retry, then the next poll";
        EXPECT_TRUE(test.app->Log().Contains("attempt 2 of 3"));
    }
}

// The retries belong to the call, not to the search: after the third refusal the call fails, and
// the search ends as with any other bad poll.
TEST_F(FlexMatchTest, AFaultThatLastsEndsTheCallAfterThreeAttemptsAndAStoppedSearchSendsNoMore)
{
    std::vector<double> sent;
    cloud.answer = [&](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        if (call.target != "GameLift.DescribeMatchmaking")
            return std::nullopt;
        sent.push_back(app->Time().realTime);
        return MemoryHttp::Reply(400, R"({"__type":"ThrottlingException","Message":"Rate exceeded"})");
    };
    Find();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 60));
    EXPECT_FALSE(results[0]);
    ASSERT_EQ(3u, sent.size());
    // At most 1.15 s for the first gap and 2.15 s for the second. There is no lower bound, since a
    // random wait may be close to zero.
    EXPECT_LT(sent[1] - sent[0], 0.05 + 1.0 + 0.1);
    EXPECT_LT(sent[2] - sent[1], 0.05 + 2.0 + 0.1) << "the second wait is drawn under twice the first's";
    EXPECT_TRUE(app->Log().Contains("DescribeMatchmakingAsync failed: ThrottlingException: Rate exceeded"));
    RunFor(10);
    EXPECT_EQ(3u, sent.size());

    // The waits double up to their cap.
    EXPECT_LT(GameLiftClient::BackoffSeconds(1, 0.999), 1.0);
    EXPECT_LT(GameLiftClient::BackoffSeconds(2, 0.999), 2.0);
    // The second argument is the random draw from 0 to 1 that scales the wait: 2 s x 0.999 =
    // 1.998. By attempt 12 the doubling alone would give 2048 s, so the cap of 20 decides.
    EXPECT_GE(GameLiftClient::BackoffSeconds(2, 0.999), 1.9);
    EXPECT_EQ(GameLiftClient::BackoffSeconds(12, 1.0), 20.0);
    EXPECT_EQ(GameLiftClient::BackoffSeconds(1, 0.0), 0.0);

    // A search stopped while a retry waits sends nothing more.
    Lobby stopped;
    int polls = 0;
    stopped.cloud.answer = [&](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        if (call.target != "GameLift.DescribeMatchmaking")
            return std::nullopt;
        ++polls;
        return MemoryHttp::Reply(503, "");
    };
    stopped.Find();
    ASSERT_TRUE(stopped.RunUntil([&] { return polls == 1; }));
    // Gives the 503 time to arrive, so that StopSearch meets the wait before the retry and not a
    // request in flight.
    stopped.RunFor(0.1);
    stopped.flex->StopSearch();
    stopped.RunFor(10);
    EXPECT_EQ(1, polls);
    EXPECT_TRUE(stopped.results.empty());
}

TEST_F(FlexMatchTest, AnEntryWithoutItsIdAndASessionKnownOnlyByNameAreAMatch)
{
    // The ticket entry has no TicketId and neither session has an IpAddress. The reader must not
    // demand them, since the DNS name and the port are enough to connect.
    cloud.answer = [](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        if (call.target == "GameLift.DescribeMatchmaking")
            return MemoryHttp::Reply(
                200, R"({"TicketList":[{"Status":"COMPLETED","GameSessionConnectionInfo":{)"
                     R"("DnsName":"ec2-10-0-0-5.compute.example","Port":7777,"GameSessionArn":"gs-1",)"
                     R"("MatchedPlayerSessions":[{"PlayerId":"uid-1","PlayerSessionId":"psess-1"}]}}]})");
        if (call.target == "GameLift.DescribeGameSessionPlacement")
            return MemoryHttp::Reply(
                200,
                R"({"GameSessionPlacement":{"PlacementId":"p","Status":"FULFILLED",)"
                R"("DnsName":"ec2-10-0-0-9.compute.example","Port":7800,"GameSessionArn":"gs-9",)"
                R"("PlacedPlayerSessions":[{"PlayerId":"BOT_PLACEHOLDER","PlayerSessionId":"psess-9"}]}})");
        return std::nullopt;
    };
    Find();
    std::vector<Result> placed;
    flex->CreateBotMatch([&](const Result& r) { placed.push_back(r); }, {});
    ASSERT_TRUE(RunUntil([&] { return !results.empty() && !placed.empty(); }));
    ASSERT_TRUE(results[0]);
    EXPECT_TRUE(results[0]->Usable());
    EXPECT_EQ("ec2-10-0-0-5.compute.example", results[0]->Host());
    EXPECT_TRUE(app->Log().Contains("[FlexMatch] Match found at ec2-10-0-0-5.compute.example:7777"));
    ASSERT_TRUE(placed[0]);
    EXPECT_EQ("ec2-10-0-0-9.compute.example", placed[0]->Host());

    // An address, when there is one, comes first.
    GameSessionConnectionInfo both;
    // With both set, Host() picks the address and falls back to the name only when there is no
    // address.
    both.IpAddress = "10.0.0.5";
    both.DnsName = "name.example";
    EXPECT_EQ("10.0.0.5", both.Host());
}

TEST_F(FlexMatchTest, AFailedStartReportsNothingAndLeavesTheSearchToBeClosed)
{
    // The fault lies one step before matchmaking: the credentials are refused, so StartMatchmaking
    // is never sent and no ticket exists.
    cloud.answer = [](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        if (call.target == "AWSCognitoIdentityService.GetCredentialsForIdentity")
            return MemoryHttp::Reply(400,
                                     R"({"__type":"NotAuthorizedException","message":"guests are off"})");
        return std::nullopt;
    };
    Find();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_FALSE(results[0]);
    // Differs from a failed poll, which ends the search by itself: here the caller still has to
    // call StopSearch before another FindMatch can work.
    EXPECT_TRUE(flex->Searching());
    EXPECT_EQ(0, cloud.Count("GameLift.StartMatchmaking"));
    // Each layer puts its own step in front of the message, so the log shows that the cause was
    // the credentials call and not the start itself.
    EXPECT_TRUE(
        app->Log().Contains("StartMatchmakingAsync failed: no credentials: GetCredentialsForIdentity: "
                            "NotAuthorizedException: guests are off"));
}

TEST_F(FlexMatchTest, ARoomAsksForTwoSeatsAndAPlacementWithoutSessionsFails)
{
    cloud.placementStatuses = {"FULFILLED"};
    cloud.answer = [](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        // FULFILLED with an address and a port but no player session must fail, as there is no
        // session to join with.
        if (call.target == "GameLift.DescribeGameSessionPlacement")
            return MemoryHttp::Reply(
                200,
                R"({"GameSessionPlacement":{"PlacementId":"p","Status":"FULFILLED","IpAddress":"1.2.3.4","Port":7000,"PlacedPlayerSessions":[]}})");
        return std::nullopt;
    };
    std::vector<Result> room;
    flex->CreateRoomMatch({"uid-host"}, [&](const Result& r) { room.push_back(r); });
    ASSERT_TRUE(RunUntil([&] { return !room.empty(); }));
    EXPECT_FALSE(room[0]);
    const auto start = cloud.Of("GameLift.StartGameSessionPlacement").at(0);
    // A room has at least two seats, so one host asks for 2, leaving a place for the guest; the
    // three players below ask for 3.
    EXPECT_EQ(2, start.body.value("MaximumPlayerSessionCount").toInt());
    EXPECT_EQ(QJsonValue(QJsonArray{QJsonObject{{"PlayerId", "uid-host"}}}),
              start.body.value("DesiredPlayerSessions"));

    // The hook is removed, so the fake's usual placement with its one session applies again. The
    // scripted FULFILLED is still there, as the last status is never removed.
    cloud.answer = nullptr;
    room.clear();
    flex->CreateRoomMatch({"uid-a", "uid-b", "uid-c"}, [&](const Result& r) { room.push_back(r); });
    flex->StopSearch(); // does not stop a room placement
    ASSERT_TRUE(RunUntil([&] { return !room.empty(); }));
    // The fake's session belongs to BOT_PLACEHOLDER and not to one of the three players, so the
    // result is not matched against the ids that were asked for.
    ASSERT_TRUE(room[0]);
    EXPECT_EQ(7800, room[0]->Port);
    EXPECT_EQ(
        3,
        cloud.Of("GameLift.StartGameSessionPlacement").at(1).body.value("MaximumPlayerSessionCount").toInt());
}

TEST_F(FlexMatchTest, TheSessionDataGivesTheFirstTeamOrNothingAtAll)
{
    GameSessionConnectionInfo record;
    record.GameSessionArn = "arn:aws:gamelift:ap-southeast-1::gamesession/fleet-1/gs-1";
    std::vector<QJsonValue> teams;
    // The callback gets the first team of the matchmaker data, which the service sends as JSON
    // text inside a JSON string and which therefore has to be parsed a second time.
    flex->GetGameSessionData(record, [&](const QJsonValue& team) { teams.push_back(team); });
    ASSERT_TRUE(RunUntil([&] { return !teams.empty(); }));
    EXPECT_EQ("Bo", teams[0]["players"][1]["attributes"]["username"]["valueAttribute"].toString());
    EXPECT_EQ(QString::fromStdString(record.GameSessionArn),
              cloud.Of("GameLift.DescribeGameSessions").at(0).body.value("GameSessionId").toString());

    for (const char* data : {"not json", R"({"teams":[]})", R"({"teams":"x"})"}) {
        cloud.matchmakerData = data;
        flex->GetGameSessionData(record, [&](const QJsonValue& team) { teams.push_back(team); });
    }
    cloud.answer = [](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        // Answers one made-up session id with an empty list, as for a session that does not exist;
        // other ids pass through to the fake.
        if (call.target == "GameLift.DescribeGameSessions" && call.body.value("GameSessionId") == "gone")
            return MemoryHttp::Reply(200, R"({"GameSessions":[]})");
        return std::nullopt;
    };
    record.GameSessionArn = "gone";
    flex->GetGameSessionData(record, [&](const QJsonValue& team) { teams.push_back(team); });
    // There is no callback to wait for, so the test runs a fixed time and then checks that nothing
    // came.
    RunFor(2);
    EXPECT_EQ(1u, teams.size());
    // One good lookup, three from the loop and one for "gone": each was really sent, so the
    // missing callbacks are due to the replies.
    EXPECT_EQ(5, cloud.Count("GameLift.DescribeGameSessions"));
}

TEST_F(FlexMatchTest, ALobbyThatGoesTakesItsCallsWithIt)
{
    cloud.ticketStatuses = {"SEARCHING"};
    Find();
    ASSERT_TRUE(RunUntil([&] { return cloud.Count("GameLift.DescribeMatchmaking") == 1; }));
    // From here on flex and object must not be used; only the records held by the lobby and the
    // cloud are still good.
    object->Destroy();
    // Long enough for several polls. Neither the poll in flight nor a later one may call back into
    // a component that is gone.
    RunFor(5);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(1, cloud.Count("GameLift.DescribeMatchmaking"));
}

struct OneHostTest : FlexMatchTest
{
    // The addresses have to go in through the constructor, because the base class already runs the
    // tick in which the component reads its settings.
    OneHostTest()
        : FlexMatchTest(
              {{"GAMELIFT_URL", "http://127.0.0.1:9000/"}, {"COGNITO_URL", "http://127.0.0.1:9000/"}})
    {}
};

TEST_F(OneHostTest, AnAddressWithoutARegionSendsBothClientsToOneHostSignedForTheirOwnRegions)
{
    // A time-out followed by a bot match makes both clients send: the one for tickets and the one
    // for placements.
    cloud.ticketStatuses = {"TIMED_OUT"};
    Find();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    bool placed = false;
    flex->CreateBotMatch([&](const Result&) { placed = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return placed; }));
    for (const auto& call : cloud.calls) {
        EXPECT_EQ("127.0.0.1:9000", call.host) << call.target;
        if (call.target.rfind("GameLift.", 0) == 0)
            EXPECT_TRUE(call.signatureValid) << call.target;
    }
    // The host no longer tells the clients apart, so the region inside the signature is the only
    // sign that each kept its own. It needs its own check, since the fake accepts a signature for
    // any region.
    EXPECT_EQ("ap-northeast-1", cloud.Of("GameLift.StartMatchmaking").at(0).signedRegion);
    EXPECT_EQ("ap-southeast-1", cloud.Of("GameLift.StartGameSessionPlacement").at(0).signedRegion);
}

TEST(GameLiftAddressTest, AnAddressWithAPathIsRefusedPlainlyAndSendsNothing)
{
    // The flag says whether the address may be used. A closing slash is optional and "{region}"
    // may stand in the host, but a path or a query is refused even when the host is right.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:9000/", true},
        {"http://127.0.0.1:9000", true},
        {"https://gamelift.{region}.amazonaws.com/", true},
        {"http://127.0.0.1:9000/gamelift/", false},
        {"http://127.0.0.1:9000/gamelift", false},
        {"http://127.0.0.1:9000/?x=1", false},
        {"not an address", false},
    };
    for (const auto& [url, usable] : cases) {
        SCOPED_TRACE(url);
        Lobby test({{"GAMELIFT_URL", url}});
        test.Find();
        // Waits for either end: a usable address shows as a start call that was sent, a refused
        // one as a result without any call.
        ASSERT_TRUE(test.RunUntil(
            [&] { return test.cloud.Count("GameLift.StartMatchmaking") == 1 || !test.results.empty(); }));
        EXPECT_EQ(usable, test.cloud.Count("GameLift.StartMatchmaking") == 1);
        EXPECT_EQ(usable, !test.app->Log().Contains("GAMELIFT_URL must be an address with no path"));
        if (!usable) {
            ASSERT_EQ(1u, test.results.size());
            // A wrong setting reaches the caller as an ordinary failure, and the log names the
            // setting at fault.
            EXPECT_FALSE(test.results[0]);
            EXPECT_TRUE(test.app->Log().Contains("StartMatchmakingAsync failed: GAMELIFT_URL must be"));
        }
    }
}

TEST(MatchmakingPlayerRecordTest, BuildsTheRankedSearchsPlayer)
{
    struct Case
    {
        const char* name;
        const char* fee;
        const char* username;
        int rtt;
        bool built;
        double feeSent;
        int latencySent;
    };
    // The round trip is sent as it is but never below 1: 40 gives 40, 2 gives 2, and both 1 and 0
    // give 1. The fee must parse as a number and keeps its fraction, so 2.5 is not rounded to 2 or
    // 3. In the two refused cases the last two columns are not used.
    const Case cases[] = {
        {"a whole fee", "10", "Ann", 40, true, 10, 40},
        {"a fee with a fraction stays apart from its whole neighbour", "2.5", "Ann", 2, true, 2.5, 2},
        {"a round trip under 2 ms is sent as 1", "10", "Ann", 0, true, 10, 1},
        {"1 ms too", "10", "Ann", 1, true, 10, 1},
        {"a fee that is not a number", "ten", "Ann", 40, false, 0, 0},
        {"an empty fee", "", "Ann", 40, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto player = MatchmakingPlayerRecord("uid-1", "216408", c.fee, c.username, "3", "Rookie",
                                                    "ap-southeast-1", c.rtt);
        // Stops the test on a mismatch, since the checks below read the record.
        ASSERT_EQ(c.built, player.has_value());
        if (!player)
            continue;
        const QJsonObject json = player->ToJson();
        EXPECT_EQ(c.feeSent, json["PlayerAttributes"]["typeFee"]["N"].toDouble());
        EXPECT_EQ(c.latencySent, json["LatencyInMs"]["ap-southeast-1"].toInt());
        EXPECT_EQ(1u, json["LatencyInMs"].toObject().size());
        // The game id stays text under "S" although it consists of digits, unlike the fee.
        EXPECT_EQ("216408", json["PlayerAttributes"]["gameId"]["S"].toString());
    }
    const auto unnamed = MatchmakingPlayerRecord("uid-1", "1", "10", "", "3", "Rookie", "ap-southeast-1", 40);
    const QJsonObject unnamedJson = unnamed->ToJson();
    // An empty name drops the whole attribute; the player is still built, so a missing name does
    // not prevent a search.
    EXPECT_FALSE(unnamedJson["PlayerAttributes"].toObject().contains("username"))
        << "the service takes no empty text";
    const auto longName = MatchmakingPlayerRecord("uid-1", "1", "10", std::string(150, 'x'), "3", "Rookie",
                                                  "ap-southeast-1", 40);
    const QJsonObject longJson = longName->ToJson();
    // A name of 150 characters is cut to its first 100 and not refused.
    EXPECT_EQ(100, longJson["PlayerAttributes"]["username"]["S"].toString().size());
    // The player id is the one text here that may not be empty: without it there is no record at
    // all.
    EXPECT_FALSE(MatchmakingPlayerRecord("", "1", "10", "Ann", "3", "Rookie", "ap-southeast-1", 40));
}

} // namespace
} // namespace Pellucor
