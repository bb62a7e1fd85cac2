/*
 * Checks the geometry that MakeLayout derives from a default TableSpec, then that the walls
 * BuildTable puts into a world enclose the bed. The layout cases only compare numbers, with
 * expected positions worked out from the same spec; the last case builds a physics world and casts
 * rays in it. The table is centred on the origin, with its length along x and its width along z.
 */
#include "match/table/TableLayout.h"
#include "match/table/TableWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Pellucor::Table {
namespace {

TEST(TableLayout, PocketsAreNumberedRoundTheTable)
{
    const TableSpec numbers;
    const TableLayout layout = MakeLayout(numbers);
    const float x = numbers.length / 2;
    const float z = numbers.width / 2;
    // Starts at the −x, −z corner, runs along the −z rail, then comes back along the +z rail. The
    // y of these plane vectors holds the world's z.
    const Vec2 expected[kPocketCount] = {{-x, -z}, {0, -z}, {x, -z}, {x, z}, {0, z}, {-x, z}};
    for (int i = 0; i < kPocketCount; ++i) {
        const Pocket& pocket = layout.pockets[static_cast<std::size_t>(i)];
        EXPECT_NEAR(pocket.centre.x, expected[i].x, 0.01f) << i;
        // A side pocket sits farther out than the bed's edge. The copied sign pushes it away from
        // the centre, so pocket 1 is expected at −width/2 − setBack and pocket 4 at width/2 +
        // setBack.
        EXPECT_NEAR(pocket.centre.z,
                    expected[i].y + (pocket.side ? std::copysign(numbers.side.setBack, expected[i].y) : 0.0f),
                    0.01f)
            << i;
        EXPECT_EQ(pocket.side, i == 1 || i == 4);
        EXPECT_NEAR(glm::distance(pocket.jawA, pocket.jawB),
                    pocket.side ? numbers.side.mouth : numbers.corner.mouth, 1e-4f);
        EXPECT_EQ(Keys::PocketOf(Keys::Pocket(i)), i);
    }
    EXPECT_FALSE(Keys::PocketOf(Keys::kCushion));
    // 6 is one past the last pocket, so its key must not map back to an index.
    EXPECT_FALSE(Keys::PocketOf(Keys::Pocket(6)));
}

// The aim line pushes each cushion box's listed face out by a ball radius; those lines must lie on the bed
// side of every nose, one radius in, between the jaws.
TEST(TableLayout, CushionBoxesGiveTheAimLinesOneRadiusInsideTheNoses)
{
    const TableSpec numbers;
    const TableLayout layout = MakeLayout(numbers);
    const float r = numbers.ball.radius;
    struct Line
    {
        Vec2 a, b;
    };
    Line lines[6];
    for (int i = 0; i < 6; ++i) {
        const Vec3 p = layout.cushions[static_cast<std::size_t>(i)].centre;
        const Vec3 s = layout.cushions[static_cast<std::size_t>(i)].size;
        if (i < 4) {
            // Cushions 0 and 3 are on the +z rail, so the face toward the bed is their low-z one
            // and the radius is subtracted. For 1 and 2, on the −z rail, both signs turn round.
            const float z = (i == 0 || i == 3) ? p.z - s.z / 2 - r : p.z + s.z / 2 + r;
            lines[i] = {{p.x - s.x / 2, z}, {p.x + s.x / 2, z}};
        } else {
            // Cushion 4 closes the −x end and 5 the +x end, so their faces toward the bed are
            // opposite ones too.
            const float x = i == 4 ? p.x + s.x / 2 + r : p.x - s.x / 2 - r;
            lines[i] = {{x, p.z - s.z / 2}, {x, p.z + s.z / 2}};
        }
    }
    // Where a ball's centre is when the ball just touches the nose.
    const float hx = numbers.length / 2 - r;
    const float hz = numbers.width / 2 - r;
    EXPECT_NEAR(lines[0].a.y, hz, 1e-5f);
    EXPECT_NEAR(lines[1].a.y, -hz, 1e-5f);
    EXPECT_NEAR(lines[2].a.y, -hz, 1e-5f);
    EXPECT_NEAR(lines[3].a.y, hz, 1e-5f);
    EXPECT_NEAR(lines[4].a.x, -hx, 1e-5f);
    EXPECT_NEAR(lines[5].a.x, hx, 1e-5f);
    // Cushions 0 and 3 share a rail and are parted by its side pocket, so one ends before x = 0
    // and the other starts after it.
    EXPECT_LT(lines[0].b.x, 0.0f);
    EXPECT_GT(lines[3].a.x, 0.0f);
    // Each line spans its nose exactly: from a corner jaw to a side jaw, or between two corner jaws.
    EXPECT_NEAR(lines[0].b.x, -numbers.side.mouth / 2, 1e-5f);
    // A corner's mouth is measured on the diagonal between its jaws, so it takes mouth / √2 off
    // each of the two rails it joins. An end rail loses that at both ends.
    EXPECT_NEAR(lines[5].b.y - lines[5].a.y,
                numbers.width - 2 * numbers.corner.mouth / std::numbers::sqrt2_v<float>, 1e-4f);
}

TEST(TableLayout, RackSpotsTouchAndPutTheEightInTheMiddle)
{
    const TableSpec numbers;
    const TableLayout layout = MakeLayout(numbers);
    // Centre distance at which two balls count as touching: the diameter scaled by the contact
    // skin.
    const float contact = numbers.ball.contactSkin * 2 * numbers.ball.radius;
    EXPECT_EQ(layout.rackSpots[14], layout.footSpot) << "apex on the foot spot";
    const float back = layout.rackSpots[0].x;
    EXPECT_FLOAT_EQ(layout.rackSpots[8].x, back);
    EXPECT_NEAR(layout.rackSpots[0].z, -layout.rackSpots[8].z, 1e-6f);
    // Five balls in the back row make four gaps, so the corners lie two contact distances either
    // side of the middle.
    EXPECT_NEAR(layout.rackSpots[0].z, -2 * contact, 1e-5f) << "0 and 8 are the back corners";
    EXPECT_NEAR(layout.rackSpots[7].z, 0.0f, 1e-6f);
    // Rows of a tight triangle are contact × √3 / 2 apart. This spot is two rows behind the apex,
    // hence √3.
    EXPECT_NEAR(layout.rackSpots[7].x, layout.footSpot.x + contact * std::sqrt(3.0f), 1e-5f);
    int touching = 0;
    for (int i = 0; i < kRackSize; ++i)
        for (int j = i + 1; j < kRackSize; ++j) {
            const float d = glm::distance(layout.rackSpots[i], layout.rackSpots[j]);
            EXPECT_GT(d, contact - 1e-5f);
            touching += d < contact + 1e-5f ? 1 : 0;
        }
    // Pairs touch in three directions, and each direction gives 1 + 2 + 3 + 4 = 10 pairs in a
    // five-row triangle.
    EXPECT_EQ(touching, 30) << "a tight rack";
    EXPECT_TRUE(layout.floorArea.Contains(layout.rackSpots[0]));
}

TEST(TableLayout, PlacementAreasKeepTheBallOnTheBed)
{
    const TableSpec numbers;
    const TableLayout layout = MakeLayout(numbers);
    const Area& head = layout.headStringArea;
    const Area& floor = layout.floorArea;
    EXPECT_NEAR(head.centre.x + head.extents.x, layout.headStringX, 1e-5f);
    EXPECT_NEAR(head.centre.x - head.extents.x, floor.centre.x - floor.extents.x, 1e-5f);
    // Extents are half sizes. Taking a radius off each side means a centre inside the area keeps
    // the whole ball within the noses.
    EXPECT_NEAR(floor.extents.x, numbers.length / 2 - numbers.ball.radius, 1e-5f);
    EXPECT_NEAR(floor.extents.z, numbers.width / 2 - numbers.ball.radius, 1e-5f);
    // The head spot is at the area's edge, so one centimetre either way decides whether it is
    // inside.
    EXPECT_TRUE(head.Contains(layout.headSpot - Vec3{0.01f, 0, 0}));
    EXPECT_FALSE(head.Contains(layout.headSpot + Vec3{0.01f, 0, 0}));
    // Both x and z lie outside, so the result is the corner of the area.
    const Vec3 clamped = head.Clamp({3.0f, layout.restHeight, 9.0f});
    EXPECT_FLOAT_EQ(clamped.x, layout.headStringX);
    EXPECT_FLOAT_EQ(clamped.z, head.extents.z);
    EXPECT_GT(layout.trayEnd.x, numbers.length / 2 + numbers.cushion.depth)
        << "the tray lies beyond the rail";
    // Fifteen balls in a row have 14 gaps of one diameter. The last centre lands at the mirror
    // image of the first, so the row is centred on z = 0.
    EXPECT_NEAR(layout.trayEnd.z + 14 * 2 * numbers.ball.radius, -layout.trayEnd.z, 1e-5f)
        << "fifteen balls fit";
}

TEST(TableLayout, TheWallsCloseTheTable)
{
    // From anywhere on the bed, a ray at ball height meets a wall before it could leave the table.
    const TableSpec numbers;
    Physics::World world(MakeWorldDef(numbers));
    BuildTable(world, numbers);
    for (Vec3 origin :
         {Vec3{0, 0.11f, 0}, Vec3{3.3f, 0.11f, 1.5f}, Vec3{0.0f, 0.11f, 1.7f}, Vec3{-3.4f, 0.11f, -1.6f}})
        for (int k = 0; k < 720; ++k) {
            // Half-degree steps over a full turn, so an opening between walls shows up as a ray
            // without a hit.
            const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 360.0f;
            const auto hit = world.RayCast(
                {.origin = origin, .direction = {std::cos(a), 0, std::sin(a)}, .maxDistance = 20});
            ASSERT_TRUE(hit) << origin.x << "," << origin.z << " at " << k;
            // A ray may enter a pocket and stop at its liner, so the limits reach past the bed by
            // the liner's radius, plus the set-back at the sides, and 5 cm of slack.
            EXPECT_LT(std::fabs(hit->point.x), numbers.length / 2 + numbers.corner.linerRadius + 0.05f);
            EXPECT_LT(std::fabs(hit->point.z),
                      numbers.width / 2 + numbers.side.setBack + numbers.side.linerRadius + 0.05f);
        }
}

} // namespace
} // namespace Pellucor::Table
