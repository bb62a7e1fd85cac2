#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiTween.h"

#include <vector>

namespace Pellucor {

class UIUserManager;
class UiRoot;
class UiPublication;

/// What the account screen shows of the player and redraws when the session changes: both balances
/// with their gain labels, the username, the tier badge with its points, the win statistics, the game
/// id, the referral code, the Google-link mark and the unread-inbox mark.
///
/// Publishes under "account.": `coinBalance`, `USDTBalance`, `addCoinText`, `addCoinAnim` (tween
/// "show"), `addUSDTText`, `addUSDTAnim`, `username`, `usernameProfile`, `mainRankTierImg`,
/// `rankTierImg`, `mainExpFill`, `expFill`, `maincurrExpPerMax`, `currentExpPerMax`, `pvpWins`,
/// `winPrecentage`, `playerId`, `referralCode`, `googleBindBtn`, `googleBindConnected`, `notifMessage`.
class ProfileView
{
public:
    explicit ProfileView(UIUserManager& owner) : owner_(owner) {}

    UiLabel coinBalance, USDTBalance;
    UiLabel addCoinText{false}, addUSDTText{false};
    UiTween addCoinAnim, addUSDTAnim;
    UiLabel username, usernameProfile;
    UiPicture mainRankTierImg, rankTierImg;
    UiPicture mainExpFill, expFill;
    UiLabel maincurrExpPerMax, currentExpPerMax;
    UiLabel pvpWins, winPrecentage;
    UiLabel playerId, referralCode;
    UiButton googleBindBtn{false};
    UiPanel googleBindConnected{false};
    UiPanel notifMessage{false};

    void RefreshUIBalance();
    void RefreshUIBalanceGame();
    void AddUIBalanceAnim(double value);
    void AddUIBalanceUSDTAnim(double value);
    void RefreshUIUsername();
    void RefreshUILevel();
    void RefreshUIStats();
    void RefreshBindGoogle(bool linked);
    void RefreshUIGetCountMessage(bool unread);
    /// The game id and the referral code from the session.
    void RefreshIds();

    void Publish(UiRoot& root, std::vector<UiPublication>& publications);

private:
    UIUserManager& owner_;
};

} // namespace Pellucor
