#pragma once

#include "engine/runtime/Handle.h"
#include "engine/ui/UiButton.h"
#include "sandbox/PrototypeCue.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Pellucor::UI {

/// A drawn line: its two points, and whether it is shown.
struct GuideLineState
{
    bool shown = true;
    glm::vec3 from{0.0f}, to{0.0f};
    float startWidth = 0.0f, endWidth = 0.0f;
    std::vector<glm::vec3> points; ///< the circle's, when it is one
};

/// What one ray along the aim met: the point, and the object's tag and name.
struct AimRayHit
{
    bool hit = false;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    bool ball = false; ///< tagged "Ball"
    std::string name;
};

/// The early cue stick on a pivot at the cue ball: three rays along the aim find what the cue ball would
/// meet and draw the aim line, the ghost ball and both balls' lines after the contact; a slider draws the
/// stick back and a strike pushes the cue ball with a force along the stick. It sits on the stick, whose
/// parent is the pivot; the aim runs from the pivot towards `CubeDummy`.
class CueStick : public Sandbox::PrototypeCue
{
public:
    /// 700 N at a full slider.
    CueStick() : PrototypeCue(700.0f) {}

    GuideLineState GuideLine, CircleLine, BallReflectLine, CueBallReflectLine;
    Handle<SceneObject> CubeDummy;
    UiButton* strikeButton = nullptr;

    AimRayHit leftHit, rightHit, centerHit, hit;
    bool showGuidelineFlag = true;
    glm::quat rotate90{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 cueBallHitPosition{0.0f};
    glm::vec3 ballCenter{0.0f}, ballFinalPos{0.0f}, cueBallFinalPos{0.0f};
    float maxLength = 1.25f; ///< m: the two after-contact lines together
    float ballReflectLength = 0.0f, cueBallReflectLength = 0.0f;
    float ballAngle = 0.0f; ///< degrees, signed
    float sign = 1.0f;
    /// The rays reach as far as the screen is wide, its pixels taken as metres.
    float screenWidth = 1280.0f;

    void UpdateForceValue();
    void StrikeTheBall();
    void DisplayGuidelines(const AimRayHit& target, glm::vec3 ghost);
    void DrawCircle(float radius, glm::vec3 centerPos, float startWidth, float endWidth);

protected:
    void Start() override;
    void Update() override;

private:
    AimRayHit Cast(glm::vec3 from, glm::vec3 towards) const;
    void ShowLines(bool on);
    void RestCheck();
    void Aim();
};

} // namespace Pellucor::UI
