#include "scenes/MenuScenes.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "online/auth/AuthManager.h"
#include "online/backend/APIManager.h"
#include "online/push/WebsocketManager.h"
#include "scenes/BootScene.h"
#include "scenes/DirectScene.h"
#include "screens/account/AccountScene.h"
#include "screens/lobby/LobbyScene.h"
#include "screens/login/UILoginManager.h"

namespace Pellucor {

void RegisterMenuScenes(App& app)
{
    app.Scenes().Register("AuthMenu", [](Scene& scene) {
        AddGameSettings(scene);
        // The session lives from the sign-in scene on; a copy made by a later visit removes itself.
        scene.AddObject("APIManager").AddComponent<APIManager>();
        scene.AddObject("WebsocketManager").AddComponent<WebsocketManager>();
        // The automatic sign-in with the stored token, and the login screen's sign-ins.
        scene.AddObject("AuthManager").AddComponent<AuthManager>();
        // A scene opened by name skips the login screen, whose requests an offline table must not
        // wait for or fail on.
        std::string error;
        if (const auto direct = SceneFlag(scene.GetApp().Arguments(), error))
            scene.AddObject("DirectSceneLauncher").AddComponent<DirectSceneLauncher>(*direct);
        else
            scene.AddObject("UILoginManager").AddComponent<UILoginManager>();
    });
    app.Scenes().Register("LobbyMenu", [](Scene& scene) {
        AddGameSettings(scene);
        AddLobbyMenu(scene);
        AddAccountScreen(scene);
    });
}

} // namespace Pellucor
