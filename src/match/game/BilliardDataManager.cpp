/*
 * Holds the equipment on show and the shot-control settings, and fires equipmentChanged after each
 * change of equipment. Awake loads the settings; SetupBilliard must run before ChangeCueStick can
 * pick a cue.
 */
#include "match/game/BilliardDataManager.h"

#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "match/game/Equipment.h"

namespace Pellucor::Data {

BilliardDataManager* BilliardDataManager::Instance(App& app)
{
    return app.Singletons().Get<BilliardDataManager>();
}

void BilliardDataManager::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    // Without a store the defaults of the fields stay.
    if (auto* prefs = app.Service<Prefs>()) {
        TapToAimFlag = prefs->GetInt("tap to aim", 0);
        AimingWheelFlag = prefs->GetInt("aiming wheel", 0);
        CueSensitivity = prefs->GetInt("cue sensitivity", 1);
        // Written back so that the store holds a value after the first start as well.
        prefs->SetInt("cue sensitivity", CueSensitivity);
        PowerBarLocationFlag = prefs->GetInt("powerbar location", 0);
    }
}

void BilliardDataManager::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

void BilliardDataManager::SetupBilliard(int envBilliard, int envBall, int envCue1, int envCue2)
{
    tableSet = Game::ItemOrFirst(envBilliard, Game::kTableCount);
    // Both 0 and 7 give set 1.
    ballSet = envBall >= 2 && envBall <= Game::kBallSetCount ? envBall : 1;
    cues[0] = Game::ItemOrFirst(envCue1, Game::kCueCount);
    cues[1] = Game::ItemOrFirst(envCue2, Game::kCueCount);
    cueCount = 2;
    equipmentChanged();
}

void BilliardDataManager::ChangeCueStick(bool firstPlayer)
{
    // Before SetupBilliard the count is 0 and the shown cue stays, though the signal still fires.
    if (cueCount > 1)
        shownCue = firstPlayer ? 0 : 1;
    equipmentChanged();
}

} // namespace Pellucor::Data
