#pragma once

#include "bot/planning/BotTable.h"
#include "bot/planning/BotTuning.h"
#include "bot/planning/ShotPlanner.h"
#include "bot/planning/SimProxy.h"
#include "engine/runtime/App.h"
#include "match/game/PlayerNetwork.h"

#include <memory>
#include <string>

namespace Pellucor::Bot {

/// The computer opponent's seat. Its server copy joins the match with a record built from the bot
/// profile, watches every frame whether it is on turn, and then plays through the very calls a human's
/// phone sends: it turns the stick, sets the power, strikes, calls the 8-ball's pocket and carries the
/// cue ball in hand. Its copies on the clients have no record and never act.
class BotNetwork : public Network::PlayerNetwork
{
public:
    BotNetwork() { isBot = true; }
    explicit BotNetwork(const BotTuning& t, std::string env) : tuning(t), botEnv(std::move(env))
    {
        isBot = true;
    }

    BotTuning tuning;
    std::string botEnv;
    std::string botName = "BOT";
    std::string botUId;
    std::string botGameId;
    int avatarEnv = 1, cueEnv = 1, tableEnv = 1, ballEnv = 1;

    std::unique_ptr<SimProxy> simProxy;
    /// The cue ball's world radius, from its collider when the seat spawns.
    float ballRadius = 0.028575f;
    /// A think or pocket-call routine runs.
    bool thinking = false;
    /// The bot has struck and waits for the turn to complete and the stick to come back.
    bool strikeInProgress = false;
    /// The cue ball placement runs.
    bool isHandlingCueInHand = false;
    /// The 8-ball's pocket was called; the planning then aims at `bestIndex` only.
    bool choosePocketDone = false;
    int bestIndex = -1;

    /// Server, before the spawn: the identity from the bot profile.
    void SetData(const QJsonObject& profile) override;
    bool IsBotTurn() const;
    /// The table at rest as the planning sees it, from this peer's match.
    BotTable CaptureTable() const;
    /// The stick angle that `TapAndRotateCueStickRpc` takes to aim along `direction` (table plane).
    static float StickAngleFor(glm::vec3 direction);

protected:
    void OnNetworkSpawn() override;
    void Update() override;

private:
    Routine WaitAndSendData();
    Routine ThinkAndPlay();
    Routine ExecuteShot(ShotCandidate chosen, float powerNormalized, float torqueZ, float torqueX);
    /// `table`: the resting table the candidate was planned on.
    Routine ExecuteShotHeuristic(ShotCandidate chosen, BotTable table);
    Routine DoRandomWeakShot();
    Routine ChoosePocketRoutine();
    Routine HandleCueBallInHandRoutine();
    /// The stick's rotation, the seat's id and the aim line's direction go with every strike.
    void Strike(float torqueZ, float torqueX);
    bool PocketChoicePending() const;
    /// Where the stick turns about (the cue ball).
    glm::vec3 AimOrigin() const;
};

/// Measures the planning calls that block the server's frame; the game itself only announces them.
/// A bench or a test adds its own as the App's service of this type.
class PlanProbe : public AppService
{
public:
    explicit PlanProbe(App& /*app*/) {}
    virtual void Begin() {}
    virtual void End() {}
};

} // namespace Pellucor::Bot
