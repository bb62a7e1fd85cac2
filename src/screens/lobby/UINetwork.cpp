/*
 * Offers the way back into a recorded match and starts local training. Awake labels and connects
 * the buttons and publishes them; Start then checks the stored record, which either opens the
 * rejoin panel or is deleted as too old. The panel's two buttons read that same record from Prefs:
 * one connects with it, the other erases it.
 */
#include "screens/lobby/UINetwork.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/device/SettingsKeys.h"
#include "screens/lobby/LobbyFormats.h"

namespace Pellucor {

void UINetwork::Awake()
{
    rejoinButton.SetText(QStringLiteral("Rejoin"));
    declineRejoinButton.SetText(QStringLiteral("Not now"));
    trainingButton.SetText(QStringLiteral("Training"));
    findMatchButton.SetText(QStringLiteral("Find a match"));
    QObject::connect(&rejoinButton, &UiButton::clicked, [this] { RejoinPvpButton(); });
    QObject::connect(&declineRejoinButton, &UiButton::clicked, [this] { DeleteDataRejoinPvp(); });
    QObject::connect(&trainingButton, &UiButton::clicked, [this] { StartTrainingButton(); });
    QObject::connect(&findMatchButton, &UiButton::clicked, [this] { FindMatchmakerButton(); });
    auto* root = GetApp().Service<UiRoot>();
    // The labels and click handlers are set above this return, so the buttons work without a
    // UiRoot and only their publication is left out.
    if (!root)
        return;
    // The first part becomes the end of the published key, as in "network.rejoinButton". The
    // second points at a member of this object, which is why OnDestroy clears the publications.
    const std::pair<const char*, QObject*> named[] = {{"panelRejoinPvp", &panelRejoinPvp},
                                                      {"rejoinButton", &rejoinButton},
                                                      {"declineRejoinButton", &declineRejoinButton},
                                                      {"trainingButton", &trainingButton},
                                                      {"findMatchButton", &findMatchButton}};
    for (const auto& [name, state] : named)
        publications_.push_back(root->Publish(std::string("network.") + name, *state));
}

void UINetwork::Start()
{
    CheckRejoinPvP();
}

void UINetwork::OnDestroy()
{
    publications_.clear();
}

void UINetwork::CheckRejoinPvP()
{
    App& app = GetApp();
    Prefs* prefs = app.Service<Prefs>();
    const Device* device = app.Service<Device>();
    // Port 0 counts as no record. If a service is missing, the record is neither offered nor
    // deleted, because its age cannot be judged.
    if (!prefs || !device || prefs->GetInt(SettingsKeys::kRejoinPort) == 0)
        return;
    const WallClock now = device->Now();
    const auto age = Lobby::SecondsSince(prefs->GetString(SettingsKeys::kRejoinTime), now.utcMilliseconds,
                                         now.localOffsetSeconds);
    // A time that cannot be read, or one in the future (the clock was set back), says nothing of the
    // match's age: the record goes like an old one.
    if (age && *age >= 0 && *age < kRejoinSeconds) {
        // A record 799 s old is offered, while one of exactly 800 s is deleted. The early return
        // keeps the stored keys, which RejoinPvpButton reads when clicked.
        panelRejoinPvp.Show();
        return;
    }
    for (std::string_view key : SettingsKeys::kRejoinKeys)
        prefs->DeleteKey(key);
}

void UINetwork::RejoinPvpButton()
{
    App& app = GetApp();
    const Prefs* prefs = app.Service<Prefs>();
    auto* entry = ApplicationEntryPoint::Singleton(app);
    ConnectionManager* connection = entry ? entry->GetConnectionManager() : nullptr;
    if (!prefs || !connection)
        return;
    const int port = prefs->GetInt(SettingsKeys::kRejoinPort);
    // Checked before the cast to 16 bits, which would silently wrap: 65536 would become port 0. On
    // a bad port, or without a connection manager, the panel stays open and the player can still
    // decline.
    if (port <= 0 || port > 65535)
        return;
    panelRejoinPvp.Hide();
    connection->StartClient(prefs->GetString(SettingsKeys::kRejoinIp), static_cast<std::uint16_t>(port),
                            prefs->GetString(SettingsKeys::kRejoinPlayerSessionId));
}

void UINetwork::DeleteDataRejoinPvp()
{
    // Declining erases the record, so the same match is not offered at the next start. The panel
    // closes even when there is no Prefs service to erase from.
    if (Prefs* prefs = GetApp().Service<Prefs>())
        for (std::string_view key : SettingsKeys::kRejoinKeys)
            prefs->DeleteKey(key);
    panelRejoinPvp.Hide();
}

void UINetwork::StartTrainingButton()
{
    // Training needs the start-up component to host the local game; without it the click has no
    // effect.
    if (auto* entry = ApplicationEntryPoint::Singleton(GetApp()))
        entry->StartHostLocal("Training");
}

} // namespace Pellucor
