#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Handle.h"
#include "engine/ui/UiElement.h"
#include "match/balls/BallSet.h"
#include "match/table/TableLayout.h"

#include <glm/vec3.hpp>

#include <QVariantList>

#include <array>

namespace Pellucor::Game {
class MatchPhysics;
}

namespace Pellucor::UI {

/// The prototype cue ball in hand, on the cue ball of an offline table: the ball is pressed, dragged
/// inside its area and set down again, with no network, turn or match state. The ball jumps to each
/// clear spot 1 m above its rest, every body stays kinematic while it is carried, and it is set down at
/// the fixed height 0.3 m, the bodies turning dynamic a second later.
class CueBall : public Component
{
public:
    /// The in-hand marker, the stick pivot, and the two areas with the height of their sprites.
    Handle<SceneObject> CueBallInHand, CueStickParent;
    Table::Area HeadStringArea, FloorArea;

    bool isCueBallInHand = true;
    bool isBreakShot = false; ///< a scene setting: the head-string area limits the ball
    bool isMouseButtonPressed = false;
    bool noObstaclesFlag = true;
    bool headStringAreaShown = false;
    bool markerShown = false;
    float cueBallYPos = 0.0f;
    glm::vec3 mousePos{0.0f};
    glm::vec3 tempPos{0.0f};
    std::array<glm::vec3, Game::kObjectBallCount> ballPositions{};

    /// The UI toolkit's pointer events on the ball: a press is a ray from the camera (at most 100 m).
    void OnPointerDown(glm::vec3 rayOrigin, glm::vec3 rayDirection);
    /// `worldPoint`: the camera's world point of the pointer.
    void OnDrag(glm::vec3 worldPoint);
    void OnPointerUp();
    /// The forwarded variants, called by the prototype touch layer.
    void OnPointerDownFunction();
    void OnDragFunction(glm::vec3 worldPoint);
    void OnPointerUpFunction();
    Routine TurnOffKinematic();

protected:
    void Start() override;
    void Update() override;

private:
    Game::MatchPhysics* Physics() const;
    void BeginCarry(bool placeMarker);
    void Drag(glm::vec3 worldPoint, bool forwarded);
    void Release();
    void SetAllKinematic(bool kinematic);
    glm::vec3 Ball() const;
};

/// The pointer as it reaches the prototype cue ball itself, for its view: a press is the camera's ray
/// through the pointer ([origin x, y, z, direction x, y, z], metres), a drag the table point under it
/// ([x, y, z], or empty off the bed).
class CueBallPointer : public UiElement
{
    Q_OBJECT

public:
    CueBallPointer() : UiElement(true) {}

    CueBall* cueBall = nullptr;

    Q_INVOKABLE void pointerDown(const QVariantList& ray);
    Q_INVOKABLE void drag(const QVariantList& tablePoint);
    Q_INVOKABLE void pointerUp();
};

} // namespace Pellucor::UI
