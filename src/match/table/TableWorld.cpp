/*
 * Turns a TableSpec into physics definitions and fills a world with the fixed parts of the table.
 * BuildTable adds no balls and doesn't set the contact skin: the world it is given must already
 * have been made, with the skin coming from MakeWorldDef, and balls are described one by one by
 * MakeBallDef.
 */
#include "match/table/TableWorld.h"

namespace Pellucor::Table {

Physics::WorldDef MakeWorldDef(const TableSpec& numbers)
{
    Physics::WorldDef def;
    // The rack is spaced by the same share, so a world with another value would disagree with the
    // racked distances.
    def.contactSkin = numbers.ball.contactSkin;
    return def;
}

Physics::BodyDef MakeBallDef(const TableSpec& numbers, BallKind kind, Vec3 position, std::int64_t userKey)
{
    Physics::BodyDef def;
    def.position = position;
    def.radius = numbers.ball.radius;
    def.mass = numbers.ball.mass;
    def.linearDamping = numbers.ball.linearDamping;
    def.angularDamping = numbers.ball.angularDamping;
    def.restitution = numbers.ball.restitution;
    def.maxAngularSpeed = numbers.ball.maxAngularSpeed;
    def.sleepSpeed = numbers.ball.sleepSpeed;
    def.sleepTime = numbers.ball.sleepTime;
    def.cloth = kind == BallKind::Cue ? Physics::ClothModel::TwoWay : Physics::ClothModel::SpinFollowsMotion;
    def.userKey = userKey;
    // A ball put down at rest sleeps until something touches it.
    def.awake = false;
    return def;
}

BuiltTable BuildTable(Physics::World& world, const TableSpec& numbers)
{
    BuiltTable built;
    world.SetBed(MakeBed(numbers));
    built.walls = world.CreateWalls(MakeWalls(numbers));
    const auto sensors = MakePocketSensors(numbers);
    // Sensor ids are stored by pocket index, matching the index encoded in each sensor's user key.
    for (int i = 0; i < kPocketCount; ++i)
        built.pocketSensors[static_cast<std::size_t>(i)] =
            world.CreateSensor(sensors[static_cast<std::size_t>(i)]);
    return built;
}

} // namespace Pellucor::Table
