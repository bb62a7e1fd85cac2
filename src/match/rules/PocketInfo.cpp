/*
 * Reports a dropped ball to the board and then plays the feedback for it.
 */
#include "match/rules/PocketInfo.h"

#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/device/VibrationManager.h"
#include "match/rules/BoardManager.h"

namespace Pellucor::Game {

void PocketInfo::OnBallEntered(int ball)
{
    App& app = GetApp();
    if (auto* board = BoardManager::Instance(app))
        board->PocketedBallDetails(ball, pocketIndex);
    // The effect and sound do not depend on a board being present; the vibration needs a Prefs
    // service as well as the setting at 1.
    effectIn.Restart("play");
    GlobalAudio::PlaySoundAtPos(app, TypeAudio::SFX, "BalltoPocket", position);
    const auto* prefs = app.Service<Prefs>();
    if (prefs && prefs->GetInt(SettingsKeys::kVibrating) == 1)
        VibrationManager::VibrateShort(app);
}

} // namespace Pellucor::Game
