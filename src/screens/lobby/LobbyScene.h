#pragma once

namespace Pellucor {
class Scene;
/// Puts the lobby into the "LobbyMenu" scene: the matchmaking client, the lobby with its tutorial,
/// quality markers and mode carousel.
void AddLobbyMenu(Scene& scene);
} // namespace Pellucor
