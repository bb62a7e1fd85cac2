#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiPublication.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Pellucor {

/// What a load waits for before it lets the new scene in: a session whose game id arrives later.
/// Nothing (no session passed) means the data is ready at once.
struct LoadingData
{
    /// True once the session has its game id.
    std::function<bool()> hasGameId;
};

/// The loading screen with its progress bar, through which every scene change goes. It holds a
/// sign-in transition back until the session has its game id. The one created last is `instance`.
class LoadingScene : public Component
{
public:
    LoadingScene();
    ~LoadingScene() override;

    static LoadingScene* instance(App& app);

    UiPanel loadingScreen{false};
    UiLabel loadingText;
    UiPicture loadingBar;
    bool isLoading = false;
    /// Kept across scene loads (the boot scene's screen, which every scene then shares).
    bool persistent = true;

    void LoadSceneFull(const std::string& scene, std::optional<LoadingData> data, double time,
                       bool activePanel);
    void LoadScene(const std::string& scene);
    void LoadSceneNetwork(const std::string& scene, bool activePanel);
    void LoadingPanel(bool activePanel) { loadingScreen.SetShown(activePanel); }

    /// The percentage text for a displayed progress: rounded, halves to even, never above 100.
    static std::string PercentText(double progress);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine FullLoad(std::string scene, std::optional<LoadingData> data, double time);
    Routine PlainLoad(std::string scene);
    Routine NetworkLoad(std::string scene);
    void SetProgress(double shown);
    void WatchActivation(std::shared_ptr<SceneLoad> load);

    std::shared_ptr<SceneLoad> watched_;
    Signal<Scene&>::Id sceneLoadedId_ = 0;
    std::unique_ptr<UiPublication> publication_[3];
};

} // namespace Pellucor
