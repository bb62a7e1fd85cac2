/*
 * Fills the first scene with the objects a peer needs before any other scene opens. BuildBootScene
 * gives the connection manager callbacks for the local time, the session's game id and the loading
 * overlay. They look up the device or the session on every call, since the sign-in scene creates
 * the session only later. The role then decides the rest: a server gets the result reporter, any
 * other role the loading screen and the sound objects.
 */
#include "scenes/BootScene.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/RankupSound.h"
#include "foundation/audio/SoundTables.h"
#include "foundation/device/GameSettings.h"
#include "foundation/loading/LoadingScene.h"
#include "online/backend/APIManager.h"
#include "online/backend/MatchResultReporter.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace Pellucor {

void AddGameSettings(Scene& scene)
{
    auto& settings = scene.AddObject("GameSettings").AddComponent<GameSettings>();
    settings.targetFrameRate = 60;
}

void BuildBootScene(Scene& scene)
{
    AddGameSettings(scene);
    App& app = scene.GetApp();
    auto& connection = scene.AddObject("ConnectionManager").AddComponent<ConnectionManager>();
    connection.localTimeText = [&app] {
        const Device* device = app.Service<Device>();
        if (!device)
            return std::string();
        const WallClock now = device->Now();
        // The offset is applied through the time zone, so the UTC milliseconds stay untouched: 0
        // ms with an offset of 7200 s gives "1/1/1970 2:00:00 AM".
        const QDateTime local =
            QDateTime::fromMSecsSinceEpoch(now.utcMilliseconds, QTimeZone(now.localOffsetSeconds));
        // The general date-and-time form of the en-US culture, which the rejoin readers parse back.
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(local, QStringLiteral("M/d/yyyy h:mm:ss AP"))
            .toStdString();
    };
    // Yields no value while there is no session, which a caller can tell apart from a session
    // whose gameId is empty.
    connection.sessionGameId = [&app]() -> std::optional<std::string> {
        const auto* session = APIManager::instance(app);
        return session ? std::optional<std::string>(session->gameId) : std::nullopt;
    };
    // An overlay request that arrives before the session exists is dropped, not kept for later.
    connection.loadingOverlayRequested.Connect([&app](bool show) {
        if (auto* session = APIManager::instance(app))
            session->LoadingPanel.SetShown(show);
    });
    scene.AddObject("ApplicationEntryPoint").AddComponent<ApplicationEntryPoint>(&connection);
    if (app.Role() == MultiplayerRole::Server)
        scene.AddObject("MatchResultReporter").AddComponent<MatchResultReporter>();
    if (app.Role() != MultiplayerRole::Server) {
        scene.AddObject("LoadingScene").AddComponent<LoadingScene>();
        auto& player = scene.AddObject("AudioManager").AddComponent<AudioManager>();
        SoundTables::FillFromPackedSounds(player);
        player.Object().AddComponent<RankupSound>();
    }
}

} // namespace Pellucor
