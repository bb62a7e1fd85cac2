/*
 * Boots the program in the role that the App reports, then turns later connection events into
 * scene loads or process exit. A client goes to the sign-in scene, while a server reads its port,
 * loads the match scene, waits for its systems and only then opens the listener. Failures on the
 * server leave with a nonzero exit code that tells the stages apart: 2 for bad settings, 3 for
 * systems that never came up, 4 for a listener that did not start. Waits that span frames run as
 * routines.
 */
#include "connection/ApplicationEntryPoint.h"

#include "connection/ConnectionManager.h"
#include "connection/MatchAuthority.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/loading/LoadingScene.h"
#include "foundation/logging/GameLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Pellucor {
namespace {
/// The singleton of one App: the first start-up component created in it.
struct EntrySlot : AppService
{
    explicit EntrySlot(App&) {}
    Handle<ApplicationEntryPoint> first;
};

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}
} // namespace

ApplicationEntryPoint* ApplicationEntryPoint::Singleton(App& app)
{
    return app.EnsureService<EntrySlot>().first.Get();
}

void ApplicationEntryPoint::Awake()
{
    GetApp().Scenes().DontDestroyOnLoad(Object());
    auto& slot = GetApp().EnsureService<EntrySlot>();
    // The first component to wake takes the slot and a later one leaves it alone, so Start reaches
    // the same instance from whichever component it runs on.
    if (!slot.first)
        slot.first = GuardOf(this);
    if (m_ConnectionManager) {
        m_ConnectionManager->Events().AddListener(this, &ApplicationEntryPoint::OnConnectionEvent);
        subscribed_ = true;
    }
}

void ApplicationEntryPoint::OnDestroy()
{
    // The flag is set only after a listener was really added, so a component that woke without a
    // connection manager removes nothing.
    if (subscribed_ && m_ConnectionManager)
        m_ConnectionManager->Events().RemoveListener(this, &ApplicationEntryPoint::OnConnectionEvent);
}

void ApplicationEntryPoint::Start()
{
    if (auto* singleton = Singleton(GetApp()))
        singleton->InitializeNetworkLogic();
}

void ApplicationEntryPoint::InitializeNetworkLogic()
{
    App& app = GetApp();
    switch (app.Role()) {
    case MultiplayerRole::Client:
        app.Log().Info("Client");
        if (auto* loading = LoadingScene::instance(app))
            loading->LoadSceneFull("AuthMenu", std::nullopt, 0.5, false);
        return;
    case MultiplayerRole::Server: {
        const auto args = ParseCommandLineArgs(app.Arguments());
        std::string error;
        const auto port = ServerPort(args, error);
        if (!port) {
            // A port that does not fit would be taken modulo 65536 and listen somewhere unexpected.
            app.Log().Error(error);
            // Returning before the boot routine starts means that no scene is loaded and no
            // listener opened for a bad port.
            Quit(2);
            return;
        }
        GameLogger::Log(app, "Server Initialize");
        StartRoutine(BootServerSequence(*port));
        return;
    }
    case MultiplayerRole::ClientAndServer:
        app.Log().Error(
            "MultiplayerRole: ClientAndServer is an invalid multiplayer role in this sample. Please "
            "select the Client or Server role.");
        Quit(2);
        return;
    }
}

// Takes a pair when an argument begins with "--" and the next one does not; otherwise it moves on
// by one. For `--Port 7000 --batch --y 1` it stores port=7000, skips `--batch` because another
// flag follows it, then stores y=1. The last argument is never read as a key, since no value can
// follow it, and a repeated key keeps its last value.
ApplicationEntryPoint::CommandLine
ApplicationEntryPoint::ParseCommandLineArgs(const std::vector<std::string>& arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i + 1 < arguments.size();) {
        const std::string& arg = arguments[i];
        std::string key = arg;
        // An argument made up only of '-' and '/' has no other character to stop at, so all of it
        // is erased and the key is empty.
        key.erase(0, key.find_first_not_of("-/") == std::string::npos ? key.size()
                                                                      : key.find_first_not_of("-/"));
        if (StartsWith(arg, "--") && !StartsWith(arguments[i + 1], "--")) {
            result[Lower(key)] = arguments[i + 1];
            i += 2;
        } else {
            i += 1;
        }
    }
    return result;
}

std::optional<std::uint16_t> ApplicationEntryPoint::ServerPort(const CommandLine& args, std::string& error)
{
    // The parser stores keys in lower case, so this one lookup also finds `--PORT`.
    const auto it = args.find("port");
    if (it == args.end())
        return static_cast<std::uint16_t>(k_DefaultServerPort);
    const std::string& text = it->second;
    // The limit of five digits keeps stoi from overflowing: the largest text, 99999, fits an int
    // and then fails the range test. A sign, a space or empty text fails the digit test. Leading
    // zeros pass, so "00080" gives port 80.
    const bool digits =
        !text.empty() && text.size() <= 5 &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    const int value = digits ? std::stoi(text) : 0;
    if (!digits || value < 1 || value > 65535) {
        error = "The port must be a whole number from 1 to 65535 (got \"" + text + "\").";
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// A failed check logs a warning that names what is absent, and the boot routine polls this once a
// frame, so the warning repeats until the systems appear or the time runs out.
bool ApplicationEntryPoint::ServerSystemsReady()
{
    App& app = GetApp();
    if (!app.Service<Net::NetworkManager>()) {
        GameLogger::LogWarning(app, "[Boot] NetworkManager.Singleton belum tersedia.");
        return false;
    }
    if (!app.Singletons().Get<MatchAuthority>()) {
        GameLogger::LogWarning(app, "[Boot] GameManager belum tersedia.");
        return false;
    }
    return true;
}

Routine ApplicationEntryPoint::BootServerSequence(std::uint16_t port)
{
    App& app = GetApp();
    app.Log().Info("[Boot] Loading scene 'PvpScene' before starting network listener...");
    auto load = app.Scenes().LoadAsync("PvpScene");
    while (!load->isDone)
        co_await NextFrame();
    co_await NextFrame();
    co_await NextFrame();
    // Adds up frame times rather than reading a clock, so the ten seconds start only after the
    // scene load and the two extra frames.
    double elapsed = 0;
    while (!ServerSystemsReady() && elapsed < k_ServerSystemsTimeout) {
        elapsed += app.Time().deltaTime;
        co_await NextFrame();
    }
    // The loop ends on readiness or on the timeout, so the check is made again to tell them apart.
    // Systems that appear in the very last frame still count.
    if (ServerSystemsReady()) {
        StartServerNow(port);
        co_return;
    }
    app.Log().Error(fmt::format("[Boot] Server systems not ready after {}s. Aborting StartServerIP.",
                                static_cast<int>(k_ServerSystemsTimeout)));
    // A server that never listens would idle for ever; the hosting service needs to see it fail.
    Quit(3);
}

void ApplicationEntryPoint::StartServerNow(std::uint16_t port)
{
    App& app = GetApp();
    app.Log().Info(fmt::format("[Boot] Starting server listener on port {}...", port));
    // An exception here must not escape into the routine that called this. It ends the process
    // with code 4, the same code that a StartServerFailed event gives.
    try {
        if (m_ConnectionManager)
            m_ConnectionManager->StartServerIP(k_DefaultServerListenAddress, port);
    } catch (const std::exception& error) {
        app.Log().Error(fmt::format("[Boot] StartServerIP failed: {}", error.what()));
        Quit(4);
    }
}

void ApplicationEntryPoint::OnConnectionEvent(const ConnectionEvent& event)
{
    App& app = GetApp();
    if (app.Role() == MultiplayerRole::Server) {
        switch (event.status) {
        case ConnectStatus::Success:
            // The boot routine loads this scene before it opens the listener, so the load is
            // normally skipped; loading it again would replace a match scene that is already
            // running.
            if (app.Scenes().ActiveName() != "PvpScene") {
                GameLogger::Log(app,
                                "[Server] Success: loading PvpScene through the networked scene loader.");
                if (auto* nm = app.Service<Net::NetworkManager>())
                    nm->LoadSceneNetworked("PvpScene");
            } else {
                GameLogger::Log(app, "[Server] Success: PvpScene is already active; load skipped.");
            }
            return;
        case ConnectStatus::GenericDisconnect:
        case ConnectStatus::ServerEndedSession:
            Quit(0);
            return;
        case ConnectStatus::StartServerFailed:
            Quit(4);
            return;
        default:
            return;
        }
    }
    // Roles other than Server arrive here. Reconnecting and Undefined load nothing, so a player
    // whose link is being retried stays in the current scene.
    switch (event.status) {
    case ConnectStatus::UserRequestedDisconnect:
    case ConnectStatus::GenericDisconnect:
    case ConnectStatus::ServerEndedSession:
        if (auto* loading = LoadingScene::instance(app))
            loading->LoadScene("LobbyMenu");
        return;
    default:
        return;
    }
}

void ApplicationEntryPoint::StartHostLocal(const std::string& scene)
{
    // Without a loading scene the call does nothing at all, not even start the host routine.
    // Otherwise the load is requested first, because WaitConnectHost waits for loading to end
    // before it hosts.
    auto* loading = LoadingScene::instance(GetApp());
    if (!loading)
        return;
    loading->LoadSceneFull(scene, std::nullopt, 0, true);
    StartRoutine(WaitConnectHost());
}

Routine ApplicationEntryPoint::WaitConnectHost()
{
    App& app = GetApp();
    co_await WaitUntil{[&app] {
        auto* loading = LoadingScene::instance(app);
        return !loading || !loading->isLoading;
    }};
    // This wait has no timeout, unlike the server's boot: the host is not started for as long as
    // the match authority is absent.
    co_await WaitUntil{[&app] { return app.Singletons().Get<MatchAuthority>() != nullptr; }};
    co_await Seconds(0.8);
    // A client is stopped before the host starts, and the half second that follows gives the stop
    // time to take effect.
    if (m_ConnectionManager)
        m_ConnectionManager->StopClient();
    co_await Seconds(0.5);
    if (m_ConnectionManager)
        m_ConnectionManager->StartHost();
}

void ApplicationEntryPoint::StopHostLocal()
{
    if (m_ConnectionManager)
        m_ConnectionManager->StopHost();
}

void ApplicationEntryPoint::StartClientLocal()
{
    GetApp().Log().Info("Client Start");
    if (m_ConnectionManager)
        m_ConnectionManager->StartClient(k_DefaultClientAutoConnectServerAddress, k_DefaultServerPort, "");
}

void ApplicationEntryPoint::Quit(int exitCode)
{
    GetApp().Quit(exitCode);
}

void AppEntryPoint::Start()
{
    if (auto* loading = LoadingScene::instance(GetApp()))
        loading->LoadSceneFull("AuthMenu", std::nullopt, 0.5, false);
}

} // namespace Pellucor
