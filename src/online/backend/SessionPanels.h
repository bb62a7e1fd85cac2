#pragma once

#include "engine/ui/UiButton.h"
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
/// (`ExitGameButton`).
class SessionPanels
{
public:
    explicit SessionPanels(APIManager& session);

    void Publish();
    void Withdraw() { publications_.clear(); }

    UiButton infoClose, networkErrorClose, maintenanceClose, serverProblemClose, rewardClose;
    UiButton openStore, signInAgain, quitGame;

private:
    APIManager& session_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
