/*
 * Derives the table's geometry from a TableSpec: the layout for placing things, and the walls, bed
 * and pocket sensors for physics. The origin is the middle of the bed, with x along the length and
 * z across; in plane vectors y stands for z. Shapes computes the pockets once per call, and the
 * layout, walls, bed and sensors all start from it, so jaws, holes and sensors agree. No state is
 * kept between calls, so a changed spec needs every result built again.
 */
#include "match/table/TableLayout.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Pellucor::Table {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Positive angles turn the first axis toward the second: a quarter turn takes (1, 0) to (0, 1).
// The liner's sweep relies on this sense matching that of Cross.
Vec2 Rotate(Vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Where a ray from `start` along unit `direction` first reaches the circle, if it does.
std::optional<Vec2> ReachCircle(Vec2 start, Vec2 direction, Vec2 centre, float radius)
{
    // Solves t² + 2bt + c = 0 for the distance t along the ray, which holds only because the
    // direction has length 1. A start on or inside the circle (c <= 0), a miss (disc < 0) and a
    // circle behind the start (b > 0) give no point. The smaller root is the nearer crossing.
    const Vec2 offset = start - centre;
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f)
        return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0.0f || b > 0.0f)
        return std::nullopt;
    return start + direction * (-b - std::sqrt(disc));
}

// One pocket's shape: its hole centre, its jaw tips and the direction each facing leaves its tip.
struct PocketShape
{
    Pocket pocket;
    Vec2 facingA{0.0f};
    Vec2 facingB{0.0f};
    // Points into the TableSpec given to Shapes, so that spec must outlive the shape.
    const PocketSpec* numbers = nullptr;
};

std::array<PocketShape, kPocketCount> Shapes(const TableSpec& numbers)
{
    const float halfLength = numbers.length * 0.5f;
    const float halfWidth = numbers.width * 0.5f;
    std::array<PocketShape, kPocketCount> shapes{};
    // (x sign, z sign, side pocket) in pocket-index order.
    const int places[kPocketCount][3] = {{-1, -1, 0}, {0, -1, 1}, {1, -1, 0},
                                         {1, 1, 0},   {0, 1, 1},  {-1, 1, 0}};
    // The position in `places` is the pocket index that sensor keys and the layout use, so
    // reordering the rows renumbers the pockets.
    for (int i = 0; i < kPocketCount; ++i) {
        const float sx = static_cast<float>(places[i][0]);
        const float sz = static_cast<float>(places[i][1]);
        const bool side = places[i][2] != 0;
        const PocketSpec& p = side ? numbers.side : numbers.corner;
        PocketShape& shape = shapes[static_cast<std::size_t>(i)];
        shape.numbers = &p;
        shape.pocket.side = side;
        // The facing turns out of the bed by (180° − facing angle) from the direction the nose ran in.
        const float turn = (180.0f - p.facingAngle) * kDegrees;
        Vec2 centre;
        // With the default side angle of 104°, turn is 76°, and each facing leans toward the other
        // as it leaves the bed. The default hole centre lies at z = ±(1.75 + 0.12) = ±1.87.
        if (side) {
            centre = {0.0f, sz * (halfWidth + p.setBack)};
            shape.pocket.jawA = {p.mouth * 0.5f, sz * halfWidth};
            shape.pocket.jawB = {-p.mouth * 0.5f, sz * halfWidth};
            shape.facingA = {-std::cos(turn), sz * std::sin(turn)};
            shape.facingB = {std::cos(turn), sz * std::sin(turn)};
        } else {
            // The jaw tips are the ends of a diagonal across the corner, so each lies mouth / √2
            // back along its cushion: a mouth of 0.46 gives 0.325. The set-back is split over both
            // axes in the same way.
            const float reach = p.mouth / std::numbers::sqrt2_v<float>;
            const float out = p.setBack / std::numbers::sqrt2_v<float>;
            centre = {sx * (halfLength + out), sz * (halfWidth + out)};
            shape.pocket.jawA = {sx * (halfLength - reach), sz * halfWidth}; // on the long cushion
            shape.pocket.jawB = {sx * halfLength, sz * (halfWidth - reach)}; // on the short cushion
            shape.facingA = {sx * std::cos(turn), sz * std::sin(turn)};
            shape.facingB = {sx * std::sin(turn), sz * std::cos(turn)};
        }
        shape.pocket.centre = Physics::FromPlane(centre, numbers.bedHeight);
    }
    return shapes;
}

Physics::WallDef Wall(Vec2 a, Vec2 b, float restitution, float friction, std::int64_t key)
{
    Physics::WallDef wall;
    wall.a = a;
    wall.b = b;
    wall.restitution = restitution;
    wall.friction = friction;
    wall.userKey = key;
    return wall;
}

} // namespace

std::optional<int> Keys::PocketOf(std::int64_t key)
{
    // Pocket keys count downward, so -103 gives 3. The cushion, bed and liner keys and any
    // positive key give a negative index, and -106 gives 6; both are refused.
    const std::int64_t index = kFirstPocket - key;
    if (index < 0 || index >= kPocketCount)
        return std::nullopt;
    return static_cast<int>(index);
}

// Height is ignored, and a point exactly on the edge counts as inside.
bool Area::Contains(Vec3 p) const
{
    return std::fabs(p.x - centre.x) <= extents.x && std::fabs(p.z - centre.z) <= extents.z;
}

// Keeps y as it came. The extents must not be negative, or the lower bound would exceed the upper
// one.
Vec3 Area::Clamp(Vec3 p) const
{
    return {glm::clamp(p.x, centre.x - extents.x, centre.x + extents.x), p.y,
            glm::clamp(p.z, centre.z - extents.z, centre.z + extents.z)};
}

TableLayout MakeLayout(const TableSpec& numbers)
{
    TableLayout layout;
    const float halfLength = numbers.length * 0.5f;
    const float halfWidth = numbers.width * 0.5f;
    const float r = numbers.ball.radius;
    const float rest = numbers.bedHeight + r;
    layout.ballRadius = r;
    layout.restHeight = rest;

    const auto shapes = Shapes(numbers);
    for (int i = 0; i < kPocketCount; ++i)
        layout.pockets[static_cast<std::size_t>(i)] = shapes[static_cast<std::size_t>(i)].pocket;

    // Long pieces run from a corner's jaw to a side pocket's jaw; short pieces between two corner jaws.
    const float cornerReach = numbers.corner.mouth / std::numbers::sqrt2_v<float>;
    // With the default numbers a long piece runs from x = 0.25 to 3.175, so it is 2.925 long with
    // its middle near 1.71.
    const float longStart = numbers.side.mouth * 0.5f;
    const float longEnd = halfLength - cornerReach;
    const float longLength = longEnd - longStart;
    const float longMiddle = 0.5f * (longStart + longEnd);
    const float depth = numbers.cushion.depth;
    const float height = numbers.cushion.noseHeight;
    const float boxY = numbers.bedHeight + height * 0.5f;
    // Half the depth is added so that the box's inner face, not its middle, lies on the cushion
    // line: 1.75 to 1.9 across z by default.
    const float zFace = halfWidth + depth * 0.5f;
    const float xFace = halfLength + depth * 0.5f;
    const Vec3 longSize{longLength, height, depth};
    const Vec3 shortSize{depth, height, numbers.width - 2.0f * cornerReach};
    layout.cushions = {
        CushionBox{{-longMiddle, boxY, zFace}, longSize}, CushionBox{{-longMiddle, boxY, -zFace}, longSize},
        CushionBox{{longMiddle, boxY, -zFace}, longSize}, CushionBox{{longMiddle, boxY, zFace}, longSize},
        CushionBox{{-xFace, boxY, 0.0f}, shortSize},      CushionBox{{xFace, boxY, 0.0f}, shortSize},
    };

    layout.centre = {0.0f, rest, 0.0f};
    layout.footSpot = {halfLength * numbers.rack.footSpotShare, rest, 0.0f};
    layout.headStringX = -halfLength * numbers.headStringShare;
    layout.headSpot = {layout.headStringX, rest, 0.0f};

    // Rows of 1 to 5 behind the apex; the spot of each ball index as (row, place in the row).
    const int rowOf[kRackSize] = {4, 4, 4, 4, 3, 3, 3, 2, 4, 3, 2, 2, 1, 1, 0};
    const int placeOf[kRackSize] = {0, 1, 2, 3, 0, 1, 2, 1, 4, 3, 0, 2, 0, 1, 0};
    // Uses the distance at which balls meet, slightly under two radii: 0.985 × 0.22 = 0.2167.
    // Spacing by the full diameter would leave small gaps in the rack.
    const float spacing = numbers.ball.contactSkin * 2.0f * r + numbers.rack.gap;
    // Neighbouring balls form equilateral triangles, so rows are √3/2 of the spacing apart.
    const float rowStep = spacing * std::sqrt(3.0f) * 0.5f;
    // Each row is centred on z = 0: ball 7 (row 2, place 1) lands on the axis, while ball 0 (row
    // 4, place 0) lies two spacings to the −z side.
    for (int i = 0; i < kRackSize; ++i) {
        const float row = static_cast<float>(rowOf[i]);
        const float place = static_cast<float>(placeOf[i]);
        layout.rackSpots[static_cast<std::size_t>(i)] = {layout.footSpot.x + row * rowStep, rest,
                                                         (place - row * 0.5f) * spacing};
    }

    // The area is for ball centres, so it stops one radius short of the cushions. By default it
    // spans x from -3.39 to the head string at -1.75, giving a centre of -2.57 and a half extent
    // of 0.82.
    const float left = -halfLength + r;
    layout.headStringArea.centre = {0.5f * (left + layout.headStringX), rest, 0.0f};
    layout.headStringArea.extents = {0.5f * (layout.headStringX - left), 0.0f, halfWidth - r};
    layout.floorArea.centre = {0.0f, rest, 0.0f};
    layout.floorArea.extents = {halfLength - r, 0.0f, halfWidth - r};

    const float trayX = halfLength + numbers.tray.beyondRail;
    // Fifteen places one diameter apart span 14 diameters, so starting at -14 radii centres the
    // full tray on z = 0.
    layout.trayEnd = {trayX, rest, -static_cast<float>(kRackSize - 1) * r};
    layout.trayStart = {trayX, rest, halfWidth + numbers.tray.startBeyondSide};
    return layout;
}

std::vector<Physics::WallDef> MakeWalls(const TableSpec& numbers)
{
    std::vector<Physics::WallDef> walls;
    const float halfLength = numbers.length * 0.5f;
    const float halfWidth = numbers.width * 0.5f;
    const float cornerReach = numbers.corner.mouth / std::numbers::sqrt2_v<float>;
    const float sideHalf = numbers.side.mouth * 0.5f;
    const float e = numbers.cushion.restitution;
    const float mu = numbers.cushion.friction;

    // Cushion noses, in the same order as the layout's cushion boxes.
    for (float sz : {1.0f, -1.0f})
        walls.push_back(Wall({-(halfLength - cornerReach), sz * halfWidth}, {-sideHalf, sz * halfWidth}, e,
                             mu, Keys::kCushion));
    // The signs run opposite to the first loop's because the box order goes round: +z, −z, then
    // −z, +z.
    for (float sz : {-1.0f, 1.0f})
        walls.push_back(Wall({sideHalf, sz * halfWidth}, {halfLength - cornerReach, sz * halfWidth}, e, mu,
                             Keys::kCushion));
    for (float sx : {-1.0f, 1.0f})
        walls.push_back(Wall({sx * halfLength, -(halfWidth - cornerReach)},
                             {sx * halfLength, halfWidth - cornerReach}, e, mu, Keys::kCushion));

    for (const PocketShape& shape : Shapes(numbers)) {
        const PocketSpec& p = *shape.numbers;
        const Vec2 hole = Physics::ToPlane(shape.pocket.centre);
        // If a facing doesn't reach the liner circle, its end falls back to the jaw tip and the
        // liner starts from there.
        const Vec2 endA =
            ReachCircle(shape.pocket.jawA, shape.facingA, hole, p.linerRadius).value_or(shape.pocket.jawA);
        const Vec2 endB =
            ReachCircle(shape.pocket.jawB, shape.facingB, hole, p.linerRadius).value_or(shape.pocket.jawB);
        walls.push_back(Wall(shape.pocket.jawA, endA, e, mu, Keys::kCushion));
        walls.push_back(Wall(shape.pocket.jawB, endB, e, mu, Keys::kCushion));

        // The liner closes the pocket behind the hole: an arc from one facing's end to the other's, the
        // way round that turns its back on the bed.
        const Vec2 toBed = -hole;
        const float start = std::atan2(endA.y - hole.y, endA.x - hole.x);
        // Signed angle of the shorter way round, between -π and π.
        float sweep = std::atan2(Cross(endA - hole, endB - hole), glm::dot(endA - hole, endB - hole));
        const Vec2 midway = Rotate(endA - hole, sweep * 0.5f);
        // The middle of the arc shows which side it is on. For the default +z side pocket the
        // short way is about -138° and bulges toward the bed, so it becomes about +222°, with the
        // same two ends.
        if (glm::dot(midway, toBed) > 0.0f)
            sweep = sweep > 0.0f ? sweep - 2.0f * std::numbers::pi_v<float>
                                 : sweep + 2.0f * std::numbers::pi_v<float>;
        // A count of zero or less gives one straight piece and avoids a division by zero.
        const int pieces = p.linerSegments > 0 ? p.linerSegments : 1;
        Vec2 previous = endA;
        for (int k = 1; k <= pieces; ++k) {
            const float angle = start + sweep * static_cast<float>(k) / static_cast<float>(pieces);
            // The last piece ends on endB itself, so rounding leaves no gap, even where endB is a
            // jaw tip off the circle.
            const Vec2 next =
                k == pieces ? endB : hole + Vec2{std::cos(angle), std::sin(angle)} * p.linerRadius;
            walls.push_back(Wall(previous, next, p.linerRestitution, 0.0f, Keys::kLiner));
            previous = next;
        }
    }
    return walls;
}

Physics::BedDef MakeBed(const TableSpec& numbers)
{
    Physics::BedDef bed;
    bed.height = numbers.bedHeight;
    bed.cloth.slidingFriction = numbers.cloth.slidingFriction;
    bed.cloth.rollingResistance = numbers.cloth.rollingResistance;
    bed.cloth.spinFriction = numbers.cloth.spinFriction;
    bed.userKey = Keys::kBed;
    // Holes are added in pocket-index order, with the same centres that the liners are built
    // around.
    for (const PocketShape& shape : Shapes(numbers)) {
        Physics::HoleDef hole;
        hole.centre = Physics::ToPlane(shape.pocket.centre);
        hole.radius = shape.numbers->holeRadius;
        hole.depth = shape.numbers->depth;
        hole.captureDepth = shape.numbers->captureDepth;
        hole.wallRestitution = shape.numbers->holeWallRestitution;
        bed.holes.push_back(hole);
    }
    return bed;
}

std::array<Physics::SensorDef, kPocketCount> MakePocketSensors(const TableSpec& numbers)
{
    std::array<Physics::SensorDef, kPocketCount> sensors{};
    const auto shapes = Shapes(numbers);
    for (int i = 0; i < kPocketCount; ++i) {
        const PocketSpec& p = *shapes[static_cast<std::size_t>(i)].numbers;
        // The top lies `captureDepth` under the bed, so a ball's sphere first reaches it in the step in
        // which the hole starts to hold the ball.
        const float top = numbers.bedHeight - p.captureDepth;
        // Reaches one ball radius below the hole's floor. With the default pocket the box spans y
        // from -0.51 to -0.03.
        const float bottom = numbers.bedHeight - p.depth - numbers.ball.radius;
        Physics::SensorDef& sensor = sensors[static_cast<std::size_t>(i)];
        sensor.shape = Physics::SensorShape::Box;
        sensor.centre = shapes[static_cast<std::size_t>(i)].pocket.centre;
        sensor.centre.y = 0.5f * (top + bottom);
        // A half side of 0.7 radii puts the square's corners at about 0.99 radii, just inside the
        // round hole.
        sensor.halfExtents = {p.holeRadius * 0.7f, 0.5f * (top - bottom), p.holeRadius * 0.7f};
        sensor.userKey = Keys::Pocket(i);
    }
    return sensors;
}

} // namespace Pellucor::Table
