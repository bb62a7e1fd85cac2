#pragma once

namespace Pellucor {
class App;
/// Registers the offline sandbox and the prototypes ("Sandbox", "PrototypeGuides", "PrototypeTorque").
void RegisterSandboxScenes(App& app);
} // namespace Pellucor
