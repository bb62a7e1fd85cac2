/*
 * Plays a bot's seat by polling the match in Update and starting coroutines that call a pocket,
 * place the cue ball, or plan and strike a shot. Planning works on a BotTable snapshot from
 * CaptureTable, and its outcome reaches the match through the stick, pocket-call and cue-ball
 * managers. The turn can pass during a routine's waits, so IsBotTurn is asked again before the
 * next command goes out. The flags thinking, strikeInProgress and isHandlingCueInHand carry the
 * state from frame to frame and decide what Update may start.
 */
#include "bot/seat/BotNetwork.h"

#include "bot/planning/CueBallPlacement.h"
#include "bot/planning/PlanMath.h"
#include "bot/planning/PocketChoice.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"
#include "match/aim/Aimer.h"
#include "match/aim/GeometrySlave.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/hud/HudManager.h"
#include "match/rules/PocketCall.h"

#include <glm/gtc/quaternion.hpp>

#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Pellucor::Bot {
namespace {

// Of unit length, as glm::angleAxis needs for a pure rotation.
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 Flat(glm::vec3 v)
{
    return {v.x, 0.0f, v.z};
}

/// The signed angle about +y that turns `from` onto `to`, in degrees (-180..180).
float SignedAngleAboutUp(glm::vec3 from, glm::vec3 to)
{
    // A positive turn about +y takes +x towards -z.
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    // Turning (1, 0, 0) onto (0, 0, -1) gives cross 1 and dot 0, so +90. The inputs need not be
    // normalized, since atan2 depends only on the ratio and signs, and a zero vector gives no
    // error.
    return glm::degrees(std::atan2(cross, dot));
}

/// `v` turned about +y by `degrees`.
glm::vec3 TurnedAboutUp(glm::vec3 v, float degrees)
{
    return glm::angleAxis(glm::radians(degrees), kUp) * v;
}

std::string VecText(glm::vec3 v)
{
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

/// Announces a blocking planning call to the App's probe, if one listens.
template <class F>
auto Measured(App& app, F&& work)
{
    auto* probe = app.Service<PlanProbe>();
    if (probe)
        probe->Begin();
    // The work has to return a value and finish synchronously: the result is held while End is
    // announced, so a callable that returns void would not compile.
    auto result = work();
    if (probe)
        probe->End();
    return result;
}

} // namespace

void BotNetwork::SetData(const QJsonObject& profile)
{
    botName = profile.value("username").toString().toStdString();
    botUId = profile.value("userUid").toString().toStdString();
    botGameId = profile.value("gameId").toString().toStdString();
    // Accepts a JSON number or a string holding one: "3" becomes 3, while "abc" or a missing key
    // gives the fallback.
    const auto number = [](const QJsonValue& v, int fallback) {
        if (v.isDouble())
            return v.toInt();
        bool ok = false;
        const int parsed = v.toString().toInt(&ok);
        return ok ? parsed : fallback;
    };
    avatarEnv = number(profile.value("avatar").toObject().value("env"), 1);
    const QJsonObject tools = profile.value("usedBilliardTool").toObject();
    cueEnv = number(tools.value("cueEnv"), 1);
    tableEnv = number(tools.value("tableEnv"), 1);
    ballEnv = number(tools.value("ballEnv"), 1);
}

void BotNetwork::OnNetworkSpawn()
{
    PlayerNetwork::OnNetworkSpawn();
    App& app = GetApp();
    isBot = true;
    // CaptureTable passes this radius on to the planning; without match physics the member keeps
    // its default.
    if (const auto* physics = Game::MatchPhysics::Instance(app))
        ballRadius = physics->World().Radius(physics->Body(Game::kCueBallIndex));
    // Only the server enters the seat into the match, so playerData stays without an id from here
    // on other peers.
    if (IsServer())
        StartRoutine(WaitAndSendData());
    simProxy = std::make_unique<SimProxy>(app);
    // Without the table geometry the proxy stays uninitialized, and its rollouts then report a
    // miss.
    if (auto* geometry = Game::GeometrySlave::Instance(app))
        simProxy->Init(geometry->pockets);
}

Routine BotNetwork::WaitAndSendData()
{
    co_await WaitUntil{[this] { return IsServer(); }};
    Network::PlayerData record;
    record.username = QString::fromStdString(botName);
    // A profile without an id gets one from the network object, such as BOT_12, because IsBotTurn
    // recognizes the seat by this id.
    record.gameId =
        QString::fromStdString(botGameId.empty() ? fmt::format("BOT_{}", NetworkObjectId()) : botGameId);
    record.uid = QString::fromStdString(botUId);
    record.rank = "Bot";
    record.avatarEnv = avatarEnv;
    record.cueEnv = cueEnv;
    record.tableEnv = tableEnv;
    record.ballEnv = ballEnv;
    record.matchType = 1;
    record.totalEarnings = 0;
    if (auto* gm = Game::GameManager::Instance(GetApp()))
        gm->AddPlayer(*this, record);
    // Until this assignment the id is empty and IsBotTurn is false, so Update starts nothing for a
    // seat that has not registered.
    playerData = record;
}

bool BotNetwork::IsBotTurn() const
{
    const auto* gm = Game::GameManager::Instance(GetApp());
    // The empty check keeps an unregistered seat from matching a current player whose id is empty
    // as well.
    return gm && gm->currentPlayer && !playerData.gameId.isEmpty() &&
           gm->currentPlayer->id == playerData.gameId.toStdString();
}

bool BotNetwork::PocketChoicePending() const
{
    const auto* call = Game::PocketCall::Instance(GetApp());
    // A call is open while no pocket has been chosen and either the prompt is shown or the
    // selection flag is set.
    return call && !call->choosedPocket8Ball && (call->ChoosePocket8Ball.Shown() || call->selectPocket8Ball);
}

void BotNetwork::Update()
{
    if (thinking)
        return;
    if (!IsBotTurn()) {
        // A strike mark left from the last turn would otherwise hold up the start of the next one.
        strikeInProgress = false;
        return;
    }
    App& app = GetApp();
    // After a strike the bot holds still while the HUD reports its timer stopped, so it does not
    // plan again on moving balls. Without a HUD the mark is dropped on the next frame.
    if (strikeInProgress) {
        const auto* hud = Hud::HudManager::Instance(app);
        if (hud && hud->stopTimer)
            return;
        strikeInProgress = false;
    }
    const auto* gm = Game::GameManager::Instance(app);
    // Like a human's phone, the bot acts only while its seat may aim: never during a shot or after the end.
    if (!gm || !gm->isGameInit.Value() || !Game::GameManager::IsAimingState(gm->CurrentGameState()))
        return;
    // The pocket call comes before planning, because ThinkAndPlay hands the called pocket to the
    // shot search.
    if (PocketChoicePending()) {
        if (IsServer()) {
            thinking = true;
            StartRoutine(ChoosePocketRoutine());
        }
        return;
    }
    if (gm->CurrentGameState() == Game::GameState::isItResetCueballOn && !isHandlingCueInHand) {
        if (IsServer())
            StartRoutine(HandleCueBallInHandRoutine());
        return;
    }
    // Raised before the routine starts so that the next frame cannot start a second one. Each exit
    // of ThinkAndPlay has to lower it again, or Update would return at its first line from then
    // on.
    thinking = true;
    StartRoutine(ThinkAndPlay());
}

// Copies the match state into a plain record so that planning never reads the live world. Whatever
// belongs to a manager that is absent keeps the BotTable defaults.
BotTable BotNetwork::CaptureTable() const
{
    App& app = GetApp();
    BotTable table;
    table.ballRadius = ballRadius;
    const auto* physics = Game::MatchPhysics::Instance(app);
    const auto* gm = Game::GameManager::Instance(app);
    auto* geometry = Game::GeometrySlave::Instance(app);
    if (physics) {
        const auto& world = physics->World();
        const auto& ball = physics->Numbers().ball;
        // Position, radius and mass come from each body, but damping comes from the ball numbers
        // shared by the whole set.
        const auto record = [&](int index) {
            const Physics::BodyId body = physics->Body(index);
            return BotBall{index,
                           Game::BallName(index),
                           world.Position(body),
                           world.Radius(body),
                           world.Mass(body),
                           ball.linearDamping,
                           ball.angularDamping};
        };
        for (int index = 0; index < Game::kBallCount; ++index)
            if (physics->InPlay(index))
                table.inPlay.push_back(record(index));
        // The cue ball is recorded whether or not InPlay reports it, so the planning has it while
        // it is being placed too.
        table.cueBall = record(Game::kCueBallIndex);
        table.cueColliderRadius = world.Radius(physics->Body(Game::kCueBallIndex));
        // Extents are half sizes: centre 0 with extent 0.6 spans -0.6 to 0.6. The height is
        // dropped, and the lower corner comes first.
        const auto area = [](const Table::Area& a) {
            return PlacementArea{{a.centre.x - a.extents.x, a.centre.z - a.extents.z},
                                 {a.centre.x + a.extents.x, a.centre.z + a.extents.z}};
        };
        table.headStringArea = area(physics->Layout().headStringArea);
        table.floorArea = area(physics->Layout().floorArea);
    }
    if (gm) {
        if (gm->currentPlayer)
            table.targets = gm->currentPlayer->remainingBalls;
        // The lambda keeps a raw pointer to the GameManager, so the table must not be used after
        // that manager is gone.
        table.checkGroupType = [gm](const std::string& name) { return gm->CheckGroupType(name); };
        table.breakState = gm->CurrentGameState() == Game::GameState::isItCueballBreak;
    }
    if (geometry) {
        table.pockets = geometry->pockets;
        table.rails = geometry->GetRailLineSegments2D();
    }
    if (const auto* stick = Game::CueStickManager::Instance(app))
        table.maxTargetSpeed = stick->maxTargetSpeed;
    return table;
}

// For an aim along (0, 0, -1) the result is -90; the stick then takes yaw +90, which points along
// (0, 0, -1) again.
float BotNetwork::StickAngleFor(glm::vec3 direction)
{
    // The stick takes yaw = -angle, and yaw Y aims along (cos Y, 0, -sin Y): so the angle is the turn
    // from the aim onto the reference axis +x.
    return SignedAngleAboutUp(Flat(direction), glm::vec3{1.0f, 0.0f, 0.0f});
}

glm::vec3 BotNetwork::AimOrigin() const
{
    const auto* physics = Game::MatchPhysics::Instance(GetApp());
    return physics ? physics->World().Position(physics->Body(Game::kCueBallIndex)) : glm::vec3{0.0f};
}

Routine BotNetwork::ThinkAndPlay()
{
    App& app = GetApp();
    thinking = true;
    co_await RealSeconds(tuning.thinkDelay);
    if (!IsBotTurn()) {
        thinking = false;
        co_return;
    }
    // A pocket call can open during the wait. Lowering the flag lets Update start
    // ChoosePocketRoutine on a later frame.
    if (PocketChoicePending()) {
        thinking = false;
        GameLogger::Log(app, "BilliardBot: ThinkAndPlay -> choose pocket active, aborting think");
        co_return;
    }
    // Taken after the wait, so the plan rests on the table as it stands now.
    const BotTable table = CaptureTable();
    // An empty optional leaves the planner free to consider any pocket.
    const std::optional<int> called = choosePocketDone ? std::optional<int>(bestIndex) : std::nullopt;
    std::vector<ShotCandidate> candidates =
        Measured(app, [&] { return BuildShotCandidates(app, table, tuning, simProxy.get(), called); });
    if (candidates.empty()) {
        co_await DoRandomWeakShot();
        thinking = false;
        co_return;
    }
    // Best score first: both the simulation loop and the fallback below pick by rank. Candidates
    // with equal scores come in no fixed order.
    std::sort(candidates.begin(), candidates.end(),
              [](const ShotCandidate& a, const ShotCandidate& b) { return a.score > b.score; });
    // Only a bot of full accuracy searches for a power by simulation; the others go straight to
    // the heuristic shot with its deliberate errors.
    if (tuning.enableSimulation && tuning.accuracy >= 1.0f) {
        const int tries = std::min<int>(tuning.maxCandidatesToSimulate, static_cast<int>(candidates.size()));
        for (int i = 0; i < tries; ++i) {
            const ShotCandidate candidate = candidates[static_cast<std::size_t>(i)];
            const std::optional<float> power = Measured(
                app, [&] { return FindPowerForCandidate(app, table, tuning, simProxy.get(), candidate); });
            // The first candidate that yields a power is played, without spin. If none does,
            // control falls through to the heuristic shot.
            if (power) {
                co_await ExecuteShot(candidate, *power, 0.0f, 0.0f);
                thinking = false;
                co_return;
            }
        }
    }
    const int count = static_cast<int>(candidates.size());
    const float r = app.Rng().Range(0.0f, 1.0f);
    // With accuracy 0.8, a draw up to 0.8 takes the best candidate and a higher one takes a
    // candidate ranked below it. A single candidate is always index 0.
    const int index = (r <= tuning.accuracy || count < 2) ? 0 : app.Rng().Range(1, std::min(count, 3));
    co_await ExecuteShotHeuristic(candidates[static_cast<std::size_t>(index)], table);
    thinking = false;
}

void BotNetwork::Strike(float torqueZ, float torqueX)
{
    App& app = GetApp();
    auto* stick = Game::CueStickManager::Instance(app);
    auto* gm = Game::GameManager::Instance(app);
    // The turn may have passed during the waits (a time-out): the bot strikes for its own seat only,
    // never with the id of the seat that is on turn now.
    if (!stick || !gm || !IsBotTurn())
        return;
    const auto* parent = stick->cueStickParent.Get();
    const glm::vec3 rotation = parent ? glm::degrees(glm::eulerAngles(parent->Rotation())) : glm::vec3{0.0f};
    glm::vec3 aim{0.0f};
    if (const auto* aimer = Game::Aimer::Instance(app))
        aim = aimer->GetAimingDirection();
    // An aim line of almost no length has no usable direction, so the stick's own aim stands in
    // for it.
    if (glm::length(aim) < 1e-4f)
        aim = stick->StickAim();
    stick->StrikeTheBallRpc(rotation, playerData.gameId, torqueZ, torqueX, aim);
    stick->UpdateForceValueRpc(-0.2f);
    // Set only once the strike has been sent. The early return above leaves it down, so Update is
    // not held up by a shot that never happened.
    strikeInProgress = true;
}

// Each wait below may outlast the turn (a time-out): the bot then stops, so that it never turns,
// powers or strikes for the seat that is on turn now.
Routine BotNetwork::ExecuteShot(ShotCandidate chosen, float powerNormalized, float torqueZ, float torqueX)
{
    App& app = GetApp();
    auto* stick = Game::CueStickManager::Instance(app);
    if (!stick)
        co_return;
    const glm::vec3 o = AimOrigin();
    glm::vec3 d = Flat(chosen.ghostPos - o);
    // A vector shorter than 0.01 is left as it is, which avoids dividing by zero; StickAngleFor
    // does not depend on the length.
    if (glm::dot(d, d) > 0.0001f)
        d = glm::normalize(d);
    stick->TapAndRotateCueStickRpc(StickAngleFor(d));
    // The power follows only after the time allotted for the stick's turn.
    co_await RealSeconds(tuning.aimRotateDuration);
    if (!IsBotTurn())
        co_return;
    stick->UpdateForceValueRpc(Plan::Limit(powerNormalized, tuning.minPower, tuning.maxPower));
    co_await RealSeconds(tuning.settleBeforeStrike);
    if (!IsBotTurn())
        co_return;
    Strike(torqueZ, torqueX);
}

// Plays a candidate without simulation: the aim and power come from geometry, and both are blurred
// more the lower the accuracy is. Cut angle and distance then adjust power, waiting time and spin.
Routine BotNetwork::ExecuteShotHeuristic(ShotCandidate chosen, BotTable table)
{
    App& app = GetApp();
    auto* stick = Game::CueStickManager::Instance(app);
    if (!stick)
        co_return;
    const glm::vec3 o = AimOrigin();
    glm::vec3 d = Flat(chosen.ghostPos - o);
    if (glm::dot(d, d) > 0.0001f)
        d = glm::normalize(d);
    const BotBall* ball = table.Ball(chosen.ball);
    // A ball missing from the table falls back to the contact point, and a pocket index out of
    // range falls back to the ball itself, so no lookup leaves its bounds.
    const glm::vec3 b = ball ? ball->position : chosen.ghostPos;
    const glm::vec3 pocket = chosen.pocket >= 0 && chosen.pocket < static_cast<int>(table.pockets.size())
                                 ? table.pockets[static_cast<std::size_t>(chosen.pocket)]
                                 : b;
    const glm::vec3 toBall = Plan::Normalized(Flat(b - o));
    const glm::vec3 toPocket = Plan::Normalized(Flat(pocket - b));
    // The cut is the angle between the cue ball's line to the ball and the ball's line to the
    // pocket, so 0 is a straight shot.
    const float cut = Plan::Angle(toBall, toPocket);

    // Accuracy 0.8 allows 3.6 degrees either way, and a cut above 30 narrows that to 1.26. Full
    // accuracy gives no error.
    float error = (1.0f - tuning.accuracy) * 18.0f;
    if (cut > 30.0f)
        error *= 0.35f;
    d = TurnedAboutUp(d, app.Rng().Range(-error, error));
    stick->TapAndRotateCueStickRpc(StickAngleFor(d));
    co_await RealSeconds(tuning.aimRotateDuration);
    if (!IsBotTurn())
        co_return;

    // Accuracy 0.8 gives 0.05, so the estimated power is scaled by 0.95 to 1.05.
    const float jitter = 0.25f * (1.0f - tuning.accuracy);
    const auto limited = [&](float p) { return Plan::Limit(p, tuning.minPower, tuning.maxPower); };
    float p = limited(EstimatePowerNormalized(table, tuning, chosen) *
                      app.Rng().Range(1.0f - jitter, 1.0f + jitter));
    // The boost grows from nothing at 25 degrees to 25 percent at 90: a cut of 57.5 multiplies the
    // power by 1.125. The limit is applied again because the factor can push the power past the
    // maximum.
    if (cut > 25.0f)
        p = limited(p * (1.0f + 0.25f * Plan::Clamp01((cut - 25.0f) / 65.0f)));
    // The whole path relative to the tuning scale, capped at 1. A value of 0.8 raises the power by
    // 7.5 percent, and the cap keeps the raise to 12.5.
    const float dist = Plan::Clamp01((chosen.dCueGhost + chosen.dObjPocket) / tuning.tableScaleForPower);
    if (dist > 0.5f)
        p = limited(p * (1.0f + 0.25f * (dist - 0.5f)));
    stick->UpdateForceValueRpc(p);
    // Long or thin shots wait a tenth of a second longer before the strike.
    co_await RealSeconds(tuning.settleBeforeStrike + ((dist > 0.5f || cut > 30.0f) ? 0.1f : 0.0f));
    if (!IsBotTurn())
        co_return;

    float torqueZ = 0.0f, torqueX = 0.0f;
    if (cut > 18.0f) {
        // A cut of 54 at accuracy 0.8 gives s = 0.2 * 0.5 = 0.1, so a side torque of 0.09 and a
        // torqueX of -0.03. At full accuracy s is 0 and only the base values 0.06 and -0.02
        // remain.
        const float s = Plan::Clamp01((1.0f - tuning.accuracy) * Plan::Clamp01((cut - 18.0f) / 72.0f));
        // Right-hand side (positive) when the object ball's line turns clockwise, seen from above, from the
        // cue ball's: the turn about up is counted the other way.
        const float side = SignedAngleAboutUp(toBall, toPocket) <= 0.0f ? 1.0f : -1.0f;
        torqueZ = side * (0.06f + 0.3f * s);
        torqueX = -(0.02f + 0.1f * s);
    }
    Strike(torqueZ, torqueX);
}

Routine BotNetwork::DoRandomWeakShot()
{
    App& app = GetApp();
    auto* stick = Game::CueStickManager::Instance(app);
    if (!stick)
        co_return;
    // The angle is measured from the +x axis and takes no account of where the balls lie.
    stick->TapAndRotateCueStickRpc(app.Rng().Range(-10.0f, 10.0f));
    co_await RealSeconds(0.35);
    if (!IsBotTurn())
        co_return;
    // The power sits 18 percent of the way up the range: limits of 0.2 and 1.0 give 0.344.
    stick->UpdateForceValueRpc(tuning.minPower + 0.18f * (tuning.maxPower - tuning.minPower));
    co_await RealSeconds(0.25);
    if (!IsBotTurn())
        co_return;
    Strike(0.0f, 0.0f);
}

Routine BotNetwork::ChoosePocketRoutine()
{
    App& app = GetApp();
    thinking = true;
    // The earlier call is dropped first, so that an aborted choice cannot leave ThinkAndPlay
    // aiming at an old pocket.
    choosePocketDone = false;
    co_await RealSeconds(0.6);
    if (!IsBotTurn()) {
        thinking = false;
        GameLogger::Log(app, "BilliardBot: ChoosePocketRoutine -> not my turn, aborting think");
        co_return;
    }
    const BotTable table = CaptureTable();
    const int best = Measured(app, [&] { return ChoosePocket(app, table); });
    bestIndex = best;
    GameLogger::Log(app, fmt::format("BilliardBot: ChoosePocketRoutine -> choosing pocket {}", best));
    // A negative index means that no pocket was found. If the call is still open, Update starts
    // this routine again on a later frame.
    if (best < 0) {
        GameLogger::LogWarning(app, "BilliardBot: ChoosePocketRoutine -> no pocket chosen");
        choosePocketDone = false;
    } else {
        if (auto* call = Game::PocketCall::Instance(app))
            call->SelectPocket8Ball(best);
        choosePocketDone = true;
    }
    thinking = false;
}

// Places the cue ball as a press, a drag and a release with short waits between them.
Routine BotNetwork::HandleCueBallInHandRoutine()
{
    App& app = GetApp();
    if (!IsServer() || isHandlingCueInHand)
        co_return;
    auto* hand = Game::CueBallManager::Instance(app);
    if (!hand)
        co_return;
    // Raised before the first wait, so neither Update nor a second call can begin another
    // placement in the meantime.
    isHandlingCueInHand = true;
    GameLogger::Log(app, "BilliardBot: HandleCueBallInHandRoutine start");
    hand->OnPointerDownFunctionRpc();
    co_await RealSeconds(0.2);
    if (!IsBotTurn()) {
        isHandlingCueInHand = false;
        co_return;
    }
    const BotTable table = CaptureTable();
    // The current position is the last resort. The scored search goes first, and the search for
    // just a free spot runs only when the scored one finds nothing.
    glm::vec3 spot = AimOrigin();
    if (const auto best = Measured(app, [&] { return FindBestCueBallPosition(app, table, tuning); })) {
        spot = *best;
        GameLogger::Log(app, "BilliardBot: chosen cue pos (scored) " + VecText(spot));
    } else if (const auto free = Measured(app, [&] { return FindFreeCueBallPosition(app, table, tuning); })) {
        spot = *free;
        GameLogger::Log(app, "BilliardBot: chosen cue pos (fallback) " + VecText(spot));
    } else {
        GameLogger::Log(app, "BilliardBot: no free cue pos found -> fallback to current cue pos");
    }
    hand->OnDragFunctionRpc(spot.x, spot.z);
    co_await RealSeconds(0.08);
    if (!IsBotTurn()) {
        isHandlingCueInHand = false;
        co_return;
    }
    hand->OnPointerUpFunctionRpc();
    // The flag stays up through this wait, so Update starts no new placement right after the
    // release.
    co_await RealSeconds(0.12);
    isHandlingCueInHand = false;
    GameLogger::Log(app, "BilliardBot: HandleCueBallInHandRoutine done");
}

} // namespace Pellucor::Bot
