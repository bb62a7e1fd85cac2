/*
 * Assembles an App from a PeerSetup: options first, then services, then scene registration, and
 * last the boot scene. Empty factories fall back to in-memory settings and a headless device, so a
 * peer can be built without real adapters. SceneNames later reads the same registry and leaves out
 * the boot scene.
 */
#include "scenes/PeerBuilder.h"

#include "engine/device/ConfigResource.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/device/Prefs.h"
#include "engine/ui/UiRoot.h"
#include "scenes/BootScene.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/SandboxScenes.h"

namespace Pellucor {

std::unique_ptr<App> BuildPeer(PeerSetup setup)
{
    AppOptions options;
    options.role = setup.role;
    options.arguments = std::move(setup.arguments);
    options.seed = setup.seed;
    options.logWriter = std::move(setup.log);
    auto app = std::make_unique<App>(std::move(options));
    LogSink& log = app->Log();

    app->AddService(setup.prefs ? setup.prefs(log) : Prefs::InMemory(log));
    // The arguments are read back from the App because setup.arguments was moved into the options
    // above.
    app->AddService(std::make_unique<ConfigResource>(app->Arguments(), log));
    if (setup.device)
        app->AddService<Device>(setup.device(log));
    else
        app->AddService<Device>(std::make_unique<HeadlessDevice>(log));
    if (setup.web)
        setup.web(*app);
    app->AddService(std::make_unique<UiRoot>(*app));
    app->AddService(std::make_unique<Net::NetworkManager>(*app, std::move(setup.transports)));
    if (setup.addServices)
        setup.addServices(*app);

    // Registration comes after the services because the match scenes look up the network manager
    // to register their prefabs.
    RegisterMatchScenes(*app);
    RegisterMenuScenes(*app);
    RegisterSandboxScenes(*app);
    app->Scenes().Register("Boot", BuildBootScene);
    app->Scenes().Load("Boot");
    return app;
}

std::vector<std::string> SceneNames(App& app)
{
    std::vector<std::string> names;
    for (const auto& name : app.Scenes().Names())
        if (name != "Boot")
            names.push_back(name);
    return names;
}

} // namespace Pellucor
