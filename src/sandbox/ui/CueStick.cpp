/*
 * Predicts the cue ball's first contact and draws it, and ties a slider and a button to the
 * stick's pull and strike. While showGuidelineFlag is set, each Update casts three rays, picks the
 * deciding hit, derives the ghost ball's centre and passes both to DisplayGuidelines. A strike
 * clears the flag and hides the lines. Once isStrikeCompleted is set, RestCheck waits for the ball
 * to rest, returns the stick and turns aiming on again.
 */
#include "sandbox/ui/CueStick.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/BallCollisionHandler.h"
#include "match/balls/BallRules.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/StrikeMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::UI {

using Game::kCueBallIndex;
using Game::NormalizedOrZero;

namespace {

/// The unsigned angle in degrees, 0 when either vector is nearly zero.
float AngleBetween(glm::vec3 a, glm::vec3 b)
{
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the ratio of parallel vectors slightly past 1, where acos gives NaN; the
    // clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

/// The pivot's forward axis lies across the aim, so that the side rays run one radius to either side.
glm::vec3 Across(const SceneObject& object)
{
    return object.Rotation() * glm::vec3{0.0f, 0.0f, 1.0f};
}

} // namespace

void CueStick::Start()
{
    showGuidelineFlag = true;
    rotate90 = glm::angleAxis(glm::radians(-90.0f), Game::kUp);
    // The slider's value and the stick's place are recorded before the slider is connected, so no
    // change can reach UpdateForceValue ahead of them.
    prevSliderValue = forceSlider ? static_cast<float>(forceSlider->Value()) : 0.0f;
    startCueStickPosition = Object().localPosition;
    maxLength = 1.25f;
    // A slider set by code moves the stick as a slider moved by the player does.
    if (forceSlider)
        QObject::connect(forceSlider, &UiValue::valueChanged, [this] { UpdateForceValue(); });
    if (strikeButton)
        QObject::connect(strikeButton, &UiButton::clicked, [this] { StrikeTheBall(); });
}

void CueStick::ShowLines(bool on)
{
    GuideLine.shown = on;
    CircleLine.shown = on;
    BallReflectLine.shown = on;
    CueBallReflectLine.shown = on;
}

// A miss, or no physics, returns the default result: hit false, distance 0 and the point at the
// origin. Callers must check hit before trusting the distance.
AimRayHit CueStick::Cast(glm::vec3 from, glm::vec3 towards) const
{
    AimRayHit result;
    const auto* physics = Physics();
    if (!physics)
        return result;
    Physics::RayCastInput ray;
    ray.origin = from;
    ray.direction = towards - from;
    ray.maxDistance = screenWidth;
    // The rays start at the pivot on the cue ball, which would otherwise be in their way.
    ray.ignore = physics->Body(kCueBallIndex);
    const auto found = physics->World().RayCast(ray);
    if (!found)
        return result;
    result.hit = true;
    result.point = found->point;
    result.distance = found->distance;
    const Game::ContactTag tag = Game::TagOf(*physics, found->collider, found->userKey);
    result.ball = tag == Game::ContactTag::Ball;
    const int index = physics->IndexOf(found->collider.Body());
    // Everything that is not a ball shares one name, so equal names mean the same object only when
    // the ball tag is set too.
    result.name = index >= 0 ? Game::BallName(index) : "BoardSides";
    return result;
}

void CueStick::Update()
{
    if (showGuidelineFlag)
        Aim();
    // RestCheck comes after Aim, so the lines it clears stay empty until the next Update draws
    // them.
    if (isStrikeCompleted)
        RestCheck();
}

void CueStick::Aim()
{
    App& app = GetApp();
    auto* physics = Physics();
    const SceneObject* pivot = Object().Parent();
    const SceneObject* marker = CubeDummy.Get();
    if (!physics || !pivot || !marker)
        return;
    ShowLines(true);
    const auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    const float r = world.Radius(cue);
    const glm::vec3 cueCentre = world.Position(cue);
    const glm::vec3 from = pivot->Position();
    const glm::vec3 to = marker->Position();
    const glm::vec3 aim = NormalizedOrZero(to - from);

    // The side rays are shifted by one radius at both ends. With r = 0.03 and both objects turned
    // alike they run 0.06 m apart, the full width of the rolling ball.
    leftHit = Cast(from + Across(*pivot) * r, to + Across(*marker) * r);
    rightHit = Cast(from - Across(*pivot) * r, to - Across(*marker) * r);
    centerHit = Cast(from, to);

    hit = centerHit;
    // The default for a cushion or a miss: the centre ray's point, drawn back one radius along the
    // aim.
    glm::vec3 ghost = centerHit.point - aim * r;
    const auto onCentre = [&] {
        hit = centerHit;
        ghost = centerHit.point - r * NormalizedOrZero(centerHit.point - cueCentre);
    };
    const bool bothSides = leftHit.hit && rightHit.hit;
    bool decided = false;
    // Both edges of the path meet the same ball, so the centre ray decides the contact.
    if (bothSides && leftHit.ball && leftHit.name == rightHit.name) {
        GameLogger::Log(app, "all same");
        onCentre();
        // Otherwise the nearer side ray decides, if it met a ball; equal distances go to the left.
        // Both side rays must have met something.
        decided = true;
    } else if (bothSides && (leftHit.distance <= rightHit.distance ? leftHit.ball : rightHit.ball)) {
        const bool left = leftHit.distance <= rightHit.distance;
        GameLogger::Log(app, left ? "lefthit" : "righthit");
        hit = left ? leftHit : rightHit;
        ghost = hit.point - r * NormalizedOrZero(hit.point - cueCentre);
        // Back onto the aim line, as far from the cue ball as the side ray's ghost.
        ghost = cueCentre + aim * glm::length(ghost - cueCentre);
    }
    // A ball on the centre ray overrides a side hit that is no nearer. If no side was chosen, hit
    // is still centerHit, the distances are equal and a ball there passes.
    if (!decided && centerHit.hit && centerHit.ball && centerHit.distance <= hit.distance) {
        GameLogger::Log(app, "centerhit");
        onCentre();
    }
    // When nothing is met, the lines keep the ends of the last hit.
    if (hit.hit) {
        cueBallHitPosition = ghost;
        DisplayGuidelines(hit, ghost);
    }
}

void CueStick::DisplayGuidelines(const AimRayHit& target, glm::vec3 ghost)
{
    auto* physics = Physics();
    const SceneObject* pivot = Object().Parent();
    const SceneObject* marker = CubeDummy.Get();
    if (!physics || !pivot || !marker)
        return;
    const auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    const float r = world.Radius(cue);
    const glm::vec3 cueCentre = world.Position(cue);
    const glm::vec3 aim = NormalizedOrZero(marker->Position() - pivot->Position());
    const int index = target.ball ? Game::BallIndexOf(target.name) : -1;
    // A cushion, or a name with no ball index, gets the aim line and the circle only; the
    // after-contact lines shrink to points.
    if (!target.ball || index < 0) {
        GuideLine.from = pivot->Position();
        GuideLine.to = ghost;
        DrawCircle(r, ghost, 0.05f, 0.05f);
        BallReflectLine.from = BallReflectLine.to = glm::vec3{0.0f};
        CueBallReflectLine.from = CueBallReflectLine.to = glm::vec3{0.0f};
        return;
    }
    ballCenter = world.Position(physics->Body(index));
    const glm::vec3 d = NormalizedOrZero(ballCenter - ghost);
    // For now ballFinalPos is a far point that only gives a direction; the line's real end
    // replaces it below.
    ballFinalPos = ghost + 15.0f * d;
    ballFinalPos.y = ballCenter.y;
    // Measured against the far point taken as a vector from the world's origin, not against d: close to
    // the cut angle only because the table's centre is the origin and the point lies 15 m out.
    const float a = AngleBetween(aim, ballFinalPos);
    sign = glm::dot(marker->Position() - pivot->Position(), glm::cross(Game::kUp, ballFinalPos)) >= 0.0f
               ? 1.0f
               : -1.0f;
    ballAngle = a * sign;
    // Beyond 70 degrees the object ball's length turns negative and its line points backwards.
    ballReflectLength = (70.0f - std::abs(ballAngle)) / 70.0f * maxLength;
    // The two lengths always add up to maxLength. At 0 degrees the object ball gets 1.25 and the
    // cue ball 0, at 35 each gets 0.625, and at 84 they are -0.25 and 1.5.
    cueBallReflectLength = maxLength - ballReflectLength;
    // Negating before the fixed -90 degree turn equals a +90 degree turn, so the angle's sign
    // picks the side on which the cue ball leaves. This must read the far point before the next
    // steps shorten it.
    const glm::vec3 v = rotate90 * (ballAngle >= 0.0f ? -ballFinalPos : ballFinalPos);
    cueBallFinalPos = ghost + r * v;
    ballFinalPos = ballCenter + NormalizedOrZero(ballFinalPos - ballCenter) * ballReflectLength;
    // Rescaling from the ghost drops the far point's length, so only its direction counts.
    cueBallFinalPos = ghost + NormalizedOrZero(cueBallFinalPos - ghost) * cueBallReflectLength;

    GuideLine.from = cueCentre;
    GuideLine.to = ghost;
    DrawCircle(r, ghost, 0.05f, 0.05f);
    BallReflectLine.from = ballCenter;
    BallReflectLine.to = ballFinalPos;
    CueBallReflectLine.from = ghost;
    CueBallReflectLine.to = cueBallFinalPos;
}

void CueStick::DrawCircle(float radius, glm::vec3 centerPos, float startWidth, float endWidth)
{
    CircleLine.startWidth = startWidth;
    CircleLine.endWidth = endWidth;
    // One point per degree, with the last repeating the first so that the ring closes. At k = 90
    // and radius 0.03 the point lies 0.03 along x from the centre, raised by 0.25.
    CircleLine.points.resize(361);
    for (int k = 0; k <= 360; ++k) {
        const float angle = glm::radians(static_cast<float>(k));
        CircleLine.points[static_cast<std::size_t>(k)] = {centerPos.x + radius * std::sin(angle),
                                                          centerPos.y + 0.25f,
                                                          centerPos.z + radius * std::cos(angle)};
    }
    CircleLine.from = centerPos;
}

void CueStick::UpdateForceValue()
{
    // Back as the power rises, forward as it falls.
    PullBack(forceSlider ? static_cast<float>(forceSlider->Value()) : 0.0f);
}

void CueStick::StrikeTheBall()
{
    if (!Physics())
        return;
    // The flag must fall along with the lines, since Aim would show them again on the next Update.
    showGuidelineFlag = false;
    ShowLines(false);
    Push();
}

void CueStick::RestCheck()
{
    // Until the ball has come to rest nothing changes, and Update asks again while
    // isStrikeCompleted holds.
    if (!JoinRestingBall(0.1f))
        return;
    ReturnToRest();
    GuideLine.from = GuideLine.to = glm::vec3{0.0f};
    BallReflectLine.from = BallReflectLine.to = glm::vec3{0.0f};
    CueBallReflectLine.from = CueBallReflectLine.to = glm::vec3{0.0f};
    CircleLine.shown = false;
    // Lets Aim run again; its ShowLines call also brings back the circle hidden above.
    showGuidelineFlag = true;
}

} // namespace Pellucor::UI
