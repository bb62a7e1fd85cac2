#pragma once

#include "screens/lists/InboxList.h"
#include "screens/lists/InvitationShare.h"
#include "screens/lists/Pagination.h"
#include "screens/lists/ReferralList.h"
#include "screens/lists/ScreenshotManager.h"

namespace Pellucor {

/// The account screen's inbox, referral list, invitation share and screenshots, held together by
/// `UIUserManager`, which keeps their operations' names. Each part publishes its own "account.*"
/// state (see each) and listens to the session's news while it lives.
class AccountLists
{
public:
    /// The objectName of the view's invitation card, which a screenshot share captures.
    static constexpr const char* kSharedPanel = "referralCard";

    AccountLists(App& app, APIManager& session);
    AccountLists(const AccountLists&) = delete;
    AccountLists& operator=(const AccountLists&) = delete;

    InboxList inbox;
    ReferralList referrals;
    InvitationShare invitation;
    ScreenshotManager screenshots;

    /// Requests page `page` of the list of `kind` with its selector's page size (the inbox in its
    /// shown category); the two withdrawal histories have no request.
    void SelectPagePagination(int page, PaginationFor kind);

private:
    App& app_;
    APIManager& session_;
};

} // namespace Pellucor
