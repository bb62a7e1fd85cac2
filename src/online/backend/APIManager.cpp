/*
 * Sets up the App's one session object and does the work its parts leave to it: overlays with
 * their sounds, guest and test sessions, and scene changes. Awake registers the object and reads
 * the configuration, then Start publishes the panels and looks up the services; a copy that Awake
 * marks as duplicate skips Start and OnDestroy. An action that would disturb a match goes through
 * WhenNoMatch, which polls MatchConnectionLive until the game connection is over. The guest and
 * test set-ups fill in gameId before the lobby is loaded, because the loading screen waits for it.
 */
#include "online/backend/APIManager.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/loading/LoadingScene.h"
#include "foundation/logging/GameLogger.h"
#include "online/auth/FirebaseAuth.h"
#include "online/backend/BackendConfig.h"
#include "online/backend/Redactor.h"

#include <QCryptographicHash>
#include <QUuid>

namespace Pellucor {

APIManager::APIManager() = default;
APIManager::~APIManager() = default;

APIManager* APIManager::instance(App& app)
{
    return app.Singletons().Get<APIManager>();
}

void APIManager::Awake()
{
    App& app = GetApp();
    if (instance(app) && instance(app) != this) {
        // The first session object stays; this copy takes nothing over.
        duplicate_ = true;
        Object().Destroy();
        return;
    }
    app.Singletons().Set(this);
    app.Scenes().DontDestroyOnLoad(Object());
    APIUrl = ConfigValue(app, ConfigKeys::kApiHost);
    APIWss = ConfigValue(app, ConfigKeys::kApiWss);
    Bearer = ConfigValue(app, ConfigKeys::kApiBearer);
    Salt = ConfigValue(app, ConfigKeys::kApiSalt);
    // The redactor learns both credentials here, so LogClean can mask them if a reply repeats
    // them.
    RememberSecret(Bearer);
    RememberSecret(Salt);
    // The bearer key and the salt stay out of the log.
    app.Log().Info("Host is: " + APIUrl);
    app.Log().Info("Wss is: " + APIWss);
}

void APIManager::Start()
{
    // A copy that Awake turned away holds no configuration and is not the registered session, so
    // it publishes no panels and leaves the device alone.
    if (duplicate_)
        return;
    App& app = GetApp();
    panels_.Publish();
    auth = &app.EnsureService<FirebaseAuth>();
    // The current level doubles as the fallback, so without a stored setting the quality stays as
    // it is.
    if (const auto* prefs = app.Service<Prefs>())
        app.qualityLevel = prefs->GetInt(SettingsKeys::kQuality, app.qualityLevel);
    auto* device = app.Service<Device>();
    if (!device)
        return;
    try {
        device->SetScreenAlwaysOn(true);
        // Android asks for notification permission at run time only from API level 33 on; below
        // that there is nothing to request.
        if (device->PlatformName() == "android" && device->IsHandheld() && device->AndroidSdkLevel() >= 33) {
            if (device->HasNotificationPermission())
                app.Log().Info("Notification permission already granted.");
            else
                device->RequestNotificationPermission();
        }
    } catch (const DeviceError& error) {
        // A DeviceError skips the remaining device calls and is only logged, so the session starts
        // all the same.
        app.Log().Error(error.what());
    }
}

void APIManager::OnDestroy()
{
    if (duplicate_)
        return;
    panels_.Withdraw();
    GetApp().Singletons().ClearIf(this);
}

bool APIManager::IsGuestId(const std::string& id)
{
    if (id.empty())
        return false;
    // The guest id must match whole, while a test id only has to begin with the prefix: "604217"
    // passes, "2164081" does not.
    return id == kGuestId || id.rfind(kTestPrefix, 0) == 0;
}

bool APIManager::IsGuest() const
{
    return IsGuestId(gameId);
}

void APIManager::Send(ApiRequest request, ApiCallback callback, ApiCallbackRoutine routine)
{
    // The routine runs on the session, not on the screen that asked, so a scene change does not
    // cut the request off.
    StartRoutine(pipeline_.Request(std::move(request), std::move(callback), std::move(routine)));
}

void APIManager::LogClean(std::string_view text) const
{
    GameLogger::Log(GetApp(), RedactorOf(GetApp()).Clean(text));
}

void APIManager::RememberSecret(std::string_view secret) const
{
    RedactorOf(GetApp()).Add(secret);
}

void APIManager::SetShowInformation(const std::string& text)
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "Alert");
    information.SetText(text);
    InfoPanel.Show();
}

void APIManager::ShowMaintenance()
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "Alert");
    MaintenancePanel.Show();
}

void APIManager::ShowForceUpdate()
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "Alert");
    ForceUpdatePanel.Show();
}

void APIManager::ShowServerError()
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "Error");
    ServerProblemPanel.Show();
}

namespace {
ConnectionManager* ConnectionOf(App& app)
{
    auto* entry = ApplicationEntryPoint::Singleton(app);
    return entry ? entry->GetConnectionManager() : nullptr;
}
} // namespace

bool APIManager::MatchConnectionLive() const
{
    ConnectionManager* connection = ConnectionOf(GetApp());
    // Once the match clock has ended the match, it counts as over even while the network still
    // listens, so waiting actions need not wait for the disconnect.
    if (!connection || connection->MatchEnded)
        return false;
    const auto* network = connection->NetworkManager();
    // Between two reconnect tries the network is down, but the seat is still being taken back.
    return (network && network->IsListening()) ||
           &connection->CurrentState() == &connection->ClientReconnecting();
}

// The action may run before this returns, so a caller must set any state the action changes
// beforehand.
void APIManager::WhenNoMatch(std::function<void()> action)
{
    if (!MatchConnectionLive()) {
        action();
        return;
    }
    StartRoutine(WaitNoMatch(std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once WhenNoMatch has returned.
Routine APIManager::WaitNoMatch(std::function<void()> action)
{
    co_await WaitUntil{[this] { return !MatchConnectionLive(); }};
    action();
}

void APIManager::ShowNetworkError()
{
    // A paid match goes on without the backend: its connection is the game server's, not ours.
    if (MatchConnectionLive())
        GameLogger::Log(GetApp(), "The backend is out of reach; the match goes on.");
    else if (ConnectionManager* connection = ConnectionOf(GetApp()))
        connection->StopClient();
    ShowNetworkErrorKeepingMatch();
}

void APIManager::ShowNetworkErrorKeepingMatch()
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "Error");
    NetworkErrorPanel.Show();
}

void APIManager::ShowAccountCollide()
{
    // The flag covers the time before the panel is up: without it, each further report during a
    // match would start another waiting routine.
    if (AccountCollidePanel.Shown() || collideWaiting_)
        return;
    // Set before WhenNoMatch, which may run the action at once. Set afterwards, it would stay true
    // and block later reports.
    collideWaiting_ = true;
    WhenNoMatch([this] {
        collideWaiting_ = false;
        if (ConnectionManager* connection = ConnectionOf(GetApp()))
            connection->StopClient();
        GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "Alert");
        AccountCollidePanel.Show();
    });
}

void APIManager::ExitGameButton()
{
    GetApp().Quit(0);
}

void APIManager::OpenPlayStore()
{
    const std::string page = ConfigValue(GetApp(), ConfigKeys::kStorePage);
    if (auto* device = GetApp().Service<Device>(); device && !page.empty())
        device->OpenUrl(page);
}

std::string APIManager::GetDeviceID() const
{
    const auto* device = GetApp().Service<Device>();
    const std::string id = device ? device->UniqueId() : std::string();
    // Hashing gives the id a fixed form, 32 lower-case hex digits, whatever the length of the
    // platform's own id.
    return QCryptographicHash::hash(QByteArray::fromStdString(id), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

void APIManager::SetDemoUserData(bool openLobby)
{
    App& app = GetApp();
    gameId = kGuestId;
    username = "Guests" + std::to_string(app.Rng().Range(0, 1000));
    balanceCoin = 0;
    balanceUSDT = 0;
    walletSolAddress = "guest";
    // Overwrites the stored token, so one kept from an earlier sign-in does not outlast the switch
    // to a guest.
    if (auto* prefs = app.Service<Prefs>())
        prefs->SetString(SettingsKeys::kAuthToken, gameId);
    loadIn = true;
    if (openLobby)
        StartRoutine(TransitionLoadGameScene(0.55));
}

void APIManager::SetTestUserData()
{
    App& app = GetApp();
    gameId = std::string(kTestPrefix) + std::to_string(app.Rng().Range(0, 1000));
    username = "Test" + std::to_string(app.Rng().Range(0, 1000));
    // A GUID from the App's own generator, so a seeded run names its players the same way.
    const auto a = app.Rng().NextU64();
    // Two separate statements fix the order of the draws, which a seeded run depends on.
    const auto b = app.Rng().NextU64();
    QByteArray bytes(16, 0);
    for (int i = 0; i < 8; ++i) {
        // The cast keeps the lowest byte of the shifted value, so the layout does not depend on
        // the machine's byte order: 0x0102030405060708 in a gives bytes[0] = 0x08 and bytes[7] =
        // 0x01.
        bytes[i] = static_cast<char>(a >> (8 * i));
        bytes[8 + i] = static_cast<char>(b >> (8 * i));
    }
    // Keeps the low four bits and replaces the high four: 0xA7 becomes 0x07, then 0x47.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40); // version 4
    // Keeps the low six bits and sets the top two to binary 10: 0xE5 becomes 0x25, then 0xA5.
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    uid = QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toStdString();
    balanceCoin = 0;
    balanceUSDT = 0;
    walletSolAddress = "test";
    if (auto* prefs = app.Service<Prefs>())
        prefs->SetString(SettingsKeys::kAuthToken, gameId);
    cueEnv = std::to_string(app.Rng().Range(1, 6));
    tableEnv = std::to_string(app.Rng().Range(1, 6));
    ballEnv = std::to_string(app.Rng().Range(1, 6));
    loadIn = true;
    StartRoutine(TransitionLoadGameScene(0.55));
}

Routine APIManager::TransitionLoadGameScene(double seconds)
{
    co_await Seconds(seconds);
    LoadGameScene("LobbyMenu");
}

void APIManager::LoadGameScene(const std::string& name)
{
    // The condition reads gameId each time it is called, so an id that arrives during loading is
    // seen. Without a loading screen the call does nothing.
    if (auto* loading = LoadingScene::instance(GetApp()))
        loading->LoadSceneFull(name, LoadingData{[this] { return !gameId.empty(); }}, 0, true);
}

} // namespace Pellucor
