// Placement through the queue: a real game server is started, reported once it listens, and
// reaped; the number of servers is bounded; a placement is its caller's alone.
#include "CloudFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QUdpSocket>

using namespace Pellucor::Services;
using namespace Pellucor::Services::Testing;

namespace {

// Tells whether a server holds the port by trying to bind it. The probe is local, so a port it did
// get is released on return and the check itself leaves nothing bound.
bool PortTaken(int port)
{
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, static_cast<quint16>(port));
}

// Gives an empty string for a reply without an error, so an accepted request cannot pass for a
// refused one.
QString ErrorType(const HttpReply& reply)
{
    return reply.Json()["__type"].toString();
}

// Each test sets the limits and the server program it needs first and calls Start afterwards,
// directly or through UseFakeServer; Place and Placed then act for one guest.
class Placement : public CloudFixture
{
protected:
    /// Restarts the services with the fake server behaving as `behaviour` says.
    void UseFakeServer(const char* behaviour)
    {
        QFile config(data.filePath("fake.env"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(behaviour);
        // Closing flushes the word to disk before any server is started, since the fake server
        // reads its behaviour from this file.
        config.close();
        serverProgram = FakeServerProgram();
        serverConfig = config.fileName();
        Start();
    }
    // By default asks for one seat held by the bot placeholder, which is what makes a bot match.
    // An empty player list is replaced with the placeholder, so this helper cannot send an empty
    // one.
    QJsonObject Request(const QString& id, int maxPlayers = 1, QJsonArray desired = {})
    {
        if (desired.isEmpty())
            desired.append(QJsonObject{{"PlayerId", "BOT_PLACEHOLDER"}});
        return {{"PlacementId", id},
                {"GameSessionQueueName", Setting("GameSessionQueue")},
                {"MaximumPlayerSessionCount", maxPlayers},
                {"DesiredPlayerSessions", desired}};
    }
    // A refused request gives an empty object here. Tests that expect an error go through GameLift
    // and ErrorType instead.
    QJsonObject Place(const Guest& guest, const QJsonObject& request)
    {
        return GameLift(guest, "StartGameSessionPlacement", request)
            .Json()["GameSessionPlacement"]
            .toObject();
    }
    QJsonObject Placed(const Guest& guest, const QString& id)
    {
        return GameLift(guest, "DescribeGameSessionPlacement", {{"PlacementId", id}})
            .Json()["GameSessionPlacement"]
            .toObject();
    }
    // An unknown placement reads as an empty status, which differs from "PENDING" too, so the
    // waits below are followed by a check of the exact status.
    QString Status(const Guest& guest, const QString& id) { return Placed(guest, id)["Status"].toString(); }
};

} // namespace

TEST_F(Placement, ARealServerIsReportedOnceItListensAndReapedAtShutdown)
{
    QFile config(data.filePath("server.env"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("API_HOST=http://127.0.0.1:9/\n");
    config.close();
    serverProgram = ServerProgram();
    ASSERT_TRUE(QFileInfo::exists(serverProgram)) << "build pellucor-server first";
    serverConfig = config.fileName();
    Start();
    const Guest host = NewGuest(), other = NewGuest();

    const QJsonObject started =
        Place(host, Request("room-1", 2, {QJsonObject{{"PlayerId", "u1"}}, QJsonObject{{"PlayerId", "u2"}}}));
    EXPECT_EQ(started["Status"].toString(), "PENDING");
    // The port is left out altogether until the server listens, so a client cannot connect too
    // early.
    EXPECT_FALSE(started.contains("Port"));
    EXPECT_EQ(ErrorType(GameLift(other, "DescribeGameSessionPlacement", {{"PlacementId", "room-1"}})),
              "NotFoundException");

    ASSERT_TRUE(PumpUntil([&] { return Status(host, "room-1") != "PENDING"; }));
    const QJsonObject placed = Placed(host, "room-1");
    ASSERT_EQ(placed["Status"].toString(), "FULFILLED") << QJsonDocument(placed).toJson().toStdString();
    // Kept in a variable because it is needed again after the shutdown, to see that the port has
    // been released.
    const int port = placed["Port"].toInt();
    EXPECT_EQ(placed["IpAddress"].toString(), "127.0.0.1");
    EXPECT_TRUE(PortTaken(port));
    // Id and ARN are the same value, so either can be used to look the session up.
    EXPECT_EQ(placed["GameSessionId"].toString(), placed["GameSessionArn"].toString());
    const QJsonArray sessions = placed["PlacedPlayerSessions"].toArray();
    ASSERT_EQ(sessions.size(), 2);
    // Player sessions follow the order of the request.
    EXPECT_EQ(sessions[0]["PlayerId"].toString(), "u1");
    EXPECT_EQ(sessions[1]["PlayerId"].toString(), "u2");
    EXPECT_TRUE(sessions[1]["PlayerSessionId"].toString().startsWith("psess-"));

    const QJsonObject session =
        GameLift(host, "DescribeGameSessions", {{"GameSessionId", placed["GameSessionId"]}})
            .Json()["GameSessions"]
            .toArray()
            .first()
            .toObject();
    EXPECT_EQ(session["Status"].toString(), "ACTIVE");
    EXPECT_EQ(session["MaximumPlayerSessionCount"].toInt(), 2);
    // This session came from a placement and not from a match, so the key is absent rather than
    // empty.
    EXPECT_FALSE(session.contains("MatchmakerData"));

    // Shutdown has to end the server before it returns, as the port is probed at once. The session
    // can still be looked up afterwards and shows its end.
    cloud->Shutdown();
    EXPECT_FALSE(PortTaken(port));
    EXPECT_EQ(GameLift(host, "DescribeGameSessions", {{"GameSessionId", placed["GameSessionId"]}})
                  .Json()["GameSessions"][0]["Status"]
                  .toString(),
              "TERMINATED");
}

TEST_F(Placement, OnlyABotPlacementStartsItsServerAsABotMatchAndTheSessionsKnowTheirPlayers)
{
    UseFakeServer("args");
    const Guest host = NewGuest();
    // Nothing has been placed yet, so no bot match may be reported. A bot match is asked for with
    // an empty player list, because the placeholder does not count as a player.
    EXPECT_FALSE(cloud->StartedMatchFor({}, true));
    Place(host, Request("bot-1"));
    ASSERT_TRUE(PumpUntil([&] { return Status(host, "bot-1") == "FULFILLED"; }));
    EXPECT_TRUE(cloud->StartedMatchFor({}, true));
    EXPECT_FALSE(cloud->StartedMatchFor({"u1", "u2"}, false));

    // A room, and a placeholder in a session for two: neither is a bot match.
    Place(host, Request("room-1", 2, {QJsonObject{{"PlayerId", "u1"}}, QJsonObject{{"PlayerId", "u2"}}}));
    // The placeholder alone does not make a bot match; the maximum must be one as well. With two
    // seats the server has to start without the flag.
    Place(host, Request("odd-1", 2));
    ASSERT_TRUE(PumpUntil(
        [&] { return Status(host, "room-1") == "FULFILLED" && Status(host, "odd-1") == "FULFILLED"; }));
    // The order of the players does not matter, but the whole set and the bot flag must agree: u1
    // with u3 is not found, nor are u1 and u2 as a bot match.
    EXPECT_TRUE(cloud->StartedMatchFor({"u1", "u2"}, false));
    EXPECT_TRUE(cloud->StartedMatchFor({"u2", "u1"}, false));
    EXPECT_FALSE(cloud->StartedMatchFor({"u1", "u3"}, false));
    EXPECT_FALSE(cloud->StartedMatchFor({"u1", "u2"}, true));

    QFile record(data.filePath("fake.env.args"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // The fake server writes its line before it announces listening, so three fulfilled placements
    // mean three complete lines. Trimming drops the last newline, which would otherwise yield a
    // fourth, empty line.
    const QList<QByteArray> lines = record.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    // The bot placement was fulfilled before the others were requested, so its line is surely
    // first. The other two servers may write in either order, which is why both lines get the same
    // check.
    EXPECT_TRUE(lines[0].contains("--bot-match")) << lines[0].toStdString();
    EXPECT_FALSE(lines[1].contains("--bot-match")) << lines[1].toStdString();
    EXPECT_FALSE(lines[2].contains("--bot-match")) << lines[2].toStdString();
}

TEST_F(Placement, AServerThatNeverAnnouncesItselfIsNeverReportedAndIsStoppedInTime)
{
    // Must be set before UseFakeServer, which calls Start. The silent server would run for about
    // 60 seconds, so a failure after 300 ms comes from this limit and not from the process ending.
    listenTimeoutMs = 300;
    UseFakeServer("silent");
    const Guest host = NewGuest();
    Place(host, Request("p-1"));
    ASSERT_TRUE(PumpUntil([&] { return Status(host, "p-1") != "PENDING"; }));
    EXPECT_EQ(Status(host, "p-1"), "FAILED");
}

TEST_F(Placement, AServerThatExitsBeforeListeningFailsThePlacement)
{
    UseFakeServer("exit");
    const Guest host = NewGuest();
    Place(host, Request("p-1"));
    ASSERT_TRUE(PumpUntil([&] { return Status(host, "p-1") != "PENDING"; }));
    EXPECT_EQ(Status(host, "p-1"), "FAILED");

    // A program that cannot be started at all must end in the same status as one that quits early.
    // The guest made before the restart is expected to remain valid.
    serverProgram = data.filePath("no-such-program");
    Start();
    Place(host, Request("p-2"));
    ASSERT_TRUE(PumpUntil([&] { return Status(host, "p-2") != "PENDING"; }));
    EXPECT_EQ(Status(host, "p-2"), "FAILED");
}

TEST_F(Placement, AServerThatEndsIsReapedAndFreesItsSlot)
{
    // With a single slot, the second placement can only succeed if the first server's slot was
    // given back.
    maxServers = 1;
    UseFakeServer("brief");
    const Guest host = NewGuest();
    Place(host, Request("p-1"));
    ASSERT_TRUE(PumpUntil([&] { return Status(host, "p-1") != "PENDING"; }));
    const QJsonObject placed = Placed(host, "p-1");
    ASSERT_EQ(placed["Status"].toString(), "FULFILLED");
    // Asks again on each call, using the session id saved while the placement was fulfilled. The
    // fake server quits about 200 ms after announcing, so the status changes without a shutdown.
    const auto sessionStatus = [&] {
        return GameLift(host, "DescribeGameSessions", {{"GameSessionId", placed["GameSessionId"]}})
            .Json()["GameSessions"][0]["Status"]
            .toString();
    };
    ASSERT_TRUE(PumpUntil([&] { return sessionStatus() != "ACTIVE"; }));
    EXPECT_EQ(sessionStatus(), "TERMINATED");
    // The placement keeps its result; the slot is free for the next one.
    EXPECT_EQ(Status(host, "p-1"), "FULFILLED");
    Place(host, Request("p-2"));
    ASSERT_TRUE(PumpUntil([&] { return Status(host, "p-2") != "PENDING"; }));
    EXPECT_EQ(Status(host, "p-2"), "FULFILLED");
}

TEST_F(Placement, ServersAreBoundedAndRequestsChecked)
{
    maxServers = 1;
    // The silent server never announces itself, so p-1 stays pending and occupies the only slot
    // during the checks below.
    UseFakeServer("silent");
    const Guest host = NewGuest();
    EXPECT_EQ(Place(host, Request("p-1"))["Status"].toString(), "PENDING");
    // A full house is not an error reply: the placement is accepted and reported as failed.
    EXPECT_EQ(Place(host, Request("p-2"))["Status"].toString(), "FAILED");

    struct Case
    {
        const char* name;
        QJsonObject body;
        const char* type;
    };
    QJsonObject otherQueue = Request("p-3");
    otherQueue["GameSessionQueueName"] = "other";
    QJsonObject noMax = Request("p-4");
    noMax.remove("MaximumPlayerSessionCount");
    // Two seats for two entries keep the count valid, so the repeated player is the only fault.
    QJsonObject twice = Request("p-5", 2, {QJsonObject{{"PlayerId", "u"}}, QJsonObject{{"PlayerId", "u"}}});
    QJsonObject fractional = Request("p-6");
    fractional["MaximumPlayerSessionCount"] = 1.5;
    // The slot is still taken here, yet each case expects its named error and not a failed
    // placement, so requests must be checked before the server limit is applied.
    const std::vector<Case> cases{
        {"a placement id used before", Request("p-1"), "InvalidRequestException"},
        {"a placement id with a slash", Request("p/7"), "InvalidRequestException"},
        {"another queue", otherQueue, "NotFoundException"},
        {"no maximum", noMax, "InvalidRequestException"},
        {"a fractional maximum", fractional, "InvalidRequestException"},
        {"more players than the maximum",
         Request("p-8", 1, {QJsonObject{{"PlayerId", "a"}}, QJsonObject{{"PlayerId", "b"}}}),
         "InvalidRequestException"},
        {"a player twice", twice, "InvalidRequestException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorType(GameLift(host, "StartGameSessionPlacement", c.body)), c.type) << c.name;
    // Naming a fleet without a session is an invalid request, while a session id that matches
    // nothing is not found.
    EXPECT_EQ(ErrorType(GameLift(host, "DescribeGameSessions", {{"FleetId", "fleet-pellucor-local"}})),
              "InvalidRequestException");
    EXPECT_EQ(ErrorType(GameLift(host, "DescribeGameSessions", {{"GameSessionId", "nope"}})),
              "NotFoundException");

    // A placement still pending when the services stop must end as failed, so that its caller does
    // not wait forever.
    cloud->Shutdown();
    EXPECT_EQ(Status(host, "p-1"), "FAILED");
}
