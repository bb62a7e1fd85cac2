#pragma once

namespace Pellucor {
class App;
/// Registers the sign-in and lobby scenes ("AuthMenu", "LobbyMenu").
void RegisterMenuScenes(App& app);
} // namespace Pellucor
