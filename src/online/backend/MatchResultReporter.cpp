/*
 * Sends a finished match's outcome to the backend from the dedicated server and counts the reports
 * still under way. Awake must have run before ResultPvP, since it fills in the base URL and the
 * key that each report copies. ResultPvP then starts ResultPvPServer as a routine, which raises
 * the shared counter, waits for the reply, logs it and lowers the counter again.
 */
#include "online/backend/MatchResultReporter.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "online/backend/BackendConfig.h"
#include "online/backend/Redactor.h"
#include "online/backend/RestPipeline.h"

namespace Pellucor {

// The strings and the result are taken by value because the routine outlives the call that starts
// it. `app` and `inFlight` are references, so both must still exist when the reply arrives.
Routine ResultPvPServer(App& app, std::string apiUrl, std::string bearer, PvpResult result, int& inFlight)
{
    ++inFlight;
    HttpRequest request;
    request.url = apiUrl + "pvp-server/pvp/finish-match";
    request.timeoutSeconds = MatchResultReporter::kTimeoutSeconds;
    const auto* device = app.Service<Device>();
    request.headers.push_back({"Authorization", "Bearer " + bearer});
    request.headers.push_back({"x-app-version", PELLUCOR_VERSION});
    request.headers.push_back({"x-device-id", device ? device->UniqueId() : std::string()});
    request.headers.push_back({"x-device-platform", "pvp-server"});
    SetForm(request, {{"player1", result.player1},
                      {"player2", result.player2},
                      {"winner", result.winner},
                      {"type", std::to_string(result.type)}});
    HttpResponse response;
    co_await SendAndWait(app, std::move(request), response);
    // With no HTTP reply the body holds nothing useful, so the transport error is logged instead.
    // Cleaning comes before logging because a reply could echo the bearer key.
    const std::string text = RedactorOf(app).Clean(response.error.empty() ? response.body : response.error);
    GameLogger::Log(app, (response.Succeeded() ? "Success : " : "Failed : ") + text);
    // Reached after a failed request too, as failure comes back in `response`; otherwise InFlight
    // would stay true for good.
    --inFlight;
}

MatchResultReporter* MatchResultReporter::Instance(App& app)
{
    return app.Singletons().Get<MatchResultReporter>();
}

void MatchResultReporter::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    app.Scenes().DontDestroyOnLoad(Object());
    APIUrl = ConfigValue(app, ConfigKeys::kApiHost);
    Bearer = ConfigValue(app, ConfigKeys::kApiBearer);
    // Registered before a report can be sent, so the masking in ResultPvPServer knows the key.
    RedactorOf(app).Add(Bearer);
}

void MatchResultReporter::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

void MatchResultReporter::ResultPvP(const std::string& uid1, const std::string& uid2,
                                    const std::string& winner, int type)
{
    GameLogger::Log(GetApp(), "Type match : " + std::to_string(type));
    // The counter is shared by overlapping reports: with two started, InFlight stays true until
    // both have finished.
    StartRoutine(ResultPvPServer(GetApp(), APIUrl, Bearer, {uid1, uid2, winner, type}, inFlight_));
}

} // namespace Pellucor
