/*
 * Captures log output in memory and compares it with what the two logging helpers were given.
 * Settings such as the enabled flag, font size and allowed sources are reached through the App,
 * and each test creates its own.
 */
#include "foundation/logging/CustomDebug.h"
#include "foundation/logging/GameLogger.h"

#include <gtest/gtest.h>

using namespace Pellucor;

namespace Pellucor::Game {
// Its qualified name, with dots for the colons, becomes the tag in front of the line.
struct Tagged
{};
} // namespace Pellucor::Game

TEST(GameLogger, WritesTheMessageAsGivenAndNothingWhenDisabled)
{
    App app;
    app.Log().SetCapture(true);
    GameLogger::Log(app, "plain");
    GameLogger::LogWarning(app, "careful");
    ASSERT_EQ(app.Log().Captured().size(), 2u);
    EXPECT_EQ(app.Log().Captured()[0].text, "plain");
    EXPECT_EQ(app.Log().Captured()[1].level, LogLevel::Warning);

    GameLogger::SetEnabled(app, false);
    bool produced = false;
    // Passing a callable puts off building the text, so a disabled logger never pays for it.
    GameLogger::Log(app, [&] {
        produced = true;
        return std::string("never");
    });
    GameLogger::LogError(app, "never either");
    EXPECT_FALSE(produced) << "a producer runs only while logging is on";
    EXPECT_EQ(app.Log().Captured().size(), 2u);
}

TEST(CustomDebug, StylesBySizeAndWritesTaggedLinesOnlyForAllowedSources)
{
    App app;
    app.Log().SetCapture(true);
    CustomDebug::Log(app, "twelve");
    CustomDebug::Of(app).FontSize = 14;
    CustomDebug::LogBold(app, "big");
    // At the default size there is no size tag, only the added line break.
    EXPECT_EQ(app.Log().Captured()[0].text, "twelve\n");
    EXPECT_EQ(app.Log().Captured()[1].text, "<size=14><b>big</b></size>\n");

    Game::Tagged source;
    // Back to the default, or the coloured line below would carry a size tag as well.
    CustomDebug::Of(app).FontSize = CustomDebug::DEFAULT_SIZE;
    app.Log().ClearCaptured();
    CustomDebug::Log(app, source, "hidden");
    EXPECT_TRUE(app.Log().Captured().empty());
    CustomDebug::Add(app, source);
    // Added twice on purpose: the line must still appear once, and a single Remove must silence
    // the source.
    CustomDebug::Add(app, source);
    CustomDebug::LogColor(app, source, "shown", "red");
    ASSERT_EQ(app.Log().Captured().size(), 1u);
    EXPECT_EQ(app.Log().Captured()[0].text, "[Pellucor.Game.Tagged]: <color=red>shown</color>\n");
    CustomDebug::Remove(app, source);
    CustomDebug::Log(app, source, "hidden again");
    EXPECT_EQ(app.Log().Captured().size(), 1u) << "one removal undoes any number of additions";

    CustomDebug::Of(app).IsEnabled = false;
    CustomDebug::LogError(app, "off");
    EXPECT_EQ(app.Log().Captured().size(), 1u);
}
