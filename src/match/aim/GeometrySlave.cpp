/*
 * Translates the physics table into the plane shapes that aiming uses: cushion lines, ball
 * circles, the cue ball's point and a ray cast. Start reads the ball radius and pocket centres,
 * then builds the cushion lines, which are kept from then on. Ball positions are read from the
 * physics world at each call, so circles and the cue ball's point follow the balls.
 */
#include "match/aim/GeometrySlave.h"

#include "engine/runtime/App.h"
#include "match/balls/MatchPhysics.h"

namespace Pellucor::Game {

GeometrySlave* GeometrySlave::Instance(App& app)
{
    return app.Singletons().Get<GeometrySlave>();
}

void GeometrySlave::Awake()
{
    GetApp().Singletons().Set(this);
}

void GeometrySlave::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

MatchPhysics* GeometrySlave::Physics() const
{
    return MatchPhysics::Instance(GetApp());
}

void GeometrySlave::Start()
{
    if (auto* physics = Physics()) {
        // The radius has to be set before the lines are built, because they are pushed out by it
        // and are not rebuilt once present.
        m_ballRadius = physics->World().Radius(physics->Body(kCueBallIndex)) * 0.995f;
        pockets.clear();
        for (const auto& pocket : physics->Layout().pockets)
            pockets.push_back(pocket.centre);
    }
    if (m_railLineSegments.empty())
        CalculateLineSegments();
}

const std::vector<LineSegment2D>& GeometrySlave::GetRailLineSegments2D()
{
    // If physics was absent earlier the list is still empty, so the next request tries again.
    if (m_railLineSegments.empty())
        CalculateLineSegments();
    return m_railLineSegments;
}

void GeometrySlave::CalculateLineSegments()
{
    const auto* physics = Physics();
    if (!physics)
        return;
    // The table lists its cushion pieces in the order of these lines, each with the face it turns to the bed.
    static constexpr CushionFace kFaces[6] = {CushionFace::NegativeZ, CushionFace::PositiveZ,
                                              CushionFace::PositiveZ, CushionFace::NegativeZ,
                                              CushionFace::PositiveX, CushionFace::NegativeX};
    const auto& cushions = physics->Layout().cushions;
    // Lines are appended without clearing, so callers first check that the list is empty. kFaces
    // is indexed by cushion, so the layout must hold no more than six, in matching order.
    for (std::size_t i = 0; i < cushions.size(); ++i)
        m_railLineSegments.push_back(
            CushionLine(cushions[i].centre, cushions[i].size, kFaces[i], m_ballRadius));
}

std::vector<Circle> GeometrySlave::GetDangerousCircles() const
{
    std::vector<Circle> circles;
    const auto* physics = Physics();
    if (!physics)
        return circles;
    for (int index : physics->remainingBallsInPlay)
        circles.push_back(
            {BallName(index), To2D(physics->World().Position(physics->Body(index))), 2.0f * m_ballRadius});
    return circles;
}

Vec2 GeometrySlave::CueBallPoint() const
{
    const auto* physics = Physics();
    // The zero returned without physics is also a valid point in the plane, so a caller that must
    // tell them apart has to check physics itself, as Aimer::Refresh does.
    return physics ? To2D(physics->World().Position(physics->Body(kCueBallIndex))) : Vec2{0.0f};
}

std::vector<Circle> GeometrySlave::SortCirlcesByDistanceWithCueBall(const std::vector<Circle>& circles) const
{
    return SortCirlcesByDistanceWithPoint(circles, CueBallPoint());
}

Vec2 GeometrySlave::GetRaycastHit2D(Vec2 aimDirection) const
{
    const Vec2 d = Normalized2D(aimDirection);
    const glm::vec3 direction{d.x, 0.0f, d.y};
    const auto* physics = Physics();
    if (!physics)
        return {0.0f, 0.0f};
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    const glm::vec3 origin = physics->World().Position(cue);
    Physics::RayCastInput input;
    input.origin = origin;
    input.direction = direction;
    input.maxDistance = 100.0f;
    // The ray starts at the cue ball's own centre, so that body has to be left out.
    input.ignore = cue;
    if (const auto hit = physics->World().RayCast(input))
        return To2D(hit->point - direction * m_ballRadius);
    return To2D(origin + direction * 100.0f);
}

} // namespace Pellucor::Game
