/*
 * Builds the lobby's object tree in one pass: the matchmaking client as an object of its own, and
 * under the lobby object the tutorial, the quality markers and the mode carousel. The shell does
 * not look for the tutorial and the quality control itself; they are handed to it here once they
 * are created.
 */
#include "screens/lobby/LobbyScene.h"

#include "engine/runtime/SceneObject.h"
#include "foundation/device/QualityControl.h"
#include "online/cloud/FlexMatchManager.h"
#include "screens/lobby/LobbyShell.h"
#include "screens/lobby/SwipeLayout.h"
#include "screens/lobby/TutorialManager.h"
#include "screens/lobby/UILobbyManager.h"

namespace Pellucor {

void AddLobbyMenu(Scene& scene)
{
    scene.AddObject("FlexMatchManager").AddComponent<FlexMatchManager>();

    SceneObject& lobbyObject = scene.AddObject("UILobbyManager");
    auto& lobby = lobbyObject.AddComponent<UILobbyManager>();

    // The lobby tutorial: what each step spotlights.
    SceneObject& tutorialObject = lobbyObject.AddChild("TutorialPanel");
    auto& tutorial = tutorialObject.AddComponent<TutorialManager>(
        "lobby.tutorial", std::vector<std::string>{"", "ranked", "rooms", "training", "bottomBar"});
    lobby.shell.SetTutorial(&tutorial);

    // One marker a quality level; the settings panel shows the chosen one.
    SceneObject& qualityObject = lobbyObject.AddChild("Quality");
    auto& quality = qualityObject.AddComponent<QualityControl>();
    // A marker's position in active follows the level number, the same index the shell passes to
    // ChangeQuality.
    for (int level = 0; level < LobbyShell::kQualityLevels; ++level)
        quality.active.push_back(GuardOf(&qualityObject.AddChild("Level " + std::to_string(level))));
    lobby.shell.SetQuality(&quality);

    // The mode carousel: ranked, private rooms, training; a knob each.
    SceneObject& carousel = lobbyObject.AddChild("Modes");
    carousel.tag = Knob::kContentTag;
    auto& layout = carousel.AddComponent<SwipeLayout>("lobby.carousel");
    layout.activeSize = {880, 470};
    // Three quarters of the active size: 880 becomes 660, and 470 becomes 352, rounded down from
    // 352.5.
    layout.inactiveSize = {660, 352};
    layout.resizeSpeed = 0.2f;
    const char* modes[] = {"Ranked", "Rooms", "Training"};
    SceneObject& knobs = lobbyObject.AddChild("Knobs");
    // Pages and knobs are added in one loop, so knob i belongs to the carousel's child i; a new
    // mode needs its name in modes and a higher bound here.
    for (int i = 0; i < 3; ++i) {
        carousel.AddChild(modes[i]);
        knobs.AddChild(std::string("Knob ") + modes[i]).AddComponent<Knob>(i);
    }
}

} // namespace Pellucor
