/*
 * Ties the lobby's parts to the session, the connection and the view. Awake registers the lobby,
 * takes the session and wires and publishes the parts; Start subscribes to session news and
 * connection events, then builds the banners, shop and leaderboard if there is a session. From
 * then on news and events are handed to the search, the rooms or the shell, which do the actual
 * work. OnDestroy takes the subscriptions, publications and registrations back.
 */
#include "screens/lobby/UILobbyManager.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectStatus.h"
#include "connection/ConnectionManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"
#include "online/cloud/FlexMatchManager.h"
#include "screens/lobby/TutorialManager.h"
#include "screens/shop/LobbyBanners.h"
#include "screens/shop/LobbyLeaderboard.h"
#include "screens/shop/LobbyShop.h"

namespace Pellucor {

// Both are defined here because the header only forward-declares LobbyShop, LobbyLeaderboard and
// LobbyBanners, and a unique_ptr needs the complete type to destroy its object.
UILobbyManager::UILobbyManager() = default;
UILobbyManager::~UILobbyManager() = default;

UILobbyManager* UILobbyManager::instance(App& app)
{
    return app.Singletons().Get<UILobbyManager>();
}

// Looks only at components on the scene's root objects, not on their children, and returns the
// first match. The search is repeated on each call, so callers must expect null.
FlexMatchManager* UILobbyManager::FlexMatch() const
{
    // The matchmaking client lives in the lobby scene beside the lobby.
    if (auto* scene = Object().OwnerScene())
        for (const auto& root : scene->Roots())
            if (auto* flex = root->GetComponent<FlexMatchManager>())
                return flex;
    return nullptr;
}

ConnectionManager* UILobbyManager::Connection() const
{
    auto* entry = ApplicationEntryPoint::Singleton(GetApp());
    return entry ? entry->GetConnectionManager() : nullptr;
}

void UILobbyManager::PlayOne(const std::string& name)
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, name);
}

void UILobbyManager::PlayNew(const std::string& name)
{
    GlobalAudio::PlaySound(GetApp(), TypeAudio::UI, name);
}

void UILobbyManager::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    app.Singletons().Set<PushLobby>(this, Life());
    api_ = GuardOf(APIManager::instance(app));
    // Each part is wired before it is published, so its handlers are in place when the view can
    // first reach its controls.
    shell.Wire();
    search.Wire();
    room.Wire();
    if (auto* root = app.Service<UiRoot>()) {
        shell.Publish(*root, publications_);
        search.Publish(*root, publications_);
        room.Publish(*root, publications_);
    }
}

void UILobbyManager::Start()
{
    // Subscribed ahead of shell.Start() at the end of this method, so news raised while the shell
    // starts already has its listeners.
    ListenToNews();
    if (auto* connection = Connection()) {
        // The manager is kept in a handle so that OnDestroy removes the listener from the very one
        // it was added to, rather than looking it up again.
        connection_ = GuardOf(connection);
        connection->Events().AddListener<ConnectionEvent>(this, &UILobbyManager::OnConnectionEvent);
    }

    // The shop, leaderboard and banners.
    if (APIManager* api = api_.Get()) {
        App& app = GetApp();
        banners = std::make_unique<LobbyBanners>(app, *api);
        shop = std::make_unique<LobbyShop>(app, *api);
        leaderboard = std::make_unique<LobbyLeaderboard>(app, *api);
        banners->redirect.Route("/shop", [this] { ButtonShop(); });
        // A new player names themselves and sees the tutorial before any banner, and a player whose
        // match still runs answers the rejoin offer first: a banner over it hides the way back.
        banners->HoldWhile(shell.usernamePanel);
        banners->HoldWhile(shell.panelRejoinPvp);
        // The tutorial is optional: without one, only the username prompt and the rejoin offer
        // hold the banners back.
        if (auto* tutorial = TutorialManager::instance(app))
            banners->HoldWhile(tutorial->tutorialObject);
        // Started only after all the holds are in place, or a banner could open over a panel that
        // should come first.
        banners->Start();
    }
    // (end of the shop, leaderboard and banners)

    shell.Start();
    search.FillOwnCard();
}

void UILobbyManager::OnDestroy()
{
    // The news links and the connection listener call into this object and its parts, so they are
    // cut before the publications and registrations go.
    news_.Clear();
    if (auto* connection = connection_.Get())
        connection->Events().RemoveListener<ConnectionEvent>(this, &UILobbyManager::OnConnectionEvent);
    publications_.clear();
    App& app = GetApp();
    app.Singletons().ClearIf<PushLobby>(this);
    app.Singletons().ClearIf(this);
}

void UILobbyManager::ListenToNews()
{
    // Without a session there is no news to listen to, and the lobby runs on its buttons and
    // connection events alone.
    APIManager* api = api_.Get();
    if (!api)
        return;
    SessionNews& news = api->news;
    // Apart from botStatusFailed, which goes straight to the search, the handlers call the lobby's
    // own public operations, so news takes the same path as any other caller.
    news_.Add(api_, news.usernameChanged, [this] { CallbackInputUsername(); });
    news_.Add(api_, news.pvpPanelRequested, [this](double fee, double prize) { ShowPvPPanel(fee, prize); });
    news_.Add(api_, news.botStatusArrived, [this](bool on) { CheckEnemyBot(on); });
    news_.Add(api_, news.botStatusFailed, [this] { search.BotStatusFailed(); });
    // A bot is presented through the same operation as a human opponent; the true marks it as a
    // bot.
    news_.Add(api_, news.botMatchFound, [this](const JsonNode& bot) { PvPMatchFound(bot, true); });
    news_.Add(api_, news.roomCreated,
              [this](const std::string& code, double prize) { CreatePvPRoomPanel(code, prize); });
    news_.Add(api_, news.roomJoined, [this](const JsonNode& data) { JoinPvPRoomPanel(data); });
    // StatusPvPRoom is also the PushLobby override, so a room status is handled alike whether it
    // comes as news or over the push channel.
    news_.Add(api_, news.roomStatusArrived, [this](const JsonNode& data) { StatusPvPRoom(data); });
    news_.Add(api_, news.roomStarted,
              [this](const std::string& uid1, const std::string& uid2) { CallbackStartRoom(uid1, uid2); });
}

void UILobbyManager::OnConnectionEvent(const ConnectionEvent& event)
{
    // A start that the connection layer gave up on leaves the lobby in place: the player must not be
    // left waiting in a panel that will never move on.
    switch (event.status) {
    case ConnectStatus::StartClientFailed:
    case ConnectStatus::ServerFull:
    case ConnectStatus::IncompatibleVersions:
    case ConnectStatus::Undefined:
        // The event's status does not tell whether a ranked search or a private room began the
        // start, so both are released. With ServerFull, for example, the search is told of the
        // failure and the room's starting panel is hidden.
        search.ConnectionFailed();
        room.panelStarting.Hide();
        break;
    default:
        break;
    }
}

// The shop, leaderboard and banners.
void UILobbyManager::ButtonShop()
{
    // The shop exists only once Start has run with a session; until then, or without one, the
    // button does nothing. The leaderboard and banner calls below follow the same rule.
    if (shop)
        shop->ButtonShop();
}

void UILobbyManager::ButtonShopAvatar()
{
    if (shop)
        shop->ButtonShopAvatar();
}

void UILobbyManager::GetLeaderboard()
{
    if (leaderboard)
        leaderboard->GetLeaderboard();
}

void UILobbyManager::GetListBanner(const JsonNode& entries)
{
    // Entries that come before the banners exist are dropped, not kept for later.
    if (banners)
        banners->GetListBanner(entries);
}

void UILobbyManager::CloseAllBanner()
{
    if (banners)
        banners->CloseAllBanner();
}

void UILobbyManager::CloseBanner()
{
    if (banners)
        banners->CloseBanner();
}
// (end of the shop, leaderboard and banners)

} // namespace Pellucor
