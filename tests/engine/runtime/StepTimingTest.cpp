#include "engine/runtime/App.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace Pellucor {
namespace {

struct Frames
{
    const char* what;
    std::vector<double> frames; ///< real seconds of each tick
    std::int64_t steps, late;
};

void PrintTo(const Frames& frames, std::ostream* out)
{
    *out << frames.what;
}

class StepTiming : public ::testing::TestWithParam<Frames>
{};

TEST_P(StepTiming, CountsTheStepsThatRanMoreThanOneStepAfterTheyWereDue)
{
    App app;
    for (double frame : GetParam().frames)
        app.Tick(frame);
    EXPECT_EQ(app.StepTiming().steps, GetParam().steps);
    EXPECT_EQ(app.StepTiming().late, GetParam().late);
}

// 0.02 s steps. In a 0.1 s frame the steps fell due 0.08, 0.06, 0.04, 0.02 and 0 s before it ended;
// a stall beyond the longest frame (1/3 s) is time the game lost, so every step of it is late.
INSTANTIATE_TEST_SUITE_P(Frames, StepTiming,
                         ::testing::Values(Frames{"steady 60 frames a second",
                                                  std::vector<double>(60, 1.0 / 60), 50, 0},
                                           Frames{"one frame a step", std::vector<double>(50, 0.02), 50, 0},
                                           Frames{"a frame of five steps", {0.1}, 5, 3},
                                           Frames{"a stall of a second", {1.0}, 16, 16},
                                           Frames{"a stall, then steady again", {0.1, 0.02, 0.02}, 7, 3}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(StepTimingScale, AStoppedClockRunsNoStepsAndSoNoneLate)
{
    App app;
    app.Time().timeScale = 0;
    for (int i = 0; i < 30; ++i)
        app.Tick(0.1);
    EXPECT_EQ(app.StepTiming().steps, 0);
    EXPECT_EQ(app.StepTiming().late, 0);
}

} // namespace
} // namespace Pellucor
