#include "match/table/TableWorld.h"

namespace Pellucor::Table {

Physics::WorldDef MakeWorldDef(const TableSpec& spec)
{
    Physics::WorldDef def;
    def.contactSkin = spec.ball.contactSkin;
    return def;
}

Physics::BodyDef MakeBallDef(const TableSpec& spec, BallKind kind, Vec3 position, std::int64_t userKey)
{
    Physics::BodyDef def;
    def.position = position;
    def.radius = spec.ball.radius;
    def.mass = spec.ball.mass;
    def.linearDamping = spec.ball.linearDamping;
    def.angularDamping = spec.ball.angularDamping;
    def.restitution = spec.ball.restitution;
    def.maxAngularSpeed = spec.ball.maxAngularSpeed;
    def.sleepSpeed = spec.ball.sleepSpeed;
    def.sleepTime = spec.ball.sleepTime;
    def.cloth = kind == BallKind::Cue ? Physics::ClothModel::TwoWay : Physics::ClothModel::SpinFollowsMotion;
    def.userKey = userKey;
    // A ball put down at rest sleeps until something touches it.
    def.awake = false;
    return def;
}

BuiltTable BuildTable(Physics::World& world, const TableSpec& spec)
{
    BuiltTable built;
    world.SetBed(MakeBed(spec));
    built.walls = world.CreateWalls(MakeWalls(spec));
    const auto sensors = MakePocketSensors(spec);
    for (int i = 0; i < kPocketCount; ++i)
        built.pocketSensors[static_cast<std::size_t>(i)] =
            world.CreateSensor(sensors[static_cast<std::size_t>(i)]);
    return built;
}

} // namespace Pellucor::Table
