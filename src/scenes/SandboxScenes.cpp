/*
 * Registers the sandbox and prototype scenes, each built from the common frame settings plus one
 * call into the sandbox code. The builders run when a scene is built, not at registration, and
 * they add no network objects themselves.
 */
#include "scenes/SandboxScenes.h"

#include "engine/runtime/App.h"
#include "sandbox/PrototypeTables.h"
#include "sandbox/SandboxTable.h"
#include "scenes/BootScene.h"

namespace Pellucor {
namespace {

void BuildSandbox(Scene& scene)
{
    AddGameSettings(scene);
    Sandbox::AddSandbox(scene);
}

void BuildPrototypeGuides(Scene& scene)
{
    AddGameSettings(scene);
    Sandbox::AddPrototypeGuides(scene);
}

void BuildPrototypeTorque(Scene& scene)
{
    AddGameSettings(scene);
    Sandbox::AddPrototypeTorque(scene);
}

} // namespace

void RegisterSandboxScenes(App& app)
{
    app.Scenes().Register("Sandbox", BuildSandbox);
    app.Scenes().Register("PrototypeGuides", BuildPrototypeGuides);
    app.Scenes().Register("PrototypeTorque", BuildPrototypeTorque);
}

} // namespace Pellucor
