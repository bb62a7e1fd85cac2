/*
 * Builds a complete client App whose settings, device and web are test doubles, and lets a test
 * script the backend. The constructor writes a configuration file, starts the App on it, adds the
 * services and then creates the loading scene and the session. Requests end in one handler that
 * looks the path up in the routes table, which Answer() fills. Nothing advances until Run() ticks
 * the App; afterwards the recorded requests, scene loads and log lines can be read back.
 */
#include "online/support/BackendFixture.h"

#include "engine/device/ConfigResource.h"
#include "engine/device/KeyFileKeyProvider.h"
#include "engine/device/StorageLocation.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/loading/LoadingScene.h"

#include <QDir>
#include <QFile>

namespace Pellucor::Testing {

BackendFixture::BackendFixture(std::unique_ptr<RecordingDevice> stand, bool filesOnDisk)
{
    const QString config = folder.filePath(QStringLiteral("client.env"));
    {
        // The inner block closes the file, and so flushes it, before the App is given its path.
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        const std::string text =
            std::string("API_HOST=") + kBase + "\nAPI_WSS=wss://push.test/ws?userId=\n" +
            "API_BEARER=" + kBearer + "\nAPI_SALT=" + kSalt +
            "\nWebClientId=client-id.test\nGOOGLE_CLIENT_SECRET=" + kClientSecret +
            "\nGOOGLE_AUTH_URL=https://google.test/auth\nGOOGLE_TOKEN_URL=https://google.test/token"
            "\nFIREBASE_AUTH_URL=https://firebase.test/v1/\nFIREBASE_TOKEN_URL=https://securetoken.test/v1/"
            "token"
            "\nFIREBASE_API_KEY=" +
            kFirebaseKey + "\n";
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    AppOptions options;
    options.arguments = {"client", "--config", config.toStdString()};
    app = std::make_unique<App>(std::move(options));
    // Capture starts before any service is added, so LogText() also holds what they log while
    // starting.
    app->Log().SetCapture(true);
    if (!stand)
        stand = std::make_unique<RecordingDevice>();
    if (filesOnDisk) {
        const auto location = StorageLocation::InFolder(folder.filePath(QStringLiteral("profile")));
        QDir().mkpath(location.folder);
        // The device id is read here because the device is moved into the App further down. The
        // provider is a member declared before the App, so it outlives the settings that were
        // opened with it.
        keys = std::make_unique<KeyFileKeyProvider>(location.KeyFile(), stand->uniqueId, app->Log());
        prefs = &app->AddService(Prefs::Open(location, *keys, app->Log()));
    } else {
        prefs = &app->AddService(Prefs::InMemory(app->Log()));
    }
    app->AddService(std::make_unique<ConfigResource>(app->Arguments(), app->Log()));
    // The App owns the device and hands it back as its base type. The cast holds because the
    // object moved in is a RecordingDevice.
    device = static_cast<RecordingDevice*>(&app->AddService<Device>(std::move(stand)));
    http = static_cast<MemoryHttp*>(&app->AddService<Http>(std::make_unique<MemoryHttp>(*app)));
    // Routes are looked up when a request arrives, so a test can add or replace one at any time. A
    // path without a route gets a 404 with a failure envelope.
    http->handler = [this](const HttpRequest& request) {
        const std::string path =
            request.url.rfind(kBase, 0) == 0 ? request.url.substr(std::string(kBase).size()) : request.url;
        const auto route = routes.find(path);
        return route == routes.end() ? MemoryHttp::Reply(404, Refused("no route")) : route->second(request);
    };
    app->Scenes().Register("AuthMenu", [this](Scene&) { scenesLoaded.push_back("AuthMenu"); });
    app->Scenes().Register("LobbyMenu", [this](Scene&) { scenesLoaded.push_back("LobbyMenu"); });
    loading = &app->Scenes().Persistent().AddObject("LoadingScene").AddComponent<LoadingScene>();
    session = &app->Scenes().Persistent().AddObject("APIManager").AddComponent<APIManager>();
    app->Tick(0);
}

BackendFixture::~BackendFixture() = default;

void BackendFixture::Answer(const std::string& path, int status, std::string body)
{
    // A second answer for the same path replaces the first. The status and body are copied into
    // the route, so they outlast the call.
    routes[path] = [status, body](const HttpRequest&) { return MemoryHttp::Reply(status, body); };
}

std::string BackendFixture::Ok(const std::string& data, const std::string& message)
{
    // The data is inserted as raw JSON, so a text value must bring its own quotes.
    return R"({"status":"success","message":")" + message + R"(","data":)" + data + "}";
}

std::string BackendFixture::Refused(const std::string& message)
{
    return R"({"status":"failed","message":")" + message + R"(","data":null})";
}

void BackendFixture::SignedIn()
{
    session->gameId = "77001";
    session->uid = "user-uid-1";
    session->AccesToken = "access-token-old-0001";
    session->RefreshToken = "refresh-token-0001";
    session->RememberSecret(session->AccesToken);
    session->RememberSecret(session->RefreshToken);
    // The stored setting holds the refresh token, not the access token.
    prefs->SetString("auth-token", session->RefreshToken);
}

void BackendFixture::Run(double seconds)
{
    app->Run(seconds, 1.0 / 60.0);
}

std::vector<HttpRequest> BackendFixture::RequestsTo(const std::string& path) const
{
    std::vector<HttpRequest> found;
    // A path that is a whole address names another service (Google, Firebase).
    const std::string url = path.rfind("https://", 0) == 0 ? path : kBase + path;
    for (const auto& request : http->Requests())
        if (request.url == url)
            found.push_back(request);
    return found;
}

std::vector<std::string> BackendFixture::Paths() const
{
    std::vector<std::string> paths;
    for (const auto& request : http->Requests())
        paths.push_back(request.url.rfind(kBase, 0) == 0 ? request.url.substr(std::string(kBase).size())
                                                         : request.url);
    return paths;
}

std::string BackendFixture::HeaderOf(const HttpRequest& request, const std::string& name)
{
    for (const auto& header : request.headers)
        if (header.name == name)
            return header.value;
    // A marker instead of an empty string, so a missing header can be told from one sent without a
    // value.
    return "<absent>";
}

std::string BackendFixture::LogText() const
{
    std::string text;
    for (const auto& line : app->Log().Captured())
        text += line.text + "\n";
    return text;
}

} // namespace Pellucor::Testing
