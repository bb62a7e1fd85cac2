#include "online/backend/APIManager.h"

#include "engine/device/ConfigResource.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/loading/LoadingScene.h"

#include <QUuid>

namespace Pellucor {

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
    if (auto* config = app.Service<ConfigResource>()) {
        APIUrl = config->Get("API_HOST");
        APIWss = config->Get("API_WSS");
        Bearer = config->Get("API_BEARER");
        Salt = config->Get("API_SALT");
    }
    // The bearer key and the salt stay out of the log.
    app.Log().Info("Host is: " + APIUrl);
    app.Log().Info("Wss is: " + APIWss);
}

void APIManager::OnDestroy()
{
    if (!duplicate_)
        GetApp().Singletons().ClearIf(this);
}

bool APIManager::IsGuestId(const std::string& id)
{
    if (id.empty())
        return false;
    return id == kGuestId || id.rfind(kTestPrefix, 0) == 0;
}

bool APIManager::IsGuest() const
{
    return IsGuestId(gameId);
}

void APIManager::SetDemoUserData(bool openLobby)
{
    App& app = GetApp();
    gameId = kGuestId;
    username = "Guests" + std::to_string(app.Rng().Range(0, 1000));
    balanceCoin = 0;
    balanceUSDT = 0;
    walletSolAddress = "guest";
    if (auto* prefs = app.Service<Prefs>())
        prefs->SetString("auth-token", gameId);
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
    const auto b = app.Rng().NextU64();
    QByteArray bytes(16, 0);
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>(a >> (8 * i));
        bytes[8 + i] = static_cast<char>(b >> (8 * i));
    }
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    uid = QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toStdString();
    balanceCoin = 0;
    balanceUSDT = 0;
    walletSolAddress = "test";
    if (auto* prefs = app.Service<Prefs>())
        prefs->SetString("auth-token", gameId);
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
    if (auto* loading = LoadingScene::instance(GetApp()))
        loading->LoadSceneFull(name, LoadingData{[this] { return !gameId.empty(); }}, 0, true);
}

} // namespace Pellucor
