#include "screens/lobby/UISceneLoader.h"

#include "engine/runtime/App.h"

namespace Pellucor {

void UISceneLoader::LoadScene(const std::string& name)
{
    if (loadSceneInProgress)
        return;
    loadSceneInProgress = true;
    StartRoutine(LoadAfterDelay(name));
}

Routine UISceneLoader::LoadAfterDelay(std::string name)
{
    co_await Seconds(kDelaySeconds);
    GetApp().Scenes().Load(name);
    loadSceneInProgress = false;
}

} // namespace Pellucor
