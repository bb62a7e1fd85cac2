#include "scenes/SandboxScenes.h"

#include "engine/runtime/App.h"
#include "sandbox/SandboxTable.h"
#include "scenes/BootScene.h"

namespace Pellucor {
namespace {

void BuildSandbox(Scene& scene)
{
    AddGameSettings(scene);
    Sandbox::AddSandbox(scene);
}

} // namespace

void RegisterSandboxScenes(App& app)
{
    app.Scenes().Register("Sandbox", BuildSandbox);
}

} // namespace Pellucor
