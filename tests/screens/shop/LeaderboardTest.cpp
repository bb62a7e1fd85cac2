/*
 * Drives the lobby leaderboard against an in-memory backend and reads back the rows it publishes.
 * The parameterised cases go the whole way: an answer is stored for the route, the button sends
 * the request, and Run delivers the reply that fills boardList. The later tests take shortcuts,
 * handing parsed lists straight to SetLeaderboards or looking at the board between the press and
 * Run.
 */
#include "ShopStage.h"

#include "screens/shop/LobbyLeaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

// Points fall by one per entry, so a row out of order shows up in its name and its points:
// Entries(2) gives player1 with 1000 and player2 with 999. A count of 0 gives "[]".
std::string Entries(int count)
{
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"username":"player)") + std::to_string(i + 1) +
                R"(","name":"QX3","currentPoint":)" + std::to_string(1000 - i) + "}";
    return list + "]";
}

struct BoardCase
{
    const char* behaviour;
    std::string data;
    // The expected place texts, whose number is also the expected row count; an empty list means
    // no row may be shown.
    std::vector<const char*> numbers;
};

class Leaderboard : public ::testing::TestWithParam<BoardCase>
{
protected:
    // Must stay declared before the board, which is built from the backend's app and session and
    // is destroyed first.
    ShopBackend backend;
    LobbyLeaderboard board{*backend.app, *backend.session};

    void Show(const std::string& data)
    {
        // The answer has to be in place before the click, and nothing is shown until Run delivers
        // it.
        backend.Answer("ranks/leaderboard/", 200, BackendFixture::Ok(data));
        board.getLeaderboard.Click();
        backend.Run();
    }
};

INSTANTIATE_TEST_SUITE_P(
    Replies, Leaderboard,
    ::testing::Values(BoardCase{"three entries fill rows 01 to 03", Entries(3), {"01", "02", "03"}},
                      BoardCase{"entries beyond the rows are not shown",
                                Entries(13),
                                {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}},
                      BoardCase{"an empty list hides every row", "[]", {}},
                      BoardCase{"a reply that is not a list hides every row", R"({"a":1})", {}},
                      BoardCase{"a null reply hides every row", "null", {}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_P(Leaderboard, ShowsOneRowPerEntryUpToItsRows)
{
    const BoardCase& c = GetParam();
    Show(c.data);
    EXPECT_TRUE(board.leaderboardPanel.Shown());
    EXPECT_FALSE(board.boardList.Busy());
    // Stops the test on a wrong count, because the loop below uses the row index to read
    // c.numbers. With Entries(13) ten rows are expected, so the last three entries are dropped.
    ASSERT_EQ(board.boardList.Count(), static_cast<int>(c.numbers.size())) << c.behaviour;
    for (int i = 0; i < board.boardList.Count(); ++i) {
        const QVariantMap row = board.boardList.Row(i);
        EXPECT_EQ(row["number"].toString(), QString::fromUtf8(c.numbers[static_cast<std::size_t>(i)]));
        EXPECT_EQ(row["name"].toString(), QStringLiteral("player%1").arg(i + 1));
        EXPECT_EQ(row["tier"].toString(), QStringLiteral("QX3"));
        EXPECT_EQ(row["tierPicture"].toString(), QStringLiteral("rank/2"));
        EXPECT_EQ(row["points"].toString(), QString::number(1000 - i));
    }
    EXPECT_FALSE(board.boardList.EmptyText().isEmpty());
}

TEST(LeaderboardPlace, HasAtLeastTwoDigits)
{
    const std::pair<int, const char*> cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {11, "11"}, {100, "100"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(UILeaderboard::PlaceNumber(number), text);
}

TEST(LeaderboardBoard, AShorterReplyHidesTheRowsItNoLongerFillsAndMarksThePlayer)
{
    ShopBackend backend;
    LobbyLeaderboard board{*backend.app, *backend.session};
    backend.session->username = "player2";
    // Six rows are filled first so that the two-entry list has four rows to take away; without
    // this step, leftover rows would go unnoticed.
    board.SetLeaderboards(JsonNode::Parse(Entries(6)));
    ASSERT_EQ(board.boardList.Count(), 6);
    board.SetLeaderboards(
        JsonNode::Parse(R"([{"username":"a"},{"username":"player2","name":"QX7","currentPoint":"x"}])"));
    ASSERT_EQ(board.boardList.Count(), 2);
    // Missing fields read as empty text, an unknown tier as the first badge, points as they came.
    EXPECT_EQ(board.boardList.Row(0)["tier"].toString(), QString());
    EXPECT_EQ(board.boardList.Row(0)["tierPicture"].toString(), QStringLiteral("rank/0"));
    EXPECT_FALSE(board.boardList.Row(0)["self"].toBool());
    EXPECT_EQ(board.boardList.Row(1)["tierPicture"].toString(), QStringLiteral("rank/6"));
    EXPECT_EQ(board.boardList.Row(1)["points"].toString(), QStringLiteral("x"));
    EXPECT_TRUE(board.boardList.Row(1)["self"].toBool());
}

TEST(LeaderboardBoard, AFailedRequestEndsTheWait)
{
    ShopBackend backend;
    LobbyLeaderboard board{*backend.app, *backend.session};
    backend.Answer("ranks/leaderboard/", 500, BackendFixture::Refused("Try again later."));
    board.getLeaderboard.Click();
    // The wait starts with the click itself, before Run has delivered anything, and the refusal
    // must end it just as a list does.
    EXPECT_TRUE(board.boardList.Busy());
    backend.Run();
    EXPECT_FALSE(board.boardList.Busy());
    EXPECT_EQ(board.boardList.Count(), 0);
    board.closeLeaderboard.Click();
    EXPECT_FALSE(board.leaderboardPanel.Shown());
}

} // namespace
