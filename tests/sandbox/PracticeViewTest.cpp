#include "../view/ViewHarness.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "sandbox/PrototypeControls.h"
#include "sandbox/PrototypeTables.h"
#include "sandbox/SandboxTable.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace Pellucor::Testing {
namespace {

struct Case
{
    const char* scene;
    void (*build)(Scene&);
    const char* controls[2];
};

void Sandbox(Scene& scene)
{
    Pellucor::Sandbox::AddSandbox(scene);
}

/// Each practice scene in a real window at the canvas size and at 4:3: its controls are there, no text is
/// cut, and not one QML warning comes. Screenshots land beside the test.
TEST(PracticeView, EachSceneShowsItsTableAndControlsWithoutAWarning)
{
    const Case cases[] = {
        {"Sandbox", Sandbox, {"powerBar", "ballInHandButton"}},
        {"PrototypeGuides", Pellucor::Sandbox::AddPrototypeGuides, {"powerSlider", "strikeButton"}},
        {"PrototypeTorque", Pellucor::Sandbox::AddPrototypeTorque, {"torqueBar", "spinButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TakeWarnings();
        {
            App app;
            app.AddService(std::make_unique<UiRoot>(app));
            app.Scenes().Register(c.scene, c.build);
            app.Scenes().Load(c.scene);
            for (int i = 0; i < 30; ++i)
                app.Tick(1.0 / 60);
            WindowStage view;
            view.Mount("PracticeStage.qml", app);
            ASSERT_TRUE(view.stage);
            view.stage->setProperty("scene", QString::fromUtf8(c.scene));
            ASSERT_TRUE(PumpUntil([&] { return FindItem(view.Window(), c.controls[0]) != nullptr; }));
            for (const char* name : c.controls)
                EXPECT_NE(FindItem(view.Window(), name), nullptr) << name;
            // Long enough for the table's camera to settle over the table.
            for (int i = 0; i < 25; ++i) {
                app.Tick(1.0 / 60);
                PumpUntil([] { return false; }, 1);
            }
            for (QSize size : {QSize{1280, 720}, QSize{960, 720}}) {
                for (int i = 0; i < 5; ++i) {
                    app.Tick(1.0 / 60);
                    PumpUntil([] { return false; }, 1);
                }
                const QImage image = Render(view.Window(), size);
                EXPECT_FALSE(image.isNull());
                image.save(ScreenshotDir() + "/" + c.scene +
                           QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height()));
                const QStringList clipped = ClippedTexts(view.Window());
                EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
            }
            view.stage.reset();
        }
        ExpectNoWarnings();
    }
}

} // namespace
} // namespace Pellucor::Testing
