#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "screens/shop/SessionLinks.h"
#include "screens/shop/UILeaderboard.h"

#include <array>
#include <vector>

namespace Pellucor {

class App;
class APIManager;

/// The lobby's leaderboard: the best players in fixed rows. A part of `UILobbyManager`.
///
/// Publishes "lobby." + GetLeaderboard (the entry button), leaderboardPanel, CloseLeaderboard and
/// contenBoards, the list of the rows that are shown (number, name, tier, tierPicture, points, self).
class LobbyLeaderboard
{
public:
    static constexpr int kRows = 10;

    LobbyLeaderboard(App& app, APIManager& session);
    ~LobbyLeaderboard();
    LobbyLeaderboard(const LobbyLeaderboard&) = delete;
    LobbyLeaderboard& operator=(const LobbyLeaderboard&) = delete;

    void GetLeaderboard();
    /// Entry i fills row i; rows without an entry are hidden, entries beyond the rows are not shown.
    void SetLeaderboards(const JsonNode& entries);
    void CloseLeaderboard();

    std::array<UILeaderboard, kRows> contenBoards;

    UiButton getLeaderboard;
    UiPanel leaderboardPanel{false};
    UiButton closeLeaderboard;
    UiList boardList;

private:
    void Redraw();

    App& app_;
    APIManager& session_;
    SessionLinks news_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
