/*
 * Sets up the sign-in screen in two stages: the constructor prepares the launch link, the stored
 * token, the backend answers and a new session, and Start then adds the managers and lets time
 * pass. Restart replaces the login manager alone, so the session, the AuthManager and the
 * preferences carry over. It uses the login pointer that Start sets, so Start has to come first.
 */
#include "LoginFixture.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "online/auth/AuthManager.h"
#include "screens/login/UILoginManager.h"

namespace Pellucor::Testing {

LoginFixture::LoginFixture(const std::string& stored, const std::string& launchUrl)
{
    backend.device->launchUrl = launchUrl;
    // An empty argument leaves the key absent instead of storing an empty token.
    if (!stored.empty())
        backend.prefs->SetString("auth-token", stored);
    backend.Answer("auth/refresh", 401, BackendFixture::Refused("No session"));
    backend.Answer("referrals/top-referral", 200,
                   BackendFixture::Ok(R"(["TOP1","TOP2","TOP3","TOP4","TOP5"])"));
    // The fixture's session started before there was anything to publish to: a fresh one publishes.
    backend.session->Object().Destroy();
    backend.app->Tick(0);
    root = &backend.app->AddService(std::make_unique<UiRoot>(*backend.app));
    backend.session = &backend.app->Scenes().Persistent().AddObject("APIManager").AddComponent<APIManager>();
    backend.app->Tick(0);
}

void LoginFixture::Start(double seconds)
{
    auto& scene = backend.app->Scenes().Persistent();
    auth = &scene.AddObject("AuthManager").AddComponent<AuthManager>();
    login = &scene.AddObject("UILoginManager").AddComponent<UILoginManager>();
    backend.Run(seconds);
}

void LoginFixture::Restart(double seconds)
{
    login->Object().Destroy();
    backend.app->Tick(0);
    login = &backend.app->Scenes().Persistent().AddObject("UILoginManager").AddComponent<UILoginManager>();
    backend.Run(seconds);
}

} // namespace Pellucor::Testing
