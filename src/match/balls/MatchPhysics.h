#pragma once

#include "engine/physics/World.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Signal.h"
#include "match/balls/BallRules.h"
#include "match/balls/BallSet.h"
#include "match/game/GameState.h"
#include "match/table/TableWorld.h"

#include <array>
#include <optional>
#include <vector>

namespace Pellucor {
class SceneObject;
}

namespace Pellucor::Game {

/// The table in motion on one peer: owns the physics world built from the table, steps it in the fixed
/// step, applies the board's stop rule, hands each contact to the ball it concerns and keeps each ball's
/// scene object on its body. Every peer runs the same code; the server alone stamps collisions, gives the
/// break push, reports the first ball hit and decides that the table has come to rest.
class MatchPhysics : public Component
{
public:
    explicit MatchPhysics(const Table::TableSpec& numbers = {});
    ~MatchPhysics() override;

    static MatchPhysics* Instance(App& app);

    const Table::TableSpec& Numbers() const { return numbers_; }
    const Table::TableLayout& Layout() const { return layout_; }
    Physics::World& World() { return world_; }
    const Physics::World& World() const { return world_; }

    /// Makes the ball's body where its object stands, at rest. Index 0..14 object balls, 15 the cue ball.
    void RegisterBall(int index, SceneObject& object);
    Physics::BodyId Body(int index) const;
    SceneObject* BallObject(int index) const;
    /// The ball index of a body, or -1.
    int IndexOf(Physics::BodyId body) const;

    /// The balls still on the table (the cue ball included), in index order; a ball leaves when it starts
    /// its glide into the tray.
    std::vector<int> remainingBallsInPlay;
    void RemoveFromPlay(int index);
    bool InPlay(int index) const;
    /// Where the object balls lie, for the cue ball in hand's clearance: a ball no longer on the table lies
    /// infinitely far, so it never blocks a spot.
    std::array<glm::vec3, kObjectBallCount> ObjectBallPositions() const;

    StopRule stopRule;
    /// Set when the server has found the table at rest and its turn completion runs; whoever runs the
    /// completion clears it.
    bool isProcessingTurnCompletion = false;
    /// Game time (s) of each ball's last collision; written on the server only.
    std::array<double, kBallCount> lastCollisionTime{};

    /// The board's pass of every step: stop and damp slow balls. Runs only in the two rolling states.
    void ApplyAutoStopAndDamping(float dt);
    /// Every ball in play is at rest on the bed (or in a pocket): none is off it, however slowly it moves.
    bool AreAllBallsStopped() const;
    /// The ball is above the bed and falls: a free body that gravity pulls, higher than one lying on it.
    bool InFlight(int index) const;
    /// How far above the bed a ball's centre may lie and still count as lying on it, m.
    static constexpr float kOnTheBedTolerance = 0.001f;

    /// Puts a ball at once where it is asked: zero velocities, asleep until touched; the object follows.
    void PlaceBall(int index, Physics::Vec3 position, Physics::Quat rotation);
    void PlaceBall(int index, Physics::Vec3 position);
    /// Freezes (or frees) every ball in play, the cue ball included.
    void SetRemainingBallsKinematic(bool kinematic);

    /// The match state and whether the match has begun; from the match manager, or these fallbacks on a
    /// table that has none (tools and tests).
    GameState State() const;
    bool GameInit() const;
    bool IsServer() const;
    GameState fallbackState = GameState::isGameOn;
    bool fallbackInit = false;

    /// Server: the table came to rest in a rolling state (the state is given).
    Signal<GameState> allBallsStopped;
    /// Every peer: a ball dropped far enough into a pocket to stay (ball index, pocket index).
    Signal<int, int> ballEnteredPocket;
    /// Server: the cue ball began to touch an object ball (its index) while no turn completion runs.
    Signal<int> cueBallHitBall;
    /// Every peer: a contact of a ball (its index), told from that ball's side, after the step in which it
    /// happened; for a table whose balls carry handlers other than the match's (the sandbox).
    Signal<int, const Physics::ContactEvent&> ballContact;

    /// Every peer: a strike was applied to this table, or the next shot's reset came. The stop rule of a
    /// shot starts on the same physics step after its strike on every peer (the step the server's rolling
    /// state falls on), so no peer's copy damps a step earlier or later than another's for the frame the
    /// state message happened to arrive in.
    void StrikeApplied() { stepsSinceStrike_ = 0; }
    void ShotReset() { stepsSinceStrike_ = -1; }
    /// Within the first 0.4 s of physics after a strike on this table.
    bool InStrikeWindow() const { return stepsSinceStrike_ >= 0 && stepsSinceStrike_ < kStepsToRolling; }
    /// Physics steps from a strike to its rolling state: 0.4 s.
    static constexpr int kStepsToRolling = 20;

    /// One fixed step of the table: the stop rule, the solver, contacts, pockets, glides, objects.
    void Step(float dt);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void DispatchContacts();
    void SyncObjects();

    Table::TableSpec numbers_;
    Table::TableLayout layout_;
    Physics::World world_;
    Table::BuiltTable built_;
    std::array<Physics::BodyId, kBallCount> bodies_{};
    std::array<Handle<SceneObject>, kBallCount> objects_{};
    int stepsSinceStrike_ = -1;
};

} // namespace Pellucor::Game
