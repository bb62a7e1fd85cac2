/*
 * Finds what the cue ball meets first along the aim and turns it into guide lines. While aiming is
 * on, and unless a game exists that is not yet initialised, Update calls Refresh, which takes the
 * aim from the dummy or the stick, fills an AimQuery from the table geometry and runs it through
 * FindFirstContact and DrawAim. The outcome stays in the component's fields, and IsValidStrike
 * later compares a strike with the stored aim direction. The two free functions work from their
 * arguments alone.
 */
#include "match/aim/Aimer.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "match/aim/GeometrySlave.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"

#include <QString>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace Pellucor::Game {

AimResult FindFirstContact(const AimQuery& query)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Vec2 c = query.cueBall;
    // A zero aim stays zero, which makes each forward distance 0, so the answer ends up as
    // HitNothing.
    const Vec2 u = Normalized2D(query.aim);
    const StraightRay2D ray(c, u);

    const LineSegment2D* rail = nullptr;
    Vec2 railPoint{0.0f};
    float railDistance = kInfinity;
    for (const LineSegment2D& segment : query.rails) {
        const auto cut = segment.CutPoint(ray);
        if (!cut)
            continue;
        const float a = glm::dot(u, *cut - c);
        // The small lower bound rejects cushions behind the cue ball and one it already touches,
        // which would otherwise be found at distance 0.
        if (a > 0.0001f && a < railDistance) {
            railDistance = a;
            rail = &segment;
            railPoint = *cut;
        }
    }

    const Circle* circle = nullptr;
    Vec2 ghost{0.0f};
    float nearest = kInfinity;
    for (const Circle& candidate : query.circles) {
        const auto cut = candidate.CutPoint(ray);
        if (!cut)
            continue;
        // Nearness is measured to the contact point, not to the circle's centre. The order of the
        // list matters only for equal distances, where the earlier circle is kept.
        const float distance = glm::length(*cut - c);
        if (distance < nearest) {
            nearest = distance;
            circle = &candidate;
            ghost = *cut;
        }
    }
    float ballDistance = circle ? glm::dot(u, ghost - c) : kInfinity;
    if (ballDistance <= 0.0001f)
        ballDistance = kInfinity;

    AimResult result;
    // The cushion wins a tie within 0.0001. With no usable ball the right side is infinite, so any
    // cushion found ahead is taken.
    if (rail && railDistance <= ballDistance + 0.0001f) {
        result.kind = AimVisualizeType::HitRail;
        result.ghost = railPoint;
        result.cueDirection = Normalized2D(rail->ReflectVector(u));
        return result;
    }
    if (!circle) {
        result.kind = AimVisualizeType::HitNothing;
        result.ghost = query.rayHit ? query.rayHit(u) : c;
        return result;
    }
    // A circle whose cut lies behind the cue ball counts as no ball; the nearest cushion ahead was taken
    // above, and without one the aim meets nothing.
    if (ballDistance == kInfinity) {
        result.kind = AimVisualizeType::HitNothing;
        result.ghost = query.rayHit ? query.rayHit(u) : c;
        return result;
    }
    const Vec2 o = circle->m_center;
    const Vec2 n = ghost - o;
    // The cue ball leaves at a right angle to the line of centres, on whichever side is closer to
    // the aim. With u (1, 0), ghost (0, 0) and object ball (1, 1), n is (-1, -1) and t starts as
    // (-1, 1); it lies 2.24 from u and its opposite only 1, so t becomes (1, -1).
    Vec2 t{n.y, -n.x};
    if (glm::length(u - t) > glm::length(u + t))
        t = Vec2{-n.y, n.x};
    result.ghost = ghost;
    result.ballName = circle->m_name;
    result.cueDirection = Normalized2D(t);
    // An unset mayHit permits each ball, which is how aiming at the dummy works.
    const bool mayHit = !query.mayHit || query.mayHit(circle->m_name);
    if (mayHit) {
        result.kind = AimVisualizeType::HitTargetBall;
        result.objectBall = o;
        result.objectDirection = Normalized2D(o - ghost);
    } else {
        result.kind = AimVisualizeType::NotHitTargetBall;
    }
    return result;
}

AimDrawing DrawAim(const AimResult& result, Vec2 cueBall, Vec2 aim, const AimLengths& lengths)
{
    const Vec2 u = Normalized2D(aim);
    AimDrawing drawing;
    drawing.aimFrom = cueBall;
    drawing.aimTo = result.ghost;
    drawing.marker = result.ghost;
    if (result.cueDirection) {
        // The absolute value serves bounces that turn back against the aim. A full hit gives a dot
        // product of 0, and the floor of 0.3 still leaves a line of 0.27 at the default maximum of
        // 0.9.
        const float share = std::clamp(std::abs(glm::dot(u, *result.cueDirection)), 0.3f, 1.0f);
        drawing.cueLine = {
            {result.ghost, result.ghost + *result.cueDirection * (lengths.cueBallLineMaxLength * share)}};
    }
    if (result.objectBall && result.objectDirection) {
        // A fuller hit draws a longer line. At 45 degrees the share is 0.71, so the default
        // lengths give 0.3 + 0.7 * 0.71, about 0.8; a very thin cut approaches the minimum of 0.3.
        const float share = std::clamp(glm::dot(u, *result.objectDirection), 0.0f, 1.0f);
        const float length =
            lengths.minLineLength + (lengths.targetBallLineMaxLength - lengths.minLineLength) * share;
        drawing.objectLine = {{*result.objectBall, *result.objectBall + *result.objectDirection * length}};
    }
    return drawing;
}

Aimer* Aimer::Instance(App& app)
{
    return app.Singletons().Get<Aimer>();
}

void Aimer::Awake()
{
    GetApp().Singletons().Set(this);
}

void Aimer::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

void Aimer::SetEnable(bool on)
{
    m_isEnable = on;
    // Both flags change together here, while SetAbleToChangeAimDirection changes only m_isAiming
    // and so freezes the guide without hiding it.
    m_isAiming = on;
    SetVisibility(on);
}

void Aimer::SetVisibility(bool on)
{
    if (!on) {
        ghostShown = restrictedShown = aimLineEnabled = cueLineEnabled = targetLineEnabled = false;
        return;
    }
    ghostShown = true;
    restrictedShown = false;
    aimLineEnabled = cueLineEnabled = targetLineEnabled = true;
    // The flags follow the kind stored by the last Refresh, so m_aimVisualType has to be up to
    // date before this is called with true.
    switch (m_aimVisualType) {
    case AimVisualizeType::HitTargetBall:
        break;
    case AimVisualizeType::NotHitTargetBall:
        ghostShown = false;
        restrictedShown = true;
        targetLineEnabled = false;
        break;
    case AimVisualizeType::HitRail:
        targetLineEnabled = false;
        break;
    case AimVisualizeType::HitNothing:
        cueLineEnabled = false;
        targetLineEnabled = false;
        break;
    }
}

void Aimer::UpdateLineLengthsBasedOnPower(float power)
{
    power = std::clamp(power, 0.0f, 1.0f);
    // Half power gives 0.65 for the cue ball and 1.0 for the target ball. The drawn lines change
    // at the next Refresh.
    lengths.cueBallLineMaxLength = 0.3f + 0.7f * power;
    lengths.targetBallLineMaxLength = 0.5f + power;
}

void Aimer::Update()
{
    const auto* game = GameManager::Instance(GetApp());
    if (game && !game->isGameInit.Value())
        return;
    if (m_isEnable && m_isAiming)
        Refresh();
}

void Aimer::Refresh()
{
    App& app = GetApp();
    auto* geometry = GeometrySlave::Instance(app);
    const auto* stick = CueStickManager::Instance(app);
    const auto* physics = MatchPhysics::Instance(app);
    const SceneObject* dummy = targetDummy.Get();
    // Leaving here keeps the previous result, drawing and visibility as they were.
    if (!geometry || (!stick && !dummy) || !physics)
        return;
    glm::vec3 aim{0.0f};
    if (dummy) {
        aim = dummy->Position() - physics->World().Position(physics->Body(kCueBallIndex));
        // Height is removed before normalising, so a dummy above or below the cue ball still gives
        // a full-length direction in the plane.
        aim.y = 0.0f;
        aim = NormalizedOrZero(aim);
    } else {
        aim = stick->StickAim();
    }
    m_aimDirection = aim;
    m_aimDirection2D = To2D(aim);
    const auto* game = dummy ? nullptr : GameManager::Instance(app);
    AimQuery query;
    query.cueBall = geometry->CueBallPoint();
    query.aim = m_aimDirection2D;
    query.rails = geometry->GetRailLineSegments2D();
    query.circles = geometry->SortCirlcesByDistanceWithCueBall(geometry->GetDangerousCircles());
    if (game)
        query.mayHit = [game](const std::string& name) { return game->CheckGroupType(name); };
    query.rayHit = [geometry](Vec2 u) { return geometry->GetRaycastHit2D(u); };
    result = FindFirstContact(query);
    m_aimVisualType = result.kind;
    height = physics->World().Position(physics->Body(kCueBallIndex)).y;
    drawing = DrawAim(result, query.cueBall, query.aim, lengths);
    // This shows the guide even if SetEnable(false) hid it, so a direct call to Refresh brings it
    // back.
    SetVisibility(true);
}

bool Aimer::IsValidStrike(glm::vec3 strikeDirection, const std::string& targetBall) const
{
    App& app = GetApp();
    const Vec2 strike = Normalized2D(To2D(strikeDirection));
    const Vec2 aim = Normalized2D(m_aimDirection2D);
    // Normalized2D returns exactly zero for a vector of almost no length, so these comparisons are
    // reliable. Without a direction on either side the angle test is skipped.
    if (strike != Vec2{0.0f} && aim != Vec2{0.0f}) {
        const float angle = AngleBetween(strike, aim);
        if (angle > 5.0f) {
            GameLogger::LogWarning(
                app, QString::asprintf("Strike direction deviates by %g degrees", static_cast<double>(angle))
                         .toStdString());
            return false;
        }
    }
    if (targetBall.empty())
        return true;
    const auto* geometry = GeometrySlave::Instance(app);
    const auto* physics = MatchPhysics::Instance(app);
    const int index = BallIndexOf(targetBall);
    // When the ball cannot be looked up, the strike passes on the angle test alone.
    if (!geometry || !physics || index < 0)
        return true;
    const Circle circle{targetBall, To2D(physics->World().Position(physics->Body(index))),
                        2.0f * geometry->m_ballRadius};
    // Only the named ball's circle is tested; balls standing in between do not affect the answer.
    if (!circle.CutPoint(StraightRay2D(geometry->CueBallPoint(), strike))) {
        GameLogger::LogWarning(app, "Strike will miss the target ball");
        return false;
    }
    return true;
}

} // namespace Pellucor::Game
