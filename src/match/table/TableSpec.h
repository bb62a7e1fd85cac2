#pragma once

// Every number of the pool table in one place: physics, the aim-line geometry and the 3D picture all read
// these. Metres, kilograms, seconds, degrees where named.
//
// The table is larger than life (a 7 m bed, 0.11 m balls of 10 kg) so that the game's constants suit it:
// 12 m/s at full power, 0.04 m clearance in hand, a 0.18 m pocket acceptance radius for the bot's
// rollouts, and a break push of 0.5 to 8 N·s that moves a 10 kg ball by at most 0.8 m/s.

namespace Pellucor::Table {

struct BallSpec
{
    float radius = 0.11f;
    float mass = 10.0f; ///< a real ball's density at this size; heavy enough that an impulse of spin push
                        ///< bends a cut by well under a degree
    float linearDamping = 0.1f;     ///< 1/s
    float angularDamping = 0.1f;    ///< 1/s; equal to the linear one, so that damping keeps a roll a roll
    float restitution = 0.95f;      ///< ball against ball
    float maxAngularSpeed = 150.0f; ///< rad/s: about twice the spin of a ball rolling at full power
    float sleepSpeed = 0.005f;      ///< m/s
    float sleepTime = 0.1f;         ///< s
    /// Balls meet at this share of two radii: the distance at which the aim line draws the ghost ball.
    float contactSkin = 0.985f;
};

struct ClothSpec
{
    float slidingFriction = 0.4f;
    float rollingResistance = 0.025f; ///< share of g; the match's own rolling-resistance constant
    float spinFriction = 0.12f;       ///< against spin about the vertical axis
};

struct CushionSpec
{
    float restitution = 0.85f;
    float friction = 0.15f;   ///< along the rubber: lets side spin change the rebound
    float depth = 0.15f;      ///< m from the nose back to the rail, for the cushion boxes and the picture
    float noseHeight = 0.14f; ///< m above the bed, for the picture (physics walls are infinitely tall)
};

struct PocketSpec
{
    float mouth = 0.46f;        ///< m between the two jaw tips
    float facingAngle = 142.0f; ///< degrees between the cushion nose and the jaw facing, inside the rubber
    float holeRadius = 0.2f;    ///< m; a ball whose centre is over the hole falls
    float setBack = 0.0f;       ///< m from the cushion lines' meeting point out to the hole centre
    float linerRadius = 0.26f;  ///< m from the hole centre to the liner behind it
    int linerSegments = 8;
    float depth = 0.4f;         ///< m below the bed to the floor of the hole
    float captureDepth = 0.03f; ///< m a ball must sink before the hole keeps it
    float holeWallRestitution = 0.2f;
    float linerRestitution = 0.3f;
};

struct RackSpec
{
    float footSpotShare = 0.5f; ///< the apex sits this share of the half length beyond the centre
    float gap = 0.0f;           ///< m added between neighbours; 0 racks them exactly touching
};

struct TraySpec
{
    float beyondRail = 0.75f;     ///< m from the foot cushion's nose out to the tray's line
    float startBeyondSide = 0.3f; ///< m beyond the long cushion where a potted ball first shows
};

struct TableSpec
{
    float length = 7.0f; ///< m between the short cushions' noses (along x)
    float width = 3.5f;  ///< m between the long cushions' noses (along z)
    float bedHeight = 0.0f;
    float headStringShare = 0.5f; ///< the head string sits this share of the half length behind the centre
    BallSpec ball;
    ClothSpec cloth;
    CushionSpec cushion;
    PocketSpec corner;
    PocketSpec side{.mouth = 0.5f, .facingAngle = 104.0f, .setBack = 0.12f};
    RackSpec rack;
    TraySpec tray;
};

} // namespace Pellucor::Table
