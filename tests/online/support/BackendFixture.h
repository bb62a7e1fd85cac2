#pragma once

#include "engine/device/KeyProvider.h"
#include "engine/device/Prefs.h"
#include "engine/device/RecordingDevice.h"
#include "engine/runtime/App.h"
#include "engine/web/MemoryHttp.h"
#include "online/backend/APIManager.h"

#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {
class LoadingScene;
}

namespace Pellucor::Testing {

/// The secrets of the test configuration: each must never be logged or stored in the clear.
inline constexpr const char* kBearer = "bearer-key-b7f3e1a9";
inline constexpr const char* kSalt = "salt-value-5c2d8e4f";
inline constexpr const char* kClientSecret = "client-secret-9a8b7c6d";
inline constexpr const char* kFirebaseKey = "firebase-key-1f2e3d4c";
inline constexpr const char* kBase = "https://api.test/";

/// One client App with a session object, its backend played by a table of routes on the in-memory
/// web, on virtual time.
struct BackendFixture
{
    /// A route: the request to its path (the URL after the base, query included).
    using Route = std::function<MemoryHttp::Outcome(const HttpRequest&)>;

    /// `device` stands in for the phone (a recording one when null); with `filesOnDisk` the settings and
    /// the sealed secrets are real files in `folder`, as on a player's machine.
    explicit BackendFixture(std::unique_ptr<RecordingDevice> device = nullptr, bool filesOnDisk = false);
    ~BackendFixture();

    /// Replies `status` with `body` to every request of `path`.
    void Answer(const std::string& path, int status, std::string body);
    void Answer(const std::string& path, Route route) { routes[path] = std::move(route); }
    /// The JSON envelope of a success: {"status":"success","message":...,"data":<data>}.
    static std::string Ok(const std::string& data, const std::string& message = "ok");
    static std::string Refused(const std::string& message);

    /// Makes this an account session with tokens.
    void SignedIn();
    /// Ticks `seconds` of virtual time in 1/60 s frames.
    void Run(double seconds = 0.5);

    /// Requests whose path (URL after the base, query included) is `path`.
    std::vector<HttpRequest> RequestsTo(const std::string& path) const;
    std::vector<std::string> Paths() const;
    static std::string HeaderOf(const HttpRequest& request, const std::string& name);
    /// Every text this App logged, one line each.
    std::string LogText() const;

    QTemporaryDir folder;
    std::unique_ptr<KeyProvider> keys;
    std::unique_ptr<App> app;
    MemoryHttp* http = nullptr;
    RecordingDevice* device = nullptr;
    Prefs* prefs = nullptr;
    LoadingScene* loading = nullptr;
    APIManager* session = nullptr;
    std::map<std::string, Route> routes;
    /// Every scene load asked for, by name.
    std::vector<std::string> scenesLoaded;
};

} // namespace Pellucor::Testing
