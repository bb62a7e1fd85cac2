/*
 * Reads the scene name from the command line and opens that scene once the launcher component
 * starts. SceneFlag only parses; whether the name exists is checked in Start against SceneNames,
 * because the scenes are registered by then. A practice scene goes through the entry point as a
 * locally hosted match, any other through the session.
 */
#include "scenes/DirectScene.h"

#include "connection/ApplicationEntryPoint.h"
#include "engine/runtime/App.h"
#include "foundation/loading/LoadingScene.h"
#include "online/backend/APIManager.h"
#include "scenes/PeerBuilder.h"

#include <algorithm>

namespace Pellucor {

std::optional<std::string> SceneFlag(const std::vector<std::string>& arguments, std::string& error)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != "--scene")
            continue;
        // A following flag is not taken as the name: "--scene --help" sets the error, while
        // "--scene Sandbox" returns "Sandbox". The first "--scene" decides, and later ones are not
        // looked at.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1].rfind("--", 0) == 0) {
            error = "--scene needs the name of a scene";
            return std::nullopt;
        }
        return arguments[i + 1];
    }
    return std::nullopt;
}

void DirectSceneLauncher::Start()
{
    App& app = GetApp();
    const auto names = SceneNames(app);
    if (std::find(names.begin(), names.end(), scene_) == names.end()) {
        std::string known;
        for (const auto& name : names)
            known += (known.empty() ? "" : ", ") + name;
        app.Log().Error("There is no scene named \"" + scene_ + "\"; the scenes are: " + known + ".");
        // A mistyped name is the caller's error: the program ends with a failure status.
        app.Quit(2);
        return;
    }
    auto* session = APIManager::instance(app);
    auto* entry = ApplicationEntryPoint::Singleton(app);
    if (!session || !entry)
        return;
    // Set before either branch, so both the practice match and a plainly opened scene start with
    // the guest's data in place.
    session->SetDemoUserData(false);
    if (scene_ == "TrainingScene" || scene_ == "Training") {
        // The easiest opponent, as a new player's first practice.
        session->isBotTrain = true;
        session->botTrainEnv = "1";
        entry->StartHostLocal(scene_);
        return;
    }
    session->LoadGameScene(scene_);
}

} // namespace Pellucor
