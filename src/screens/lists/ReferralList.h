#pragma once

#include "engine/runtime/NewsLinks.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "screens/lists/ButtonCopy.h"
#include "screens/lists/Pagination.h"
#include "screens/lists/UIReferral.h"

#include <vector>

namespace Pellucor {

class APIManager;
class App;
struct PagedRows;

/// The account screen's referral list: the players who registered with this player's code, a page at
/// a time, with the player's own code beside its copy button.
///
/// Publishes:
///   account.ButtonHistoryReferral  UiButton  opens the list
///   account.referralPanel          UiPanel   the list; account.closeReferral (UiButton) closes it
///   account.referralCodeText       UiLabel   the player's own referral code
///   account.copyReferralCode       UiButton  copies it (ButtonCopy)
///   account.contenListReferral     UiList    UIReferral rows {number, gameId, name, amount}
///   account.emptyRefImg            UiPanel   nobody has registered with the code yet
///   account.paginationListReferral           the page selector (see Pagination)
class ReferralList
{
public:
    ReferralList(App& app, APIManager& session);
    ~ReferralList();
    ReferralList(const ReferralList&) = delete;
    ReferralList& operator=(const ReferralList&) = delete;

    UiButton referralButton;
    UiPanel referralPanel{false};
    UiButton closeReferral;
    UiLabel referralCode;
    ButtonCopy copyCode;
    UiList contenListReferral;
    UiPanel emptyRefImg{false};
    Pagination paginationListReferral;
    std::vector<UIReferral> rows;

    void ButtonHistoryReferral();
    /// A page of referred players arrived: the list is rebuilt from it, numbered from 01.
    void GetListReferral(const PagedRows& page);
    void RequestPage(int page);
    /// Escape or Back: false when the list was not open.
    bool CloseTop();

private:
    App& app_;
    APIManager& session_;
    NewsLinks news_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
