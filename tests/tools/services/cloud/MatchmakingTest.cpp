// Matchmaking as the lobby drives it: tickets of one fee meet on a real game server, a ticket
// alone times out on the test's clock, a stop cancels, and a ticket is its owner's alone.
#include "CloudFixture.h"

#include <QFileInfo>
#include <QUdpSocket>

using namespace Pellucor::Services;
using namespace Pellucor::Services::Testing;

namespace {

// Builds one entry of a search's player list. Each attribute is wrapped in an object whose key
// gives its kind, S for text and N for a number, so the fee stays numeric. The attributes derive
// from the id: "bob" becomes player "bob" with username "name-bob", which the match test later
// finds in the matchmaker data.
QJsonObject Player(const QString& id, double fee)
{
    const QJsonObject attributes{{"gameId", QJsonObject{{"S", "g-" + id}}},
                                 {"typeFee", QJsonObject{{"N", fee}}},
                                 {"username", QJsonObject{{"S", "name-" + id}}},
                                 {"avatarEnv", QJsonObject{{"S", "3"}}},
                                 {"rankedTier", QJsonObject{{"S", "Rookie"}}}};
    return {{"PlayerId", id},
            {"PlayerAttributes", attributes},
            {"LatencyInMs", QJsonObject{{"ap-southeast-1", 20}}}};
}

/// True while something holds the UDP port, as a listening game server does.
bool PortTaken(int port)
{
    // A bind succeeds just when the port is free, and the probe lets go of it again on return.
    // Port 0 asks the system for any free port, so a reply without a port reads as not taken.
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, static_cast<quint16>(port));
}

// Wraps the matchmaking calls for the tests. A search and a ticket lookup are sent with the same
// last argument, while stops and session lookups leave it out; the tests expect both kinds of call
// to reach the same tickets.
class Matchmaking : public CloudFixture
{
protected:
    // Returns the whole reply, so that a test can look at the HTTP status or the error type of a
    // refused search.
    HttpReply Search(const Guest& guest, const QJsonObject& player)
    {
        return GameLift(guest, "StartMatchmaking",
                        {{"ConfigurationName", Setting("ConfigFlexMatch")}, {"Players", QJsonArray{player}}},
                        "ap-northeast-1");
    }
    QString SearchId(const Guest& guest, const QJsonObject& player)
    {
        // A refused search has no ticket in its reply, and Qt's JSON lookups then fall through to
        // an empty string, so the id is empty rather than the call failing here.
        return Search(guest, player).Json()["MatchmakingTicket"].toObject()["TicketId"].toString();
    }
    /// The ticket as its caller sees it; empty when it is left out.
    QJsonObject Ticket(const Guest& guest, const QString& id)
    {
        const HttpReply reply =
            GameLift(guest, "DescribeMatchmaking", {{"TicketIds", QJsonArray{id}}}, "ap-northeast-1");
        // An empty list has no first element; Qt returns an undefined value for it, which turns
        // into the empty object.
        return reply.Json()["TicketList"].toArray().first().toObject();
    }
    // Asks the services anew on each call, so it can serve as the condition of a wait. A ticket
    // that is left out gives an empty status, which also differs from "PLACING" and ends such a
    // wait.
    QString Status(const Guest& guest, const QString& id) { return Ticket(guest, id)["Status"].toString(); }
};

// Empty when the reply carries no error, so comparing it with an error name also fails for a
// request that was accepted.
QString ErrorType(const HttpReply& reply)
{
    return reply.Json()["__type"].toString();
}

} // namespace

TEST_F(Matchmaking, TwoTicketsOfOneFeeMeetOnOneRealServer)
{
    // Tests content with the fixture's defaults never call Start. Here the program is changed
    // first and Start follows, so that the services run with the real server.
    serverProgram = ServerProgram();
    ASSERT_TRUE(QFileInfo::exists(serverProgram)) << "build pellucor-server first";
    Start();
    const Guest alice = NewGuest(), bob = NewGuest(), carol = NewGuest();
    const QString aliceTicket = SearchId(alice, Player("alice", 10));
    // Carol searches before Bob with another fee. If fees were ignored she would be paired with
    // Alice at once, and the status check below would no longer see "SEARCHING".
    const QString carolTicket = SearchId(carol, Player("carol", 20));
    EXPECT_EQ(Status(alice, aliceTicket), "SEARCHING");
    // Uses Search rather than SearchId to keep the status and body, which explain a refusal at
    // this step.
    const HttpReply bobStart = Search(bob, Player("bob", 10));
    ASSERT_EQ(bobStart.status, 200) << bobStart.body.toStdString();
    const QString bobTicket = bobStart.Json()["MatchmakingTicket"].toObject()["TicketId"].toString();

    // Both wait for the server; no address is given before it listens.
    ASSERT_TRUE(PumpUntil([&] { return Status(alice, aliceTicket) != "PLACING"; }));
    ASSERT_TRUE(PumpUntil([&] { return Status(bob, bobTicket) != "PLACING"; }));
    const QJsonObject a = Ticket(alice, aliceTicket)["GameSessionConnectionInfo"].toObject();
    const QJsonObject b = Ticket(bob, bobTicket)["GameSessionConnectionInfo"].toObject();
    // The waits end on any status other than "PLACING", a failure included, so success has to be
    // asserted before the address and the sessions are relied on.
    ASSERT_EQ(Status(alice, aliceTicket), "COMPLETED");
    ASSERT_EQ(Status(bob, bobTicket), "COMPLETED");
    EXPECT_EQ(a["IpAddress"].toString(), "127.0.0.1");
    // The same port and the same session name on both tickets show that one server was started for
    // the pair, not one for each.
    EXPECT_EQ(a["Port"].toInt(), b["Port"].toInt());
    EXPECT_EQ(a["GameSessionArn"].toString(), b["GameSessionArn"].toString());
    EXPECT_TRUE(PortTaken(a["Port"].toInt()));
    // Each ticket lists its own player's session, and only that.
    const QJsonArray aSessions = a["MatchedPlayerSessions"].toArray(),
                     bSessions = b["MatchedPlayerSessions"].toArray();
    ASSERT_EQ(aSessions.size(), 1);
    ASSERT_EQ(bSessions.size(), 1);
    EXPECT_EQ(aSessions[0]["PlayerId"].toString(), "alice");
    EXPECT_EQ(bSessions[0]["PlayerId"].toString(), "bob");
    EXPECT_TRUE(aSessions[0]["PlayerSessionId"].toString().startsWith("psess-"));
    EXPECT_NE(aSessions[0]["PlayerSessionId"], bSessions[0]["PlayerSessionId"]);
    // Carol's ticket is untouched by the match the other two made.
    EXPECT_EQ(Status(carol, carolTicket), "SEARCHING");

    // The lobby reads its opponent from the session's matchmaker data, both players in team one.
    const HttpReply described =
        GameLift(alice, "DescribeGameSessions", {{"GameSessionId", a["GameSessionArn"].toString()}});
    const QJsonObject session = described.Json()["GameSessions"].toArray().first().toObject();
    EXPECT_EQ(session["Status"].toString(), "ACTIVE");
    EXPECT_EQ(session["Port"].toInt(), a["Port"].toInt());
    // The matchmaker data is a string that itself holds JSON, so it is parsed a second time. Text
    // that does not parse gives an empty object, and the count of players below then fails.
    const QJsonObject matchmakerData =
        QJsonDocument::fromJson(session["MatchmakerData"].toString().toUtf8()).object();
    const QJsonArray players = matchmakerData["teams"].toArray().first()["players"].toArray();
    ASSERT_EQ(players.size(), 2);
    // Players are expected in the order in which they searched.
    EXPECT_EQ(players[0]["playerId"].toString(), "alice");
    EXPECT_EQ(players[1]["playerId"].toString(), "bob");
    // Attributes come back in another shape than they were sent: {"S": "name-bob"} returns as
    // attributeType "STRING" with valueAttribute "name-bob", and the fee sent under N returns as
    // the number 10.
    const QJsonObject username = players[1]["attributes"]["username"].toObject();
    EXPECT_EQ(username["attributeType"].toString(), "STRING");
    EXPECT_EQ(username["valueAttribute"].toString(), "name-bob");
    EXPECT_EQ(players[1]["attributes"]["typeFee"]["valueAttribute"].toDouble(), 10.0);
    // Carol has no place in this session, so she gets the same answer as for a session that does
    // not exist.
    EXPECT_EQ(ErrorType(GameLift(carol, "DescribeGameSessions", {{"GameSessionId", a["GameSessionArn"]}})),
              "NotFoundException");

    // The port is checked right after this call, with no pumping between, so Shutdown must not
    // return before the server process has let go of it.
    cloud->Shutdown();
    EXPECT_FALSE(PortTaken(a["Port"].toInt()));
    // The services still answer after the shutdown, and the session's record outlives its server
    // with a final status.
    const QJsonObject after =
        GameLift(alice, "DescribeGameSessions", {{"GameSessionId", a["GameSessionArn"]}})
            .Json()["GameSessions"]
            .toArray()
            .first()
            .toObject();
    EXPECT_EQ(after["Status"].toString(), "TERMINATED");
}

TEST_F(Matchmaking, ALoneTicketTimesOutAfterTenSecondsAndIsNotMatchedAfterwards)
{
    const Guest alice = NewGuest(), bob = NewGuest();
    const QString ticket = SearchId(alice, Player("alice", 10));
    // The limit is tested to the millisecond: at 9,999 ms the ticket still searches, and one more
    // makes exactly 10,000, which already counts as timed out. Only the test's clock moves, so
    // nothing waits.
    now = now.addMSecs(9999);
    EXPECT_EQ(Status(alice, ticket), "SEARCHING");
    now = now.addMSecs(1);
    const QJsonObject timedOut = Ticket(alice, ticket);
    EXPECT_EQ(timedOut["Status"].toString(), "TIMED_OUT");
    // EndTime is in seconds with the milliseconds as a fraction, so it must equal the clock's
    // milliseconds divided by 1000.0; integer division would lose the fraction.
    EXPECT_EQ(timedOut["EndTime"].toDouble(), now.toMSecsSinceEpoch() / 1000.0);

    // Bob asks for the same fee, so he would be matched at once if Alice's expired ticket were
    // still a candidate.
    const QString late = SearchId(bob, Player("bob", 10));
    EXPECT_EQ(Status(bob, late), "SEARCHING");
    EXPECT_EQ(Status(alice, ticket), "TIMED_OUT");
}

TEST_F(Matchmaking, AStopCancelsAndATicketIsItsOwnersAlone)
{
    const Guest alice = NewGuest(), bob = NewGuest();
    const QString ticket = SearchId(alice, Player("alice", 10));
    // A lookup silently leaves out someone else's ticket, while a stop names an error; neither
    // tells Bob that the ticket exists.
    EXPECT_TRUE(Ticket(bob, ticket).isEmpty());
    EXPECT_EQ(ErrorType(GameLift(bob, "StopMatchmaking", {{"TicketId", ticket}})), "NotFoundException");
    // Bob's refused stop must have had no effect on the ticket.
    EXPECT_EQ(Status(alice, ticket), "SEARCHING");

    const HttpReply stop = GameLift(alice, "StopMatchmaking", {{"TicketId", ticket}});
    EXPECT_EQ(stop.status, 200);
    EXPECT_EQ(stop.Json(), QJsonObject());
    EXPECT_EQ(Status(alice, ticket), "CANCELLED");
    // Stopping a finished ticket changes nothing, and a cancelled ticket is never matched.
    EXPECT_EQ(GameLift(alice, "StopMatchmaking", {{"TicketId", ticket}}).status, 200);
    // With the same fee as the cancelled ticket, Bob would leave "SEARCHING" if it could still be
    // matched.
    EXPECT_EQ(Status(bob, SearchId(bob, Player("bob", 10))), "SEARCHING");
}

TEST_F(Matchmaking, APlayerIsNeverMatchedWithHimself)
{
    const Guest alice = NewGuest(), elsewhere = NewGuest();
    // A lobby left without a stop leaves its ticket; the player's next search replaces it.
    const QString first = SearchId(alice, Player("alice", 10));
    // Both tickets have the same fee, so the earlier one must be cancelled before partners are
    // sought, or Alice would meet herself.
    const QString second = SearchId(alice, Player("alice", 10));
    EXPECT_EQ(Status(alice, first), "CANCELLED");
    EXPECT_EQ(Status(alice, second), "SEARCHING");
    // The same player id from another guest is refused instead of replacing the ticket, since
    // otherwise anyone could cancel a search by naming its player.
    EXPECT_EQ(ErrorType(Search(elsewhere, Player("alice", 10))), "InvalidRequestException");
    EXPECT_EQ(Status(alice, second), "SEARCHING");
}

TEST_F(Matchmaking, MalformedSearchesAreRefusedByName)
{
    const Guest alice = NewGuest();
    // Makes a valid search with one value changed. A key such as "attr:typeFee" loses its first
    // five characters and sets typeFee among the attributes; another key sets a field of the
    // player itself.
    auto with = [](const char* key, const QJsonValue& value) {
        QJsonObject player = Player("alice", 10);
        QJsonObject attributes = player["PlayerAttributes"].toObject();
        if (QByteArray(key).startsWith("attr:"))
            attributes[QString::fromLatin1(key + 5)] = value;
        else
            player[QLatin1String(key)] = value;
        // toObject returned a copy, so the attributes have to be put back. This comes last, so the
        // helper cannot replace PlayerAttributes as a whole.
        player["PlayerAttributes"] = attributes;
        return QJsonObject{{"ConfigurationName", "pellucor-ranked"}, {"Players", QJsonArray{player}}};
    };
    struct Case
    {
        const char* name;
        QJsonObject body;
        const char* type;
    };
    // Each body departs from a valid search in one respect, so the refusal can be put down to the
    // fault its name tells. QJsonValue() is null, so "no fee" sends the attribute with a null
    // value.
    const std::vector<Case> cases{
        {"no players", {{"ConfigurationName", "pellucor-ranked"}}, "InvalidRequestException"},
        {"players not a list",
         {{"ConfigurationName", "pellucor-ranked"}, {"Players", "alice"}},
         "InvalidRequestException"},
        {"another configuration",
         {{"ConfigurationName", "other"}, {"Players", QJsonArray{Player("alice", 10)}}},
         "InvalidRequestException"},
        {"no fee", with("attr:typeFee", QJsonValue()), "InvalidRequestException"},
        {"a fee as text", with("attr:typeFee", QJsonObject{{"S", "10"}}), "InvalidRequestException"},
        {"an attribute of two kinds", with("attr:username", QJsonObject{{"S", "a"}, {"N", 1}}),
         "InvalidRequestException"},
        {"an empty text attribute", with("attr:username", QJsonObject{{"S", ""}}), "InvalidRequestException"},
        {"an empty latency map", with("LatencyInMs", QJsonObject{}), "InvalidRequestException"},
        {"a latency of 0", with("LatencyInMs", QJsonObject{{"ap-southeast-1", 0}}),
         "InvalidRequestException"},
        {"a player id that is a number", with("PlayerId", 7), "InvalidRequestException"},
        {"a ticket id with a slash",
         {{"ConfigurationName", "pellucor-ranked"},
          {"TicketId", "a/b"},
          {"Players", QJsonArray{Player("a", 1)}}},
         "InvalidRequestException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorType(GameLift(alice, "StartMatchmaking", c.body)), c.type) << c.name;

    // Eleven well-formed ids make the count the only fault; the next request has a single id of
    // the wrong type.
    QJsonArray eleven;
    for (int i = 0; i < 11; ++i)
        eleven.append(QString::number(i));
    EXPECT_EQ(ErrorType(GameLift(alice, "DescribeMatchmaking", {{"TicketIds", eleven}})),
              "InvalidRequestException");
    EXPECT_EQ(ErrorType(GameLift(alice, "DescribeMatchmaking", {{"TicketIds", QJsonArray{1}}})),
              "InvalidRequestException");
    EXPECT_EQ(ErrorType(GameLift(alice, "StopMatchmaking", {})), "InvalidRequestException");
    EXPECT_EQ(ErrorType(GameLift(alice, "CreateGameSession", {})), "UnknownOperationException");
    // A well-signed body that is not a JSON object, or too large, is refused before any call sees it.
    for (const QByteArray& body : {QByteArray("[1]"), QByteArray("{\"Players\":"), QByteArray("null")})
        EXPECT_EQ(ErrorType(SignedCall(alice, "StartMatchmaking", body)), "SerializationException")
            << body.data();
    // The body is 102,400 spaces. Here the HTTP status is checked, not an error type as for the
    // malformed bodies.
    EXPECT_EQ(SignedCall(alice, "StartMatchmaking", QByteArray(100 * 1024, ' ')).status, 413);
    // Nothing of the above left a ticket behind, and the services still answer.
    EXPECT_EQ(Status(alice, SearchId(alice, Player("alice", 10))), "SEARCHING");
}
