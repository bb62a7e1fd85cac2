#pragma once

#include "engine/runtime/Component.h"
#include "match/aim/Geometry2D.h"

#include <vector>

namespace Pellucor::Game {

class MatchPhysics;

/// The match table in its horizontal plane, as the aim line and the computer opponent see it: six cushion
/// lines on which a ball's centre lies when it touches a cushion, one circle per ball in play, a ray cast
/// from the cue ball, and the pockets in the order of the 8-ball call.
class GeometrySlave : public Component
{
public:
    static GeometrySlave* Instance(App& app);
    static constexpr float FULL_ROUND_DEGREE = 360.0f;

    std::vector<LineSegment2D> m_railLineSegments;
    float m_ballRadius = 0.0f;
    std::vector<glm::vec3> pockets;

    /// Computed once, the first time they are asked for.
    const std::vector<LineSegment2D>& GetRailLineSegments2D();
    void CalculateLineSegments();
    /// One circle of two ball radii per ball in play, named after the ball, in list order.
    std::vector<Circle> GetDangerousCircles() const;
    std::vector<Circle> SortCirlcesByDistanceWithCueBall(const std::vector<Circle>& circles) const;
    Vec2 CueBallPoint() const;
    /// The cue ball's centre where it would touch whatever a ray along `aimDirection` meets first.
    Vec2 GetRaycastHit2D(Vec2 aimDirection) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    MatchPhysics* Physics() const;
};

} // namespace Pellucor::Game
