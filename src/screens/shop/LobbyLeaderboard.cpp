#include "screens/shop/LobbyLeaderboard.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"

namespace Pellucor {

LobbyLeaderboard::LobbyLeaderboard(App& app, APIManager& session)
    : app_(app), session_(session), news_(session)
{
    boardList.SetEmptyText(QStringLiteral("No one is ranked yet. Win a ranked match to lead the board."));
    news_.Listen(&SessionNews::leaderboardArrived,
                 [this](const JsonNode& entries) { SetLeaderboards(entries); });
    news_.OnRefusal([this] { boardList.SetBusy(false); });
    QObject::connect(&getLeaderboard, &UiButton::clicked, [this] { GetLeaderboard(); });
    QObject::connect(&closeLeaderboard, &UiButton::clicked, [this] { CloseLeaderboard(); });
    if (auto* root = app_.Service<UiRoot>()) {
        publications_.push_back(root->Publish("lobby.GetLeaderboard", getLeaderboard));
        publications_.push_back(root->Publish("lobby.leaderboardPanel", leaderboardPanel));
        publications_.push_back(root->Publish("lobby.CloseLeaderboard", closeLeaderboard));
        publications_.push_back(root->Publish("lobby.contenBoards", boardList));
    }
}

LobbyLeaderboard::~LobbyLeaderboard() = default;

void LobbyLeaderboard::GetLeaderboard()
{
    leaderboardPanel.Show();
    boardList.SetBusy(true);
    session_.GetLeaderboard();
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
}

void LobbyLeaderboard::SetLeaderboards(const JsonNode& entries)
{
    for (int i = 0; i < kRows; ++i) {
        UILeaderboard& row = contenBoards[static_cast<std::size_t>(i)];
        row.shown = i < entries.Size();
        if (row.shown) {
            const JsonNode entry = entries.At(i);
            row.SetDataDisplay(i + 1, entry["username"].Text(), entry["name"].Text(),
                               entry["currentPoint"].Text());
        }
    }
    boardList.SetBusy(false);
    Redraw();
}

void LobbyLeaderboard::CloseLeaderboard()
{
    if (!leaderboardPanel.Shown())
        return;
    leaderboardPanel.Hide();
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "Close");
}

void LobbyLeaderboard::Redraw()
{
    QList<QVariantMap> rows;
    for (const UILeaderboard& row : contenBoards)
        if (row.shown) {
            QVariantMap map = row.Row();
            // The player finds their own row at a glance.
            map.insert(QStringLiteral("self"),
                       !session_.username.empty() && row.nameLead == session_.username);
            rows.push_back(map);
        }
    boardList.SetRows(rows);
}

} // namespace Pellucor
