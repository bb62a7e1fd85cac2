#pragma once

#include "screens/lists/InboxList.h"
#include "screens/lists/InvitationShare.h"
#include "screens/lists/Pagination.h"
#include "screens/lists/ReferralList.h"
#include "screens/lists/ScreenshotManager.h"

#include <string>

namespace Pellucor {

class JsonNode;
struct PagedRows;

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

    // The account screen's operations of these lists, for `UIUserManager` to pass on.
    void GetInboxMailButton() { inbox.GetInboxMailButton(); }
    void GetInboxTypeButton(const std::string& category) { inbox.GetInboxTypeButton(category); }
    void GetInboxNotifButton() { inbox.GetInboxNotifButton(); }
    void GetListMessage(const PagedRows& page) { inbox.GetListMessage(page); }
    void ReqOpenMessage(const std::string& id) { inbox.ReqOpenMessage(id); }
    void SetMessage(const JsonNode& data) { inbox.SetMessage(data); }
    void ClaimInboxButton() { inbox.ClaimInboxButton(); }
    void CallbackClaimed() { inbox.CallbackClaimed(); }
    void ButtonHistoryReferral() { referrals.ButtonHistoryReferral(); }
    void GetListReferral(const PagedRows& page) { referrals.GetListReferral(page); }
    void ShareTextButton() { invitation.ShareTextButton(); }
    void OpenPlayStore() { invitation.OpenPlayStore(); }
    void SavePanelScreenshot() { screenshots.SavePanelScreenshot(); }
    void ShareScreenshotButton() { screenshots.ShareScreenshotButton(); }

    /// Requests page `page` of the list of `kind` with its selector's page size (the inbox in its
    /// shown category); the two withdrawal histories have no request.
    void SelectPagePagination(int page, PaginationFor kind);
    /// Escape or Back: closes the open message, else the inbox, else the referral list. False when
    /// none of them was open.
    bool CloseTop() { return inbox.CloseTop() || referrals.CloseTop(); }

private:
    App& app_;
    APIManager& session_;
};

} // namespace Pellucor
