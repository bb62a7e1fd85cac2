#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "match/balls/BallSet.h"
#include "match/game/GameState.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {
class SceneObject;
namespace Game {
class MatchPhysics;
}
} // namespace Pellucor

namespace Pellucor::GameplayTest {

using Game::GameState;

class CueSpin;
class Force;
class ScreenArea;

/// The offline sandbox: one player racks, breaks and keeps shooting, with no network, rules, turns or
/// game over. It is the match's stick, cue ball in hand, board and manager in one local component; the
/// table, the stop rule, the rack, the contact point, the spin, the free spot and the aim line are the
/// match's own. Its controls are published as "sandbox.touchLayer", "sandbox.spin", "sandbox.power",
/// "sandbox.spinScreen", "sandbox.cueBallIndicator" and "sandbox.ballInHand".
class GameplayTest : public Component
{
public:
    GameplayTest();
    ~GameplayTest() override;

    /// `instance`: the sandbox of this App, or null.
    static GameplayTest* Instance(App& app);

    // ---- scene objects ------------------------------------------------------------------------------------
    Handle<SceneObject> cueStickParent, cueStick, cueTip, cubeDummy, guideLines;
    Handle<SceneObject> handImage, cueBallInHandCircle, headStringAreaVisible, centerObject;

    // ---- state --------------------------------------------------------------------------------------------
    float targetYaw = 0.0f; ///< degrees
    float speed = 5.0f;
    float prevSliderValue = 0.0f; ///< the power the tip shows
    float v_forceValue = 0.0f;    ///< the power the next strike takes
    glm::vec3 startCueStickPosition{0.0f};
    /// Only logged.
    float forceFromCueStick = 3000.0f, constantForceFromCueStick = 3000.0f, initalForce = 3000.0f;
    float maxTargetSpeed = 12.0f; ///< m/s at full power
    float maxOmega = 40.0f;       ///< rad/s right after a strike
    float ballRadius = 0.05715f;  ///< m: replaced at start by the cue ball's
    float torqueXValue = 0.0f;    ///< top (positive) or draw, −1..1
    float torqueZValue = 0.0f;    ///< side, −1..1
    bool showGuidelineFlag = true;
    bool isCueBallPressed = false;

    bool isMouseButtonPressed = false;
    bool noObstaclesFlag = true;
    std::array<glm::vec3, Game::kObjectBallCount> ballPositions{};
    float cueBallYPos = 0.0f;
    float cueBallRadius = 0.0f;
    glm::vec3 cueBallSpawnPosition{0.0f};
    glm::vec3 initialCenterObjectPosition{0.0f};
    glm::vec3 mousePos{0.0f};
    glm::vec3 tempPos{0.0f};
    float addedCueYPos = 0.6f; ///< m above the resting height while carried
    std::array<int, 15> ballInPos{};
    /// Balls 0..6 and 8..14, filled when the object is created and not used further.
    std::vector<int> solidBallList, stripeBallList;

    /// The break has been struck: until then the rack's balls only touch, and no contact of theirs is a
    /// break.
    bool breakStruck = false;

    bool handImageShown = true;
    bool markerShown = false;
    bool headStringShadingShown = false;

    GameState CurrentGameState() const { return currentGameState_; }
    void SetCurrentGameState(GameState state);

    // ---- operations the controls call ---------------------------------------------------------------------
    void RotateCueStick(glm::vec2 dragDirection, float dragDistance, glm::vec3 touchPoint);
    void SetRotate(float step);
    void TapAndRotateCueStick(float angle);
    void LocalRotateStick(float yaw, float magnitude);
    void UpdateForceValue(float power);
    void StrikeTheBall(float torqueZ, float torqueX);
    void OnPointerDownFunction();
    void OnDragFunction(glm::vec3 point);
    void OnPointerUpFunction();
    void OnCueSpinClicked();
    /// The control for the ball in hand: the match's free-spot search, and the ball in hand anywhere.
    void ResetCueBall();
    void SetCueBallInHand();
    void ResetCueStick();
    void ShowHandImage(bool on);

    float CurrentYaw() const;
    glm::vec3 CueBallPosition() const;
    bool InHandState() const;
    /// The pressed flag is cleared this long after a release, in scaled time.
    void ClearPressedLater(double seconds);

    ScreenArea& TouchLayer() { return *screenArea_; }
    CueSpin& Spin() { return *cueSpinSpot_; }
    Force& Power() { return *forceUpdater_; }
    UiPanel cueSpinScreen{false};
    UiPanel cueBallIndicator{true};
    UiButton ballInHand{true};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Game::MatchPhysics* Physics() const;
    Routine ResetGameFlag();
    Routine Rotate(float yaw, float magnitude);
    Routine ProcessTurnCompletion();
    Routine ResetRoutine();
    Routine ClearPressed(double seconds);
    void OnBallsStopped(GameState state);
    void OnPotted(int ball);
    void ReturnPottedCueBall();
    void ShowStickAndGuides(bool on);
    /// The in-hand marker, and the head-string area's shading.
    void ShowMarker(bool on);
    void ShowShading(bool on);
    void SetGuides(bool on);

    GameState currentGameState_ = GameState::isItCueballBreak;
    bool cueBallPotted_ = false;
    RoutineId rotateStick_, resetGameFlag_, completion_, reset_, pressed_;
    std::unique_ptr<ScreenArea> screenArea_;
    std::unique_ptr<CueSpin> cueSpinSpot_;
    std::unique_ptr<Force> forceUpdater_;
    std::uint64_t stoppedSlot_ = 0, pottedSlot_ = 0;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor::GameplayTest
