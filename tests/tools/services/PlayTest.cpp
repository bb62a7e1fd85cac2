/*
 * Exercises what players do outside a match: buying and using items, claiming inbox rewards,
 * preparing a room together, earning from referrals and opening an invitation link. Purchases and
 * claims are tried again and the balance read once more, so a second charge or payout shows up.
 * Rooms use two channels at once: a change goes in as an HTTP request and the other player learns
 * of it over a push connection. Each test starts from two newly signed-up players on a harness of
 * its own.
 */
#include "ServicesHarness.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>

#include <utility>

#include <gtest/gtest.h>

namespace Pellucor::Services::Testing {
namespace {

class PlayTest : public ::testing::Test
{
protected:
    double Shop(const Player& p) { return h.UserRecord(p)["currentBalanceShop"].toDouble(); }

    ServicesHarness h;
    Player ana = h.SignUpAndIn("ana@example.com", "phone-a");
    Player ben = h.SignUpAndIn("ben@example.com", "phone-b");
};

TEST_F(PlayTest, APurchaseIsPaidOnceAndOnlyOwnedItemsCanBeUsed)
{
    const double shop = Shop(ana);
    const QJsonArray avatars = h.Get("avatars/", &ana).Data().toArray();
    ASSERT_EQ(avatars.size(), 8);
    EXPECT_TRUE(avatars[0]["owned"].toBool());
    // Items are numbered from 1 and listed in that order, so avatars[1] is the one bought as
    // avatars/2.
    const double price = avatars[1]["price"].toDouble();

    const Reply bought = h.Post("avatars/2", {}, &ana);
    ASSERT_EQ(bought.status, 200) << bought.Message().toStdString();
    EXPECT_DOUBLE_EQ(bought.Data()["currentBalanceShop"].toDouble(), shop - price);
    EXPECT_EQ(h.Post("avatars/2", {}, &ana).status, 409);
    EXPECT_DOUBLE_EQ(Shop(ana), shop - price);

    EXPECT_EQ(h.Post("avatars/change/2", {}, &ana).Data()["avatar"]["env"].toString(), "2");
    // Avatar 3 is on sale but was not bought, so it cannot be worn and avatar 2 stays in use.
    EXPECT_EQ(h.Post("avatars/change/3", {}, &ana).status, 403);
    EXPECT_EQ(h.UserRecord(ana)["avatar"]["env"].toString(), "2");

    // An item that is not on sale, including number 0 and a path that decodes to 1' OR 1=1, gives
    // 404; an item not owned gives 403 when put to use.
    const struct
    {
        const char* path;
        int status;
    } refused[] = {
        {"set-billiards/6", 400}, // dearer than what is left
        {"set-billiards/99", 404},
        {"set-billiards/0", 404},
        {"set-billiards/1%27%20OR%201=1", 404},
        {"set-billiards/change/cue/4", 403},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(h.Post(r.path, {}, &ana).status, r.status) << r.path;
    }
    EXPECT_DOUBLE_EQ(Shop(ana), shop - price);
    ASSERT_EQ(h.Post("set-billiards/2", {}, &ana).status, 200);
    EXPECT_EQ(
        h.Post("set-billiards/change/table/2", {}, &ana).Data()["usedBilliardTool"]["tableEnv"].toString(),
        "2");
    EXPECT_EQ(h.Get("set-billiards/owned", &ana).Data().toArray().size(), 2);
}

TEST_F(PlayTest, EachSetIsSoldUnderTheNameItsArtCarries)
{
    // The client draws every set from its table of looks; the shop must name them in that order.
    QFile art(QStringLiteral(PELLUCOR_TABLE_LOOK_QML));
    ASSERT_TRUE(art.open(QIODevice::ReadOnly)) << PELLUCOR_TABLE_LOOK_QML;
    const QString look = QString::fromUtf8(art.readAll());
    QStringList drawn;
    // Captures a name when a cloth entry follows it: { name: "X", cloth: yields X. Other names in
    // the file are passed over, and \s lets an entry span lines.
    const QRegularExpression named(QString::fromLatin1("\\{\\s*name:\\s*\"([^\"]+)\",\\s*cloth:"));
    for (auto match = named.globalMatch(look); match.hasNext();)
        drawn << match.next().captured(1);
    // Checked first so that a changed layout of the art file is reported here, with its text, and
    // not as a mismatch of names further down.
    ASSERT_EQ(drawn.size(), 6) << look.toStdString();

    QStringList sold;
    for (const auto& item : h.Get("set-billiards/", &ana).Data().toArray())
        sold << item.toObject()["name"].toString();
    EXPECT_EQ(sold, drawn);
    const Reply bought = h.Post("set-billiards/3", {}, &ana);
    ASSERT_EQ(bought.status, 200) << bought.Message().toStdString();
    EXPECT_EQ(bought.Data()["name"].toString(), drawn[2]) << "the purchase names it as the list does";
}

TEST_F(PlayTest, AnInboxRewardIsClaimedOnce)
{
    EXPECT_TRUE(h.Get("mails", &ana).Data()["haveUnreadInbox"].toBool());
    const Reply list = h.Get("mails/list-messages?page=1&limit=10", &ana);
    ASSERT_EQ(list.Data().toArray().size(), 1);
    EXPECT_EQ(list.body["meta"]["totalPage"].toInt(), 1);
    const QString id = list.Data()[0]["id"].toString();
    EXPECT_TRUE(list.Data()[0]["isClaimable"].toBool());

    // Opening a message marks it read, and as it is the sole one, that also clears the unread flag
    // of the inbox.
    EXPECT_TRUE(h.Get("mails/" + id, &ana).Data()["isRead"].toBool());
    EXPECT_FALSE(h.Get("mails", &ana).Data()["haveUnreadInbox"].toBool());
    EXPECT_EQ(h.Get("mails/" + id, &ben).status, 404); // another player's message

    const double before = h.UserRecord(ana)["currentBalanceEarning"].toDouble();
    const Reply claimed = h.Post("mails/" + id + "/claim", {}, &ana);
    ASSERT_EQ(claimed.status, 200);
    const QJsonObject reward = claimed.Data()["reward"][0].toObject();
    EXPECT_EQ(reward["type"].toString(), "balance");
    // The reward reports the balance after the claim, not the amount added.
    EXPECT_DOUBLE_EQ(reward["currentBalanceEarning"].toDouble(), before + 5);
    EXPECT_EQ(h.Post("mails/" + id + "/claim", {}, &ana).status, 409);
    EXPECT_EQ(h.Post("mails/" + id + "/claim", {}, &ben).status, 404);
    EXPECT_DOUBLE_EQ(h.UserRecord(ana)["currentBalanceEarning"].toDouble(), before + 5);

    // Pages count from 1, so 0 and -1 are refused, as are a page that is not a number and a limit
    // of 500; limit 10 is accepted above.
    const struct
    {
        const char* query;
    } badPages[] = {{"?page=0&limit=10"}, {"?page=1&limit=500"}, {"?page=x&limit=10"}, {"?page=-1"}};
    for (const auto& b : badPages) {
        EXPECT_EQ(h.Get(QStringLiteral("mails/list-messages") + b.query, &ana).status, 400) << b.query;
    }
}

TEST_F(PlayTest, ARoomTellsEachChangeToTheOtherPlayerAndPassesTheServerAddressToTheGuest)
{
    // Both connections are open before the room exists, so no change to it can be missed.
    PushClient anaPush(h, ana);
    PushClient benPush(h, ben);
    ASSERT_TRUE(anaPush.WaitOpen());
    ASSERT_TRUE(benPush.WaitOpen());

    const Reply created = h.Post("pvp/create-room/", {{"type", "5"}}, &ana);
    ASSERT_EQ(created.status, 200) << created.Message().toStdString();
    const QString code = created.Data()["code"].toString();
    EXPECT_EQ(created.Data()["type"].toDouble(), 5);
    EXPECT_TRUE(created.Data()["player2"].isNull());

    // Joining with the code in lower case works, so a guest need not copy its capitals.
    const Reply joined = h.Post("pvp/join-room/", {{"code", code.toLower()}}, &ben);
    ASSERT_EQ(joined.status, 200) << joined.Message().toStdString();
    EXPECT_EQ(joined.Data()["player1"]["userUid"].toString(), ana.uid);
    auto told = anaPush.Next();
    ASSERT_TRUE(told);
    // as_const selects the operator[] that leaves the object alone; on a QJsonObject the other one
    // adds a null entry for a missing key.
    EXPECT_EQ(std::as_const(*told)["type"].toString(), "room");
    EXPECT_EQ(std::as_const(*told)["data"]["player2"]["userUid"].toString(), ben.uid);
    EXPECT_FALSE(std::as_const(*told)["data"]["player2"]["ready"].toBool());

    EXPECT_EQ(h.Post("pvp/start-room/" + code, {}, &ana).status, 409); // the guest is not ready
    // Ready belongs to the guest and starting to the host, so each gets 403 for trying the other's
    // part. Starting before the guest is ready is a 409 instead, as the right player asked too
    // early.
    EXPECT_EQ(h.Post("pvp/ready/", {{"code", code}, {"ready", "true"}}, &ana).status, 403);
    ASSERT_EQ(h.Post("pvp/ready/", {{"code", code}, {"ready", "true"}}, &ben).status, 200);
    told = anaPush.Next();
    ASSERT_TRUE(told);
    EXPECT_TRUE(std::as_const(*told)["data"]["player2"]["ready"].toBool());

    EXPECT_EQ(h.Post("pvp/start-room/" + code, {}, &ben).status, 403);
    const Reply started = h.Post("pvp/start-room/" + code, {}, &ana);
    ASSERT_EQ(started.status, 200);
    EXPECT_EQ(started.Data()["player2"]["userUid"].toString(), ben.uid);
    EXPECT_EQ(h.Post("pvp/change-room-type/" + code, {{"type", "1"}}, &ana).status,
              409); // the fee is fixed now

    // Only the host's address reaches the guest; the guest cannot send one to the host.
    benPush.Send({{"request", "sent-ip"},
                  {"code", code},
                  {"ip", "10.1.1.1"},
                  {"port", "9"},
                  {"playerSessionId", "x"}});
    benPush.Settle();
    anaPush.Send({{"request", "sent-ip"},
                  {"code", code},
                  {"ip", "127.0.0.1"},
                  {"port", "7777"},
                  {"playerSessionId", "psess-1"}});
    const auto address = benPush.Next();
    ASSERT_TRUE(address);
    EXPECT_EQ(std::as_const(*address)["type"].toString(), "pvp-server-ip");
    EXPECT_EQ(std::as_const(*address)["data"]["ip"].toString(), "127.0.0.1");
    // The port went out as the text "7777" and arrives as a JSON number, which Qt reports as a
    // double; a string would fail here.
    EXPECT_TRUE(std::as_const(*address)["data"]["port"].isDouble());
    EXPECT_EQ(std::as_const(*address)["data"]["port"].toInt(), 7777);
    EXPECT_EQ(std::as_const(*address)["data"]["playerSessionId"].toString(), "psess-1");
    anaPush.Settle();
    // Nothing waits for the host: neither the guest's attempt from above nor a copy of the host's
    // own message.
    EXPECT_EQ(anaPush.Pending(), 0);

    // The host removes the guest, whose panel then sees a room without a guest.
    ASSERT_EQ(h.Post("pvp/kick/" + code, {}, &ana).status, 200);
    const auto kicked = benPush.Next();
    ASSERT_TRUE(kicked);
    EXPECT_TRUE(std::as_const(*kicked)["data"]["player2"].isNull());
}

TEST_F(PlayTest, AReferrerEarnsAShareOfTheFeesOfThePlayersItBrought)
{
    // The code is sent in lower case at sign-up and still finds Ana.
    const QString code = h.UserRecord(ana)["refCode"].toString();
    ASSERT_EQ(h.Post("auth/sign-up", {{"email", "cy@example.com"},
                                      {"password", ServicesHarness::kPassword},
                                      {"referralCode", code.toLower()}})
                  .status,
              200);
    Player cy = h.SignIn("cy@example.com", "phone-c");
    const double before = h.UserRecord(ana)["currentBalanceEarning"].toDouble();
    ASSERT_EQ(h.Post("pvp/start-match/", {{"type", "10"}}, &cy).status, 200);
    // Ana receives 0.5 of Cy's 10 as soon as the fee is taken, before any result is known.
    EXPECT_DOUBLE_EQ(h.UserRecord(ana)["currentBalanceEarning"].toDouble(), before + 0.5);

    const Reply referred = h.Get("referrals/referred-user/?page=1&limit=10", &ana);
    ASSERT_EQ(referred.Data().toArray().size(), 1);
    EXPECT_EQ(referred.Data()[0]["user"]["gameId"].toString(), cy.gameId);
    EXPECT_DOUBLE_EQ(referred.Data()[0]["totalReceived"].toDouble(), 0.5);
    // Asked before any sign-in: the application key alone, no user token.
    const Reply top = h.Get("referrals/top-referral");
    ASSERT_EQ(top.status, 200);
    // Ben has an account too but referred nobody, so Ana's code stands alone.
    EXPECT_EQ(top.Data().toArray(), QJsonArray{code});
}

TEST_F(PlayTest, AnInvitationLinkOpensAPageWithTheInvitersCode)
{
    const QString code = h.UserRecord(ana)["refCode"].toString();
    ASSERT_FALSE(code.isEmpty());
    // The link as the client shares it: the front end's address, "/invitation?ref=" and the code.
    const Reply page = h.Send("GET", "invitation?ref=" + code, {}, {});
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.contentType.startsWith("text/html")) << page.contentType.toStdString();
    const QString html = QString::fromUtf8(page.raw);
    EXPECT_TRUE(html.contains(code)) << html.toStdString();
    // The name is compared in its escaped form, since a name holding an angle bracket or ampersand
    // would not appear literally in the page.
    EXPECT_TRUE(html.contains(h.UserRecord(ana)["username"].toString().toHtmlEscaped()));
    EXPECT_TRUE(html.contains("/invitation?ref=" + code + "&quot;")) << "the link to give to the game";

    // A code nobody has, or anything that is not a code, gets no invitation and no echo.
    for (const QString& query : {QStringLiteral("ref=NOSUCH99"), QStringLiteral("ref=%3Cscript%3Ex"),
                                 QStringLiteral("code=") + code, QString()}) {
        // The queries cover an unknown code, an encoded script tag, a real code under the wrong
        // parameter name, and an empty query. A refused page that repeated the decoded tag could
        // run it in the reader's browser.
        const Reply refused = h.Send("GET", "invitation?" + query, {}, {});
        EXPECT_EQ(refused.status, 404) << query.toStdString();
        EXPECT_FALSE(refused.raw.contains("<script>")) << query.toStdString();
    }
}

TEST_F(PlayTest, BannersCarryPicturesTheClientCanDecode)
{
    // As the client asks: its base address ends in "/" and the path begins with one.
    const QJsonArray banners = h.Get("/banners", &ana).Data().toArray();
    // An empty list would let the loop below pass without checking a single banner.
    ASSERT_FALSE(banners.isEmpty());
    for (const QJsonValue banner : banners) {
        const QString url = banner["imgUrl"].toString();
        ASSERT_TRUE(url.startsWith("data:image/png;base64,"));
        // Everything after the first comma is the payload: data:image/png;base64,AAAA gives AAAA.
        // Decoded, it must open with the PNG signature, so the declared type matches the bytes.
        EXPECT_TRUE(QByteArray::fromBase64(url.section(',', 1).toLatin1()).startsWith("\x89PNG"));
        EXPECT_TRUE(banner["redirect"].toString().startsWith("/"));
    }
}

TEST_F(PlayTest, RoomRequestsWithBadInputAreRefused)
{
    // Ana's room has a fee of 5 and Ben never joins it; the cases about its fee and readiness rely
    // on him being an outsider and expect 403.
    const QString code = h.Post("pvp/create-room/", {{"type", "5"}}, &ana).Data()["code"].toString();
    const struct
    {
        const char* name;
        QString path;
        Form form;
        const Player* as;
        int status;
    } cases[] = {
        {"fee above the balance", "pvp/create-room/", {{"type", "500"}}, &ben, 400},
        {"fee not a number", "pvp/create-room/", {{"type", "lots"}}, &ben, 400},
        {"empty code", "pvp/join-room/", {{"code", ""}}, &ben, 400},
        {"unknown code", "pvp/join-room/", {{"code", "ZZZZZZ"}}, &ben, 404},
        {"own room", "pvp/join-room/", {{"code", code}}, &ana, 409},
        {"fee change by a stranger", "pvp/change-room-type/" + code, {{"type", "1"}}, &ben, 403},
        {"ready neither true nor false", "pvp/ready/", {{"code", code}, {"ready", "maybe"}}, &ben, 403},
        {"no token", "pvp/join-room/", {{"code", code}}, nullptr, 401},
    };
    for (const auto& c : cases) {
        const Reply reply = h.Post(c.path, c.form, c.as);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body["status"].toString(), "error") << c.name;
    }
}

} // namespace
} // namespace Pellucor::Services::Testing
