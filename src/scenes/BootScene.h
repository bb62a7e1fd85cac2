#pragma once

#include "engine/runtime/SceneObject.h"

namespace Pellucor {

class ConnectionManager;
class ApplicationEntryPoint;

/// The first scene of every peer, loaded only at launch: the start-up component, the connection
/// manager, the loading screen and (on a client) the sound player, all kept for the whole process.
void BuildBootScene(Scene& scene);

/// The frame settings every scene of both roles carries: 60 frames a second, a 0.02 s physics step.
void AddGameSettings(Scene& scene);

} // namespace Pellucor
