/*
 * Plays whole shots on a simulated table and checks how they come out: breaks, random shots, spin,
 * cuts and pocket entries. A scenario sets up a TableFixture, strikes a ball or gives it a
 * velocity, then steps the world until the balls rest. Measurements during a run are taken in the
 * callback that RunToRest calls after each step, because contact events have to be read step by
 * step. Random shots come from fixed seeds, so a failure can be repeated from the seed in its
 * message.
 */
#include "TableFixture.h"

#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Pellucor::Table {
namespace {

using namespace Testing;

float Degrees(float radians)
{
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// The sign tells on which side of `a` the vector `b` points; zero means they are parallel.
float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// True when each segment's ends lie on opposite sides of the other's line. For (0,0)–(2,0) and
// (1,−1)–(1,1) the four products are −2, 2, 2 and −2, so they cross. Segments that only touch give
// a zero and do not count.
bool SegmentsCross(Vec2 p, Vec2 q, Vec2 a, Vec2 b)
{
    const float d1 = Cross(q - p, a - p);
    const float d2 = Cross(q - p, b - p);
    const float d3 = Cross(b - a, p - a);
    const float d4 = Cross(b - a, q - a);
    return d1 * d2 < 0.0f && d3 * d4 < 0.0f;
}

// No ball overlaps another beyond rounding, and each is in a pocket or on the bed: in sight of the table's
// centre without a wall between, and no closer to any wall than its radius.
void ExpectSound(const TableFixture& t, const char* when)
{
    // Built once, as this runs after every step of a shot. The walls come from the default spec,
    // so the fixture passed in must use that spec too.
    static const std::vector<Physics::WallDef> walls = MakeWalls(TableSpec{});
    std::vector<BodyId> all(t.balls.begin(), t.balls.end());
    all.push_back(t.cue);
    const float r = t.numbers.ball.radius;
    const float contact = t.numbers.ball.contactSkin * 2.0f * r;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Potted balls are disabled and no longer have to be on the bed.
        if (!t.world.IsEnabled(all[i]))
            continue;
        const Vec3 p = t.world.Position(all[i]);
        const Vec2 plane{p.x, p.z};
        bool inPocket = false;
        for (const Pocket& pocket : t.layout.pockets)
            inPocket |=
                glm::distance(plane, Vec2{pocket.centre.x, pocket.centre.z}) < t.numbers.corner.linerRadius;
        bool onBed = true;
        for (const Physics::WallDef& wall : walls) {
            const Vec2 edge = wall.b - wall.a;
            // Nearest point of the wall to the ball: the projection onto the wall's line, clamped
            // to its ends. The wall must have some length, or this divides by zero.
            const float along = glm::clamp(glm::dot(plane - wall.a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
            // The centre of the table is the origin, so a wall crossing the line from there to the
            // ball means the ball got outside. The 2 mm lets a ball press slightly into a cushion
            // during a hit.
            onBed &= !SegmentsCross({0.0f, 0.0f}, plane, wall.a, wall.b) &&
                     glm::distance(plane, wall.a + edge * along) > r - 2e-3f;
        }
        // A failed ASSERT leaves only this function; the caller's simulation carries on.
        ASSERT_TRUE(onBed || inPocket) << when << ": ball " << i << " at " << p.x << ", " << p.z;
        // A ball dropping into a pocket may be below the bed, but not below the pocket's depth.
        ASSERT_GT(p.y, -t.numbers.corner.depth) << when;
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (t.world.IsEnabled(all[j]))
                ASSERT_GT(glm::distance(p, t.world.Position(all[j])), contact - 2e-3f)
                    << when << ": balls " << i << " and " << j << " overlap";
    }
}

TEST(TablePlay, AFullPowerBreakOpensTheRackSometimesPotsAndRests)
{
    int breaksThatPot = 0;
    int potted = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random rng(seed);
        TableFixture t;
        // The cue ball starts up to 0.4 m to either side of the head spot, so the seeds meet the
        // apex at different angles.
        const float rest = t.Break(rng.Range(-0.4f, 0.4f));
        EXPECT_LT(rest, 10.0f) << "seed " << seed;
        int spread = 0;
        for (int i = 0; i < kRackSize; ++i)
            spread += glm::distance(t.world.Position(t.balls[static_cast<std::size_t>(i)]),
                                    t.layout.rackSpots[static_cast<std::size_t>(i)]) > 0.5f;
        EXPECT_GE(spread, 8) << "seed " << seed << ": the rack opened";
        ExpectSound(t, "after the break");
        breaksThatPot += t.potted.empty() ? 0 : 1;
        potted += static_cast<int>(t.potted.size());
    }
    EXPECT_GE(breaksThatPot, 5) << "a break pots sometimes";
    // Fewer than six balls a break on average; a potted cue ball counts as well.
    EXPECT_LT(potted, 20 * 6) << "but does not clear the table";
}

TEST(TablePlay, ShotsNeverOverlapLeaveTheTableOrGainEnergy)
{
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Random rng(seed * 7919);
        TableFixture t;
        t.Break(rng.Range(-0.4f, 0.4f));
        // Shots follow each other on the same table, and the series ends early once the cue ball
        // is potted, as there is nothing left to strike.
        for (int shot = 0; shot < 4 && t.world.IsEnabled(t.cue); ++shot) {
            const float angle = rng.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            t.Strike({std::cos(angle), std::sin(angle)}, rng.Range(0.2f, 1.0f), rng.Range(-1.0f, 1.0f),
                     rng.Range(-1.0f, 1.0f));
            t.world.Step(kStep);
            // Read after the strike, because the strike itself adds energy and must not count as a
            // gain.
            double energy = t.world.MechanicalEnergy();
            const float rest = t.RunToRest(20.0f, [&] {
                ExpectSound(t, "during a shot");
                const double now = t.world.MechanicalEnergy();
                // Compared with the step before and not with the start, so a gain shows even after
                // friction has taken much more away. The relative and absolute margins cover
                // rounding, the second one when the energy is near zero.
                EXPECT_LE(now, energy * (1.0 + 1e-5) + 1e-6) << "seed " << seed << " shot " << shot;
                energy = now;
            });
            EXPECT_LT(rest, 10.0f) << "seed " << seed << " shot " << shot;
        }
    }
}

// Where the cue ball ends, measured along the shot from the point where it met the object ball (which is
// then taken off so that only the cue ball's own motion counts).
float RunAfterContact(float top, float power)
{
    TableFixture t;
    // Straight behind the object ball on the x axis, so the hit is full and only x matters
    // afterwards.
    t.cue = t.AddBall(BallKind::Cue, {-1.5f, t.layout.restHeight, 0.0f}, 15);
    t.balls[0] = t.AddBall(BallKind::Object, {0.0f, t.layout.restHeight, 0.0f}, 0);
    t.Strike({1.0f, 0.0f}, power, 0.0f, top);
    std::optional<float> contactX;
    t.RunToRest(20.0f, [&] {
        for (const Physics::ContactEvent& e : t.world.ContactEvents())
            if (!contactX && e.phase == Physics::ContactPhase::Enter &&
                e.other.kind == Physics::ColliderKind::Body) {
                // Only the first contact sets this. The object ball is taken off in the same step,
                // so it cannot be hit again.
                contactX = t.world.Position(t.cue).x;
                t.world.SetEnabled(t.balls[0], false);
            }
    });
    // Zero if the balls never met, which fails both the draw and the follow limits.
    return contactX ? t.world.Position(t.cue).x - *contactX : 0.0f;
}

TEST(TablePlay, DrawFollowAndStunDoWhatTheySay)
{
    // Metres, so full draw must come back more than 0.66 m and full follow must run on more than
    // 0.88 m.
    const float diameter = 0.22f;
    EXPECT_LT(RunAfterContact(-1.0f, 0.3f), -3.0f * diameter) << "full draw comes back";
    EXPECT_LT(RunAfterContact(-1.0f, 0.3f), RunAfterContact(-1.0f, 0.15f))
        << "harder draw comes back farther";
    EXPECT_GT(RunAfterContact(1.0f, 0.3f), 4.0f * diameter) << "full follow runs on";
    // No distance is fixed for a centre hit, only that it ends between draw and follow.
    const float centre = RunAfterContact(0.0f, 0.3f);
    EXPECT_GT(centre, RunAfterContact(-1.0f, 0.3f));
    EXPECT_LT(centre, RunAfterContact(1.0f, 0.3f));
}

TEST(TablePlay, SideSpinChangesTheRebound)
{
    // The cue ball meets the long cushion at 45°; the rebound angle from the cushion is read 0.3 s later.
    auto rebound = [](float side) {
        TableFixture t;
        t.cue = t.AddBall(BallKind::Cue, {-1.0f, t.layout.restHeight, 0.5f}, 15);
        // No other ball is on the table, so the first contact entered is the cushion on the +z
        // side.
        t.Strike({1.0f, 1.0f}, 0.4f, side, 0.0f);
        std::optional<float> hitTime;
        float time = 0.0f;
        Vec2 after{0.0f};
        t.RunToRest(10.0f, [&] {
            time += kStep;
            for (const Physics::ContactEvent& e : t.world.ContactEvents())
                if (!hitTime && e.phase == Physics::ContactPhase::Enter)
                    hitTime = time;
            // A zero `after` also means that nothing has been read yet, so the velocity is taken
            // once, about 15 steps after the hit.
            if (hitTime && after == Vec2{0.0f} && time >= *hitTime + 0.3f) {
                const Vec3 v = t.world.Velocity(t.cue);
                after = {v.x, v.z};
            }
        });
        // The rebound goes toward −z, so the sign is turned to give a positive angle: a velocity
        // of (1, −1) reads as 45.
        return Degrees(std::atan2(-after.y, after.x)); // from the cushion line, 45 without spin or friction
    };
    const float left = rebound(-1.0f);
    const float none = rebound(0.0f);
    const float right = rebound(1.0f);
    EXPECT_GT(std::fabs(left - none), 5.0f);
    EXPECT_GT(std::fabs(right - none), 5.0f);
    // The product is negative only when the two changes have opposite signs.
    EXPECT_LT((left - none) * (right - none), 0.0f) << "opposite spins bend opposite ways";
}

TEST(TablePlay, ACentreBallCutRunsAlongTheDrawnLine)
{
    const AimError plain = WorstAimError(false);
    // Needed beside the angle limit: a ball that never runs its metre adds no angle, so the worst
    // value alone would still pass.
    EXPECT_TRUE(plain.allRan) << "every object ball ran a metre";
    EXPECT_LT(plain.worstDegrees, 0.05f);
    // The same cuts with the match's spin transfer and push, which turn the object ball off the
    // line, hence the wider limit.
    const AimError pushed = WorstAimError(true);
    EXPECT_TRUE(pushed.allRan);
    EXPECT_LT(pushed.worstDegrees, 1.5f);
}

// Sends a lone object ball from `start` toward a pocket's centre, `offset` m to the side of that line.
bool Drops(int pocket, Vec3 start, float offset, float speed)
{
    TableFixture t;
    const Vec3 target = t.layout.pockets[static_cast<std::size_t>(pocket)].centre;
    const Vec3 direction = glm::normalize(Vec3{target.x - start.x, 0.0f, target.z - start.z});
    // Moves the start sideways but keeps the direction, so the path runs parallel to the centre
    // line. For a shot along +x, a positive offset moves it toward +z.
    start += Vec3{-direction.z, 0.0f, direction.x} * offset;
    // The lone ball takes the cue slot because AllAsleep reads that handle without checking that
    // it is valid, while unused object slots are skipped. Its key is 0, which Potted looks for
    // below.
    t.cue = t.AddBall(BallKind::Object, start, 0);
    t.world.SetVelocity(t.cue, direction * speed);
    t.RunToRest(20.0f);
    return t.Potted(0);
}

TEST(TablePlay, PocketsTakeGoodShotsAndTheirJawsRejectBadOnes)
{
    // Pocket 3 is the +x, +z corner and pocket 4 the side pocket on the +z rail.
    const Vec3 corner{2.0f, 0.11f, 0.5f};
    const Vec3 side{-0.5f, 0.11f, 0.8f};
    for (float speed : {2.0f, 5.0f, 12.0f}) {
        EXPECT_TRUE(Drops(3, corner, 0.0f, speed)) << "straight into the corner at " << speed;
        EXPECT_TRUE(Drops(3, corner, 0.1f, speed)) << "inside the corner's jaw at " << speed;
        EXPECT_TRUE(Drops(4, side, 0.0f, speed)) << "straight into the side at " << speed;
        // Only 3 cm farther out than the line that drops, at the same speeds.
        EXPECT_FALSE(Drops(3, corner, 0.13f, speed)) << "onto the corner's jaw at " << speed;
    }
    EXPECT_TRUE(Drops(4, side, 0.08f, 2.0f)) << "off-centre into the side, softly";
    EXPECT_FALSE(Drops(4, side, 0.08f, 8.0f)) << "the same line struck too hard rattles out";
}

TEST(TablePlay, ASeededBreakEndsTheSameInEveryBuild)
{
    TableFixture t;
    // The offset is a constant and nothing random is drawn, so the result rests on the table, the
    // solver and the fixture's own strike and break push.
    t.Break(0.1f);
    // Recorded from the solver as it stands; a change to the solver or the table that changes play changes
    // it, and must do so on purpose.
    constexpr std::uint64_t kExpected = 15705365323901519006ull;
    // Compared exactly, with none of the slack of the range checks above, so even a small
    // difference in the hashed state fails.
    EXPECT_EQ(t.world.StateHash(), kExpected);
}

} // namespace
} // namespace Pellucor::Table
