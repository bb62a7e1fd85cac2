/*
 * Decides when this phone's player may use the shot controls and shows or hides them to match.
 * Awake publishes the control objects to the view, Start subscribes to signals of the cue stick
 * and the HUD, and Update applies MayAim on each frame. A strike from the power bar sets a latch
 * that makes MayAim false at once; the stick's reset signal releases it and returns the bar, the
 * spin and the wheel to their start.
 */
#include "match/controls/ShotControlsHud.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "match/controls/AimingWheel.h"
#include "match/controls/CanvasInputPositionHandler.h"
#include "match/controls/CueSpinSpot.h"
#include "match/controls/ForceSlider.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/hud/HudManager.h"
#include "match/rules/PocketCall.h"

namespace Pellucor::Hud {

ShotControlsHud* ShotControlsHud::Instance(App& app)
{
    return app.Singletons().Get<ShotControlsHud>();
}

ShotControlsHud::ShotControlsHud()
    : touchLayer_(std::make_unique<CanvasInputPositionHandler>(*this)),
      wheel_(std::make_unique<AimingWheel>(*this)), spin_(std::make_unique<CueSpinSpot>(*this)),
      power_(std::make_unique<ForceSlider>(*this))
{}

// Defined here, where the control types are complete: the header only forward-declares what its
// unique_ptr members must delete.
ShotControlsHud::~ShotControlsHud() = default;

void ShotControlsHud::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    auto* root = app.Service<UiRoot>();
    if (!root)
        return;
    const std::pair<const char*, QObject*> named[] = {
        {"controls.touchLayer", touchLayer_.get()},
        {"controls.aimingWheel", wheel_.get()},
        {"controls.spin", spin_.get()},
        {"controls.power", power_.get()},
    };
    for (const auto& [name, state] : named)
        publications_.push_back(root->Publish(name, *state));
}

void ShotControlsHud::Start()
{
    App& app = GetApp();
    if (auto* stick = Game::CueStickManager::Instance(app)) {
        resetSlot_ = stick->stickReset.Connect([this] {
            // Only this clears the latch after a local strike. The bar goes back through
            // ResetView, which sends no power to the stick.
            struck_ = false;
            power_->ResetView();
            spin_->ResetCueSpinPosition();
            wheel_->ResetAimingWheel();
        });
        // Starts from the stick's present value; the signal then keeps it current.
        indicatorShown_ = stick->indicatorShown;
        indicatorSlot_ = stick->indicatorChanged.Connect([this](bool on) {
            indicatorShown_ = on;
            if (auto* hud = HudManager::Instance(GetApp()))
                hud->EnableCueBallIndicator(on);
        });
    }
    if (auto* hud = HudManager::Instance(app))
        spinSlot_ = hud->cueSpinReset.Connect([this] { spin_->ResetCueSpinPosition(); });
}

void ShotControlsHud::OnDestroy()
{
    App& app = GetApp();
    app.Singletons().ClearIf(this);
    publications_.clear();
    // The connected lambdas capture this, so their slots must be cut before the object is gone.
    if (auto* stick = Game::CueStickManager::Instance(app)) {
        stick->stickReset.Disconnect(resetSlot_);
        stick->indicatorChanged.Disconnect(indicatorSlot_);
    }
    if (auto* hud = HudManager::Instance(app))
        hud->cueSpinReset.Disconnect(spinSlot_);
}

bool ShotControlsHud::MayAim() const
{
    App& app = GetApp();
    // The latch counts from the release itself, without waiting for the stick's own flags, which
    // are tested further down.
    if (app.IsDedicatedServerBuild() || struck_)
        return false;
    const auto* game = Game::GameManager::Instance(app);
    if (!game || !game->isGameInit.Value() || !game->IsMyTurn() ||
        !Game::GameManager::IsAimingState(game->CurrentGameState()))
        return false;
    const auto* stick = Game::CueStickManager::Instance(app);
    if (!stick || stick->strikeInProgress || stick->isStrikeCompleted)
        return false;
    const auto* call = Game::PocketCall::Instance(app);
    return !(call && call->AwaitingChoice());
}

void ShotControlsHud::Update()
{
    const bool aiming = MayAim();
    // Losing the layer while carrying still puts the ball down everywhere.
    if (!aiming && touchLayer_->cueBallPressed)
        touchLayer_->Disable();
    touchLayer_->SetShown(aiming);
    // The bar also needs the stick's indicator, and the wheel the HUD's own switch; without a HUD
    // the wheel stays hidden.
    power_->SetShown(aiming && indicatorShown_);
    spin_->SetShown(aiming);
    const auto* hud = HudManager::Instance(GetApp());
    wheel_->SetShown(aiming && hud && hud->aimingWheel.Shown());
}

Routine ShotControlsHud::ClearPressedAfter(double seconds)
{
    co_await RealSeconds(seconds);
    if (auto* hud = HudManager::Instance(GetApp()))
        hud->SetIsCueBallPressed(false);
}

void ShotControlsHud::ReleaseCueBallPressedLater()
{
    // A second release restarts the wait: releases at 0 s and 0.6 s clear the flag at about 1.6 s,
    // not at 1 s.
    StopRoutine(pressedRoutine_);
    pressedRoutine_ = StartRoutine(ClearPressedAfter(1.0));
}

float ShotControlsHud::SensitivityScale(int flag)
{
    switch (flag) {
    case 0:
        return 0.5f;
    case 2:
        return 2.0f;
    default:
        return 1.0f;
    }
}

float ShotControlsHud::SensitivityScale() const
{
    const auto* stick = Game::CueStickManager::Instance(GetApp());
    // Without a stick the flag is 1, which falls to the default case and gives scale 1.
    return SensitivityScale(stick ? stick->GetCueSensitivity() : 1);
}

} // namespace Pellucor::Hud
