// Opens the client window on an App that has only the sign-in scene, for trying the view by hand.
//   view_try             the sign-in scene
//   view_try --loading   with the loading screen filling over it, then waiting for data
//   view_try --first-frame   prints the time from start to the first frame shown, then ends
#include "engine/runtime/App.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiRoot.h"
#include "view/ClientWindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

using namespace Pellucor;

namespace {

/// A stand-in for the loading logic: fills the bar over three seconds, then waits.
struct LoadingDemo : Component
{
    UiPanel panel;
    UiLabel percent;
    UiPicture bar;
    UiPublication published[3];

    void Awake() override
    {
        auto& ui = *GetApp().Service<UiRoot>();
        published[0] = ui.Publish("loadingScreen", panel);
        published[1] = ui.Publish("loadingText", percent);
        published[2] = ui.Publish("loadingBar", bar);
        StartRoutine(Fill());
    }
    Routine Fill()
    {
        for (double shown = 0; shown < 1; shown += GetApp().Time().unscaledDeltaTime / 3.0) {
            bar.SetFillAmount(shown);
            percent.SetText("{}%", static_cast<int>(std::nearbyint(shown * 100)));
            co_await NextFrame();
        }
        bar.SetFillAmount(1);
        percent.SetText("Waiting for data...");
    }
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QGuiApplication qt(argc, argv);
    const bool loading = argc > 1 && std::strcmp(argv[1], "--loading") == 0;
    const bool firstFrame = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;

    AppOptions options;
    options.logWriter = LogSink::WriteToStderr;
    App app(std::move(options));
    app.targetFrameRate = 60;
    app.AddService(std::make_unique<UiRoot>(app));
    app.Scenes().Register("AuthMenu", [loading](Scene& scene) {
        if (loading)
            scene.AddObject("Loading").AddComponent<LoadingDemo>();
    });
    app.Scenes().Load("AuthMenu");

    ClientWindow window(app);
    if (firstFrame && window.Window())
        QObject::connect(window.Window(), &QQuickWindow::frameSwapped, &qt, [&, printed = false]() mutable {
            if (std::exchange(printed, true))
                return;
            std::printf("first frame after %.1f ms\n", static_cast<double>(sinceStart.nsecsElapsed()) / 1e6);
            app.Quit(0);
        });
    window.Show();
    return QGuiApplication::exec();
}
