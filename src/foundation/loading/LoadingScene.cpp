/*
 * Runs scene changes as routines and drives the loading panel, text and bar that Awake publishes.
 * FullLoad shows progress and holds activation until the bar is full and the data is ready,
 * PlainLoad holds it for a fixed time, and NetworkLoad leaves the load to the NetworkManager and
 * waits for its event. All three set isLoading at their start and put timeScale back to 1 on
 * completion, so a scene left while paused does not hand the pause on.
 */
#include "foundation/loading/LoadingScene.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/logging/GameLogger.h"

#include <fmt/format.h>

#include <cmath>

namespace Pellucor {

LoadingScene::LoadingScene() = default;
LoadingScene::~LoadingScene() = default;

LoadingScene* LoadingScene::instance(App& app)
{
    return app.Singletons().Get<LoadingScene>();
}

void LoadingScene::Awake()
{
    if (persistent)
        GetApp().Scenes().DontDestroyOnLoad(Object());
    GetApp().Singletons().Set(this);
    if (auto* ui = GetApp().Service<UiRoot>()) {
        publication_[0] = std::make_unique<UiPublication>(ui->Publish("loadingScreen", loadingScreen));
        publication_[1] = std::make_unique<UiPublication>(ui->Publish("loadingText", loadingText));
        publication_[2] = std::make_unique<UiPublication>(ui->Publish("loadingBar", loadingBar));
    }
    // A screen shown for a load never covers the next scene: it goes as that scene comes in,
    // before the scene starts, so a scene that wants it (the match) can show it again.
    sceneLoadedId_ = GetApp().Scenes().sceneLoaded.Connect([this](Scene&) {
        // Only FullLoad sets watched_, so scenes that come in by the other two ways leave the
        // panel as it is. The reset makes the hide happen once per watched load; a later scene
        // would otherwise hide a panel that was shown again.
        if (watched_ && watched_->isDone) {
            watched_.reset();
            loadingScreen.Hide();
        }
    });
}

void LoadingScene::OnDestroy()
{
    // The connected lambda captures this, so the connection must not outlive the component.
    GetApp().Scenes().sceneLoaded.Disconnect(sceneLoadedId_);
    for (auto& p : publication_)
        p.reset();
    GetApp().Singletons().ClearIf(this);
}

std::string LoadingScene::PercentText(double progress)
{
    // 0.125 gives 12.5 and shows "12%", while 0.375 gives 37.5 and shows "38%".
    const double percent = std::nearbyint(std::clamp(progress, 0.0, 1.0) * 100.0); // ties to even
    return fmt::format("{}%", static_cast<int>(percent));
}

void LoadingScene::SetProgress(double shown)
{
    loadingBar.SetFillAmount(shown);
    loadingText.SetText(PercentText(shown));
}

void LoadingScene::WatchActivation(std::shared_ptr<SceneLoad> load)
{
    watched_ = std::move(load);
}

void LoadingScene::LoadSceneFull(const std::string& scene, std::optional<LoadingData> data, double time,
                                 bool activePanel)
{
    loadingScreen.SetShown(activePanel);
    StartRoutine(FullLoad(scene, std::move(data), time));
}

Routine LoadingScene::FullLoad(std::string scene, std::optional<LoadingData> data, double time)
{
    App& app = GetApp();
    isLoading = true;
    // Reset before the wait, so the panel does not show the last load's result during it.
    loadingText.SetText("0%");
    loadingBar.SetFillAmount(0);
    co_await Seconds(time);
    auto load = app.Scenes().LoadAsync(scene);
    load->allowSceneActivation = false;
    WatchActivation(load);
    double shown = 0;
    // No data, or data without a callback, counts as ready. Once true, this stays true and the
    // callback is not asked again.
    bool dataReady = !data || !data->hasGameId || data->hasGameId();
    while (true) {
        if (load->isDone) {
            loadingBar.SetFillAmount(1);
            loadingText.SetText("100%");
            app.Time().timeScale = 1;
            isLoading = false;
            co_return;
        }
        // While activation is held, progress stops at 0.9, so that range is stretched to the whole
        // bar: 0.45 aims at 0.5, and 0.9 aims at 1.
        const double target = load->progress < 0.9f ? load->progress / 0.9 : 1.0;
        // At most 1.5 bars per second: a 0.02 s frame moves the bar by 0.03, so a full run takes
        // at least about 0.67 s even if the scene loads at once. Unscaled time keeps it moving
        // while the game is paused.
        const double step = 1.5 * app.Time().unscaledDeltaTime;
        shown = std::abs(target - shown) < step ? target : shown + (target > shown ? step : -step);
        SetProgress(shown);
        if (!dataReady && data && data->hasGameId && data->hasGameId())
            dataReady = true;
        if (load->progress >= 0.9f && shown >= 0.99) {
            if (dataReady) {
                co_await RealSeconds(0.25);
                loadingBar.SetFillAmount(1);
                loadingText.SetText("100%");
                load->allowSceneActivation = true;
                // Activation needs at least a frame, so the loop goes round to the isDone test. If
                // the load is not done by then, this branch runs again and sets the same values.
                co_await NextFrame();
                continue;
            }
            loadingText.SetText("Waiting for data...");
        }
        co_await NextFrame();
    }
}

void LoadingScene::LoadScene(const std::string& scene)
{
    StartRoutine(PlainLoad(scene));
}

Routine LoadingScene::PlainLoad(std::string scene)
{
    App& app = GetApp();
    isLoading = true;
    auto load = app.Scenes().LoadAsync(scene);
    load->allowSceneActivation = false;
    // Real time, so a timeScale of 0 cannot stall the wait. This way of loading does not touch the
    // panel, text or bar.
    co_await RealSeconds(2.1);
    load->allowSceneActivation = true;
    app.Time().timeScale = 1;
    isLoading = false;
}

void LoadingScene::LoadSceneNetwork(const std::string& scene, bool activePanel)
{
    loadingScreen.SetShown(activePanel);
    StartRoutine(NetworkLoad(scene));
}

Routine LoadingScene::NetworkLoad(std::string scene)
{
    App& app = GetApp();
    isLoading = true;
    auto* nm = app.Service<Net::NetworkManager>();
    auto handler = [this, &app, nm, scene](const Net::SceneEvent& e) {
        // Completions of other clients and other scenes are ignored. nm is not null here, because
        // the handler is connected only when there is a manager.
        if (e.type != Net::SceneEvent::Type::LoadComplete || e.sceneName != scene ||
            e.clientId != nm->LocalClientId())
            return;
        app.Time().timeScale = 1;
        isLoading = false;
        app.Log().Info(fmt::format("Scene {} loaded for client {}", scene, e.clientId));
    };
    // Connected before the load is started, so a completion raised during that call is not missed.
    const auto id = nm ? nm->OnSceneEvent.Connect(handler) : 0;
    if (!nm || !nm->LoadSceneNetworked(scene)) {
        app.Log().Error("Failed to start scene loading!");
        co_return;
    }
    // The handler ends this wait by clearing isLoading.
    co_await WaitWhile{[this] { return isLoading; }};
    nm->OnSceneEvent.Disconnect(id);
    app.Log().Info("Scene loaded & ready!");
}

} // namespace Pellucor
