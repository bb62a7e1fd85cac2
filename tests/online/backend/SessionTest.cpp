// The session of a test sign-in, on a client built as the program builds it.
#include "online/backend/APIManager.h"
#include "support/MatchPeers.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

TEST(Session, ATestSignInFillsTheSessionAndOpensTheLobby)
{
    Testing::MatchPeers peers{4, false};
    App& client = peers.AddClient("alice");
    const APIManager& session = *Testing::MatchPeers::Session(client);
    EXPECT_EQ(client.Scenes().ActiveName(), "LobbyMenu");
    EXPECT_TRUE(session.IsGuest());
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(session.gameId.rfind(APIManager::kTestPrefix, 0), 0u);
    // 36 characters are 32 hex digits and 4 hyphens, without braces; the next check rejects text
    // of that length that is no UUID.
    EXPECT_EQ(session.uid.size(), 36u);
    EXPECT_FALSE(QUuid::fromString(QString::fromStdString(session.uid)).isNull());
    // These are numbers kept as text; std::stoi throws if one does not begin with a number.
    for (const std::string* env : {&session.cueEnv, &session.tableEnv, &session.ballEnv}) {
        const int n = std::stoi(*env);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 5);
    }
    EXPECT_FALSE(session.loadIn) << "the lobby took the fresh sign-in and cleared it";
    EXPECT_TRUE(client.Log().Contains("Host is: "));
}

} // namespace
} // namespace Pellucor
