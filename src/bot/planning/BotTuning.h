#pragma once

namespace Pellucor::Bot {

/// One difficulty of the computer opponent. The defaults apply where a template sets nothing.
struct BotTuning
{
    /// 0..1: the pick among candidates, the simulated power search (only at 1), aim error, power
    /// jitter and spin all follow it.
    float accuracy = 0.8f;
    /// Every power sent to the stick lies in this range (0..1 of full power).
    float minPower = 0.12f, maxPower = 0.95f;
    float thinkDelay = 0.6f;          ///< s of real time before planning
    float aimRotateDuration = 0.5f;   ///< s after turning the stick
    float settleBeforeStrike = 0.35f; ///< s after setting the power
    /// m: the shot length (cue to contact plus ball to pocket) that counts as a full-power shot.
    float tableScaleForPower = 8.0f;
    bool enableSimulation = true;
    float simMaxTime = 1.0f; ///< s simulated per rollout at most
    int simMaxSteps = 60;
    float simFixedDelta = 0.02f; ///< s per rollout step
    float simPowerMin = 0.05f, simPowerMax = 1.0f;
    float pocketAcceptRadius = 0.18f; ///< m
    int maxCandidatesToSimulate = 2;
    int maxCuePlaceAttempts = 300;
    float cuePlaceTolerance = 0.03f;    ///< m
    float pocketAvoidanceRadius = 0.5f; ///< m
    float tableInset = 0.1f;            ///< m
};

} // namespace Pellucor::Bot
