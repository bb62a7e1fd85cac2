#include "scenes/MenuScenes.h"

#include "engine/runtime/App.h"

namespace Pellucor {

void RegisterMenuScenes(App& app)
{
    // The sign-in and lobby screens are built on these scenes; today they hold only what their
    // views show of the game's name and the loading screen that brings the player in.
    app.Scenes().Register("AuthMenu", [](Scene&) {});
    app.Scenes().Register("LobbyMenu", [](Scene&) {});
}

} // namespace Pellucor
