// Figures of the physics solver, one "name value" line each:
//   break_step_us  mean time of one 0.02 s step over whole full-power breaks, from the strike to rest
//   aim_error_deg  worst angle between an object ball's run and the drawn line, centre-ball cuts 0–45°

#include "match/table/TableFixture.h"

#include "engine/runtime/Random.h"

#include <chrono>
#include <cstdio>

using namespace Pellucor;
using namespace Pellucor::Table;
using namespace Pellucor::Table::Testing;

namespace {

double BreakStepMicroseconds()
{
    double total = 0.0;
    long steps = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random rng(seed);
        TableFixture t;
        t.Rack();
        t.world.SetPosition(t.cue, t.layout.headSpot + Vec3{0.0f, 0.0f, rng.Range(-0.4f, 0.4f)});
        const Vec3 aim = t.layout.rackSpots[14] - t.world.Position(t.cue);
        t.Strike({aim.x, aim.z}, 1.0f);
        float time = 0.0f;
        while (time < 15.0f && !t.AllAsleep()) {
            const auto start = std::chrono::steady_clock::now();
            t.world.Step(kStep);
            total +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            ++steps;
            time += kStep;
            if (time <= 0.4f)
                t.BreakPush();
            for (const Physics::TriggerEvent& event : t.world.TriggerEvents())
                if (event.phase == Physics::TriggerPhase::Enter)
                    t.world.SetEnabled(event.body, false);
        }
    }
    return steps ? total / static_cast<double>(steps) : 0.0;
}

} // namespace

int main()
{
    std::printf("break_step_us %.3f\n", BreakStepMicroseconds());
    std::printf("aim_error_deg %.4f\n", WorstAimError(false).worstDegrees);
    return 0;
}
