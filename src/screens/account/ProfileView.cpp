/*
 * Copies the player's data from the session into labels, pictures and marks. Most refreshes read
 * the session afresh through owner_.Api() and leave the old content standing when there is none;
 * the gain labels and the two marks take their value from the caller instead. UIUserManager calls
 * these methods once at its start and again as the session's news arrives.
 */
#include "screens/account/ProfileView.h"

#include "online/backend/APIManager.h"
#include "screens/account/AccountFormats.h"
#include "screens/account/AccountPart.h"
#include "screens/account/UIUserManager.h"

namespace Pellucor {

// The earning balance: the owner calls this on earningBalanceChanged, while shopBalanceChanged
// leads to RefreshUIBalanceGame.
void ProfileView::RefreshUIBalance()
{
    if (auto* api = owner_.Api())
        coinBalance.SetText(Account::FormatBalance2(api->GetCoin()));
}

void ProfileView::RefreshUIBalanceGame()
{
    if (auto* api = owner_.Api())
        USDTBalance.SetText(Account::FormatBalance(api->GetUSDT()));
}

// Expects a gain, since the plus sign is added without looking at the value. Only the gain label
// changes here; the balance itself is redrawn by RefreshUIBalance. Restart lets a second gain play
// from the beginning even if the first is still running.
void ProfileView::AddUIBalanceAnim(double value)
{
    addCoinText.SetText("+" + Account::GeneralNumber(value));
    addCoinText.Show();
    addCoinAnim.Restart("show");
}

void ProfileView::AddUIBalanceUSDTAnim(double value)
{
    addUSDTText.SetText("+" + Account::GeneralNumber(value));
    addUSDTText.Show();
    addUSDTAnim.Restart("show");
}

void ProfileView::RefreshUIUsername()
{
    if (auto* api = owner_.Api()) {
        username.SetText(api->username);
        usernameProfile.SetText(api->username);
    }
}

// The lobby and the profile each have a badge, a points text and a bar. Each value is computed
// once and set on both, and text and bar use the same pair of numbers, so they cannot disagree.
void ProfileView::RefreshUILevel()
{
    auto* api = owner_.Api();
    if (!api)
        return;
    const std::string badge = Account::GetRankTier(api->rankedTier);
    mainRankTierImg.SetSource(badge);
    rankTierImg.SetSource(badge);
    const std::string points = Account::PointsText(api->GetExp(), api->GetMaxLevel());
    maincurrExpPerMax.SetText(points);
    currentExpPerMax.SetText(points);
    const double fill = Account::PointsFill(api->GetExp(), api->GetMaxLevel());
    mainExpFill.SetFillAmount(fill);
    expFill.SetFillAmount(fill);
}

void ProfileView::RefreshUIStats()
{
    if (auto* api = owner_.Api()) {
        pvpWins.SetText(Account::WinsText(api->pvpWins, api->pvpPlayed));
        winPrecentage.SetText(Account::WinRateText(api->pvpWins, api->pvpPlayed));
    }
}

// Both elements start hidden, so neither shows until the first call; from then on exactly one
// does.
void ProfileView::RefreshBindGoogle(bool linked)
{
    googleBindConnected.SetShown(linked);
    googleBindBtn.SetShown(!linked);
}

void ProfileView::RefreshUIGetCountMessage(bool unread)
{
    notifMessage.SetShown(unread);
}

// The profile's copy buttons were built on these two labels.
void ProfileView::RefreshIds()
{
    if (auto* api = owner_.Api()) {
        playerId.SetText(api->gameId);
        referralCode.SetText(api->referralCode);
    }
}

// The table holds pointers to members, so the publications must be withdrawn before this object
// goes.
void ProfileView::Publish(UiRoot& root, std::vector<UiPublication>& publications)
{
    PublishAccount(root, publications,
                   {{"coinBalance", &coinBalance},
                    {"USDTBalance", &USDTBalance},
                    {"addCoinText", &addCoinText},
                    {"addCoinAnim", &addCoinAnim},
                    {"addUSDTText", &addUSDTText},
                    {"addUSDTAnim", &addUSDTAnim},
                    {"username", &username},
                    {"usernameProfile", &usernameProfile},
                    {"mainRankTierImg", &mainRankTierImg},
                    {"rankTierImg", &rankTierImg},
                    {"mainExpFill", &mainExpFill},
                    {"expFill", &expFill},
                    {"maincurrExpPerMax", &maincurrExpPerMax},
                    {"currentExpPerMax", &currentExpPerMax},
                    {"pvpWins", &pvpWins},
                    {"winPrecentage", &winPrecentage},
                    {"playerId", &playerId},
                    {"referralCode", &referralCode},
                    {"googleBindBtn", &googleBindBtn},
                    {"googleBindConnected", &googleBindConnected},
                    {"notifMessage", &notifMessage}});
}

} // namespace Pellucor
