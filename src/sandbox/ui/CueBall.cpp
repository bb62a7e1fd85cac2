/*
 * Lets the cue ball be picked up, dragged within an area and set down, driven either by pointer
 * events on the ball or by forwarded calls. Both press paths meet in BeginCarry, both drag paths
 * in Drag and both releases in Release, with isMouseButtonPressed marking a carry in progress.
 * Update keeps copies of the object balls' positions, which Drag uses to refuse occupied spots.
 * The bodies are kinematic from the press until a delayed routine after the release.
 * CueBallPointer checks the lists sent by the view before they reach the ball.
 */
#include "sandbox/ui/CueBall.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/MatchPhysics.h"
#include "sandbox/HandArea.h"

#include <QString>
#include <glm/geometric.hpp>

#include <cmath>
#include <optional>

namespace Pellucor::UI {

using Game::kCueBallIndex;
using Game::kObjectBallCount;

namespace {
/// The release height of the prototype, whatever the table's.
constexpr float kReleaseHeight = 0.3f;
/// How far above its rest the carried ball jumps.
constexpr float kLift = 1.0f;
} // namespace

Game::MatchPhysics* CueBall::Physics() const
{
    return Game::MatchPhysics::Instance(GetApp());
}

// Without physics this gives the origin, so a Start at that moment would record a rest height of
// 0.
glm::vec3 CueBall::Ball() const
{
    const auto* physics = Physics();
    return physics ? physics->World().Position(physics->Body(kCueBallIndex)) : glm::vec3{0.0f};
}

void CueBall::Start()
{
    markerShown = false;
    headStringAreaShown = false;
    if (auto* marker = CueBallInHand.Get())
        marker->SetActive(false);
    isCueBallInHand = true;
    // Read once, here: every lift, and the height at which pointer drags are probed, is measured
    // from this value, so the ball must already lie at its rest height.
    cueBallYPos = Ball().y;
    tempPos = Ball();
}

void CueBall::Update()
{
    // Drag measures against these copies, not the live bodies, so its obstacle test is as fresh as
    // the last Update.
    if (auto* physics = Physics())
        for (int i = 0; i < kObjectBallCount; ++i)
            ballPositions[static_cast<std::size_t>(i)] = physics->World().Position(physics->Body(i));
    if (auto* marker = CueBallInHand.Get()) {
        const glm::vec3 ball = Ball();
        marker->SetPosition({ball.x, marker->Position().y, ball.z});
    }
}

// The loop includes kCueBallIndex itself, so the cue ball switches together with the bodies below
// it.
void CueBall::SetAllKinematic(bool kinematic)
{
    if (auto* physics = Physics())
        for (int i = 0; i <= kCueBallIndex; ++i)
            physics->World().SetKinematic(physics->Body(i), kinematic);
}

// The pointer path places the marker over the ball before showing it; the forwarded path leaves it
// where the last Update put it.
void CueBall::BeginCarry(bool placeMarker)
{
    isMouseButtonPressed = true;
    if (auto* marker = CueBallInHand.Get()) {
        if (placeMarker) {
            const glm::vec3 ball = Ball();
            marker->SetPosition({ball.x, marker->Position().y, ball.z});
        }
        marker->SetActive(true);
    }
    markerShown = true;
    if (auto* pivot = CueStickParent.Get())
        pivot->SetActive(false);
    if (isBreakShot)
        headStringAreaShown = true;
    // Kinematic bodies are not pushed by contacts or forces, so moving the carried ball leaves the
    // others where they lie.
    SetAllKinematic(true);
}

void CueBall::OnPointerDown(glm::vec3 rayOrigin, glm::vec3 rayDirection)
{
    GameLogger::Log(GetApp(), "OnPointerDown called.");
    auto* physics = Physics();
    if (!isCueBallInHand || !physics)
        return;
    Physics::RayCastInput ray;
    ray.origin = rayOrigin;
    ray.direction = rayDirection;
    ray.maxDistance = 100.0f;
    const auto hit = physics->World().RayCast(ray);
    // A ray that meets something other than the cue ball starts no carry.
    if (!hit || physics->IndexOf(hit->collider.Body()) != kCueBallIndex)
        return;
    BeginCarry(true);
}

void CueBall::OnPointerDownFunction()
{
    GameLogger::Log(GetApp(), "OnPointerDownFunction called.");
    if (!isCueBallInHand)
        return;
    BeginCarry(false);
}

void CueBall::OnDrag(glm::vec3 worldPoint)
{
    GameLogger::Log(GetApp(), "OnDrag called.");
    Drag(worldPoint, false);
}

void CueBall::OnDragFunction(glm::vec3 worldPoint)
{
    GameLogger::Log(GetApp(), "OnDragFunction called.");
    Drag(worldPoint, true);
}

// On a break shot the clamped spot is taken without an obstacle test; otherwise the spot is first
// compared with each object ball. The forwarded flag selects the probe height, the clearance and
// the logging of distances.
void CueBall::Drag(glm::vec3 worldPoint, bool forwarded)
{
    auto* physics = Physics();
    if (!isMouseButtonPressed || !physics)
        return;
    App& app = GetApp();
    noObstaclesFlag = true;
    // Both areas lie at the head-string area's height.
    mousePos = {worldPoint.x, HeadStringArea.centre.y, worldPoint.z};
    const Table::Area& area = isBreakShot ? HeadStringArea : FloorArea;
    const Sandbox::AreaSpot clamped = Sandbox::ClampToArea(area, mousePos.x, mousePos.z);
    if (clamped.rule != Sandbox::AreaCase::None)
        GameLogger::Log(app, Sandbox::AreaWord(clamped.rule, !isBreakShot));
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    if (isBreakShot) {
        // The spot is two-dimensional: its y is the world's z. With no spot the ball stays where
        // it is.
        if (clamped.spot)
            world.SetPosition(cue, {clamped.spot->x, cueBallYPos + kLift, clamped.spot->y});
        if (auto* marker = CueBallInHand.Get())
            marker->SetPosition(world.Position(cue));
        world.SetGravity(cue, false);
        return;
    }
    // With no spot tempPos keeps its last value, and that older spot goes through the test below
    // again.
    if (clamped.spot)
        tempPos = {clamped.spot->x, cueBallYPos + kLift, clamped.spot->y};
    // One radius from the pointer events, two from the forwarded ones measured at 0.3 m: either lets the
    // ball be set partly into another.
    const float r = world.Radius(cue);
    const glm::vec3 probe{tempPos.x, forwarded ? kReleaseHeight : cueBallYPos, tempPos.z};
    for (const glm::vec3& ball : ballPositions) {
        const float d = glm::length(ball - probe);
        if (forwarded)
            GameLogger::Log(app, QString::asprintf("%.4f", static_cast<double>(d)).toStdString());
        // For r = 0.03 a distance of 0.04 passes a pointer drag (limit 0.03) but stops a forwarded
        // one (limit 0.06). A distance equal to the limit counts as blocked.
        if (d <= (forwarded ? 2.0f * r : r)) {
            noObstaclesFlag = false;
            // Leaving before SetPosition keeps the ball at its last clear spot, while tempPos
            // already holds the refused one.
            return;
        }
    }
    // Matters when no spot was found and tempPos is still the rest position stored by Start, which
    // has no lift.
    tempPos.y = cueBallYPos + kLift;
    world.SetPosition(cue, tempPos);
    if (auto* marker = CueBallInHand.Get())
        marker->SetPosition(tempPos);
    world.SetGravity(cue, false);
}

void CueBall::Release()
{
    isMouseButtonPressed = false;
    markerShown = false;
    headStringAreaShown = false;
    if (auto* marker = CueBallInHand.Get())
        marker->SetActive(false);
    if (auto* pivot = CueStickParent.Get())
        pivot->SetActive(true);
    if (auto* physics = Physics()) {
        auto& world = physics->World();
        const Physics::BodyId cue = physics->Body(kCueBallIndex);
        const glm::vec3 ball = world.Position(cue);
        // Only the height is replaced; x and z stay where the last accepted drag left the ball.
        world.SetPosition(cue, {ball.x, kReleaseHeight, ball.z});
        if (auto* pivot = CueStickParent.Get())
            pivot->SetPosition({ball.x, pivot->Position().y, ball.z});
        // After a carry the bodies are still kinematic, so gravity takes hold only when
        // TurnOffKinematic has run and the ball hangs at the release height until then.
        world.SetGravity(cue, true);
    }
    StartRoutine(TurnOffKinematic());
}

void CueBall::OnPointerUp()
{
    GameLogger::Log(GetApp(), Object().Name() + " Game Object up!");
    // Unlike the forwarded release, this one needs a carry in progress.
    if (isMouseButtonPressed)
        Release();
}

void CueBall::OnPointerUpFunction()
{
    GameLogger::Log(GetApp(), Object().Name() + " Game Object upFunction!");
    // It asks whether the ball may be in hand, not whether it is carried: a release with no carry sets the
    // ball down too.
    if (isCueBallInHand)
        Release();
}

namespace {
/// `count` finite numbers from a list the view sent, or none.
template <std::size_t count>
std::optional<std::array<float, count>> Numbers(const QVariantList& list)
{
    // The count must match exactly, so the empty list sent for a point off the bed yields none and
    // the drag is ignored.
    if (list.size() != static_cast<qsizetype>(count))
        return std::nullopt;
    std::array<float, count> out{};
    for (std::size_t i = 0; i < count; ++i) {
        bool ok = false;
        const double v = list[static_cast<qsizetype>(i)].toDouble(&ok);
        // One entry that is not a number, or is NaN or infinite, discards the whole list.
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        out[i] = static_cast<float>(v);
    }
    return out;
}
} // namespace

void CueBallPointer::pointerDown(const QVariantList& ray)
{
    const auto n = Numbers<6>(ray);
    if (!cueBall || !n)
        return;
    const glm::vec3 direction{(*n)[3], (*n)[4], (*n)[5]};
    // A zero direction cannot be normalised: the division would give NaN. Other lengths are
    // accepted, so (0, 0, -5) becomes (0, 0, -1) and the ray's reach stays in metres.
    if (glm::dot(direction, direction) <= 0.0f)
        return;
    cueBall->OnPointerDown({(*n)[0], (*n)[1], (*n)[2]}, glm::normalize(direction));
}

void CueBallPointer::drag(const QVariantList& tablePoint)
{
    const auto n = Numbers<3>(tablePoint);
    if (cueBall && n)
        cueBall->OnDrag({(*n)[0], (*n)[1], (*n)[2]});
}

void CueBallPointer::pointerUp()
{
    if (cueBall)
        cueBall->OnPointerUp();
}

// The cue ball is woken after the switch to dynamic, so that it starts to fall even if its body
// was asleep.
Routine CueBall::TurnOffKinematic()
{
    co_await Seconds(1.0);
    SetAllKinematic(false);
    if (auto* physics = Physics())
        physics->World().WakeUp(physics->Body(kCueBallIndex));
}

} // namespace Pellucor::UI
