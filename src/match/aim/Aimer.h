#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Handle.h"
#include "match/aim/Geometry2D.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {
class SceneObject;
}

namespace Pellucor::Game {

enum class AimVisualizeType
{
    HitTargetBall = 0,    ///< a ball the player may hit first
    NotHitTargetBall = 1, ///< a ball the player may not hit first
    HitRail = 2,          ///< a cushion comes first
    HitNothing = 3,
};

/// What the cue ball meets first along the aim.
struct AimResult
{
    AimVisualizeType kind = AimVisualizeType::HitNothing;
    Vec2 ghost{0.0f};                    ///< the cue ball's centre at the contact
    std::string ballName;                ///< the ball hit, for the two ball kinds
    std::optional<Vec2> objectBall;      ///< the object ball's centre (HitTargetBall only)
    std::optional<Vec2> cueDirection;    ///< where the cue ball goes after the contact
    std::optional<Vec2> objectDirection; ///< where the object ball goes (HitTargetBall only)
};

struct AimQuery
{
    Vec2 cueBall{0.0f};
    Vec2 aim{0.0f}; ///< need not be unit
    std::vector<LineSegment2D> rails;
    /// Ball circles of two radii, sorted by distance from the cue ball.
    std::vector<Circle> circles;
    /// Whether the player on turn may hit the named ball first.
    std::function<bool(const std::string&)> mayHit;
    /// The ray cast's contact point along a unit direction, for an aim that meets nothing.
    std::function<Vec2(Vec2)> rayHit;
};

AimResult FindFirstContact(const AimQuery& query);

/// The guide's lines, as segments in the table plane.
struct AimDrawing
{
    Vec2 aimFrom{0.0f}, aimTo{0.0f};
    Vec2 marker{0.0f}; ///< the ghost ball or the restricted marker
    std::optional<std::pair<Vec2, Vec2>> cueLine;
    std::optional<std::pair<Vec2, Vec2>> objectLine;
};

struct AimLengths
{
    float cueBallLineMaxLength = 0.9f;
    float targetBallLineMaxLength = 1.0f;
    float minLineLength = 0.3f;
};

AimDrawing DrawAim(const AimResult& result, Vec2 cueBall, Vec2 aim, const AimLengths& lengths);

/// The aiming guide: from the cue ball along the stick's aim to the first thing it meets, the ghost ball
/// there, and where both balls go afterwards. Its aim direction is the one every strike carries; it runs on
/// every peer, the dedicated server included, where it aims the computer opponent.
class Aimer : public Component
{
public:
    static Aimer* Instance(App& app);

    bool m_isEnable = true;
    bool m_isAiming = true;
    AimVisualizeType m_aimVisualType = AimVisualizeType::HitTargetBall;
    glm::vec3 m_aimDirection{0.0f};
    Vec2 m_aimDirection2D{0.0f};
    AimLengths lengths;
    float strikeTolerance = 0.15f;
    /// The aim point of a stick that is not the match's (the sandbox's): when set, the aim runs from the
    /// cue ball towards it and every ball may be hit.
    Handle<SceneObject> targetDummy;

    /// The guide's state for the picture: what is shown and where.
    AimResult result;
    AimDrawing drawing;
    float height = 0.0f; ///< the cue ball's height, for the lines' world points
    bool ghostShown = false, restrictedShown = false;
    bool aimLineEnabled = false, cueLineEnabled = false, targetLineEnabled = false;

    glm::vec3 GetAimingDirection() const { return m_aimDirection; }
    void SetEnable(bool on);
    void SetAbleToChangeAimDirection(bool on) { m_isAiming = on; }
    void SetVisibility(bool on);
    void UpdateLineLengthsBasedOnPower(float power);
    /// Whether a strike along `strikeDirection` keeps to the drawn aim and meets the named ball.
    bool IsValidStrike(glm::vec3 strikeDirection, const std::string& targetBall) const;
    /// One update of the guide, as every frame does.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace Pellucor::Game
