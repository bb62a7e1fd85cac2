#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPublication.h"

#include <vector>

namespace Pellucor {

class APIManager;

/// The session's overlays for the view: the loading overlay, the information popup, the five error
/// panels and the reward popup, published as "session.*" while the session lives, and the buttons
/// that close them or take the player on.
///
/// Publishes under "session.": `LoadingPanel`, `InfoPanel`, `information`, `NetworkErrorPanel`,
/// `MaintenancePanel`, `ForceUpdatePanel`, `ServerProblemPanel`, `AccountCollidePanel`,
/// `successClaimPanel`, `claimIcon.0` to `.2`, `claimText.0` to `.2`, and the buttons `infoClose`,
/// `networkErrorClose`, `maintenanceClose`, `serverProblemClose`, `rewardClose` (each hides its
/// panel), `openStore` (`OpenPlayStore`), `signInAgain` (`RestartSceneMenu`) and `quitGame`
/// (`ExitGameButton`); with the loading overlay, `waitText` and `waitCancel`, shown while a wait can
/// be given up (the browser's part of a Google sign-in).
class SessionPanels
{
public:
    explicit SessionPanels(APIManager& session);

    void Publish();
    void Withdraw() { publications_.clear(); }

    UiButton infoClose, networkErrorClose, maintenanceClose, serverProblemClose, rewardClose;
    UiButton openStore, signInAgain, quitGame;
    /// A way out of a wait on something outside the game; whoever waits shows it and listens.
    UiButton waitCancel{false};
    UiLabel waitText;

private:
    APIManager& session_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
