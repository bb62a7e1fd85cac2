#pragma once

#include "engine/runtime/SceneObject.h"

namespace Pellucor {

class ConnectionManager;
class ApplicationEntryPoint;

/// The first scene of every peer, loaded only at launch: the start-up component, the connection
/// manager, the loading screen and (on a client) the sound player, all kept for the whole process.
void BuildBootScene(Scene& scene);

} // namespace Pellucor
