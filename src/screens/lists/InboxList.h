#pragma once

#include "engine/runtime/NewsLinks.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "screens/lists/Pagination.h"
#include "screens/lists/UIMessageButton.h"

#include <string>
#include <vector>

namespace Pellucor {

class APIManager;
class App;
class JsonNode;
struct PagedRows;

/// The account screen's inbox: a page of messages with their unread marks and the page selector, and
/// the open message with its claim. (The unread mark on the inbox button is the profile's.) It has
/// no category tabs: the backend sends one list whatever the category, and its messages say none, so
/// tabs could only show the same list under other names.
///
/// Publishes:
///   account.GetInboxMailButton   UiButton  opens the inbox
///   account.GetInboxNotifButton  UiButton  asks again whether unread mail waits
///   account.inboxPanel           UiPanel   the inbox; account.closeInbox (UiButton) closes it
///   account.contenListMessage    UiList    UIMessageButton rows; Activate(row, "open")
///   account.noInboxImg           UiPanel   the empty inbox
///   account.paginationListMessage          the page selector (see Pagination)
///   account.messagePanel         UiPanel   the open message; account.closeMessage (UiButton) closes it
///   account.titleMsg, account.dateMsg, account.message   UiLabel
///   account.claimPanel           UiPanel   the claim of a message with a reward
///   account.messageClaim         UiButton  claims it
///   account.messageClaimed       UiPanel   "claimed"
class InboxList
{
public:
    InboxList(App& app, APIManager& session);
    ~InboxList();
    InboxList(const InboxList&) = delete;
    InboxList& operator=(const InboxList&) = delete;

    UiButton inboxButton;
    UiButton notifButton;
    UiPanel inboxPanel{false};
    UiButton closeInbox;
    UiList contenListMessage;
    UiPanel noInboxImg{false};
    Pagination paginationListMessage;
    std::vector<UIMessageButton> rows;

    UiPanel messagePanel{false};
    UiButton closeMessage;
    UiLabel titleMsg;
    UiLabel dateMsg;
    UiLabel message;
    UiPanel claimPanel{false};
    UiButton messageClaim{false};
    UiPanel messageClaimed{false};
    /// The id of the open claimable message.
    std::string claimIdMessage;
    /// The category asked for; the backend answers every one with the whole inbox.
    std::string typeInbox = "general";

    void GetInboxMailButton();
    void GetInboxTypeButton(const std::string& category);
    void GetInboxNotifButton();
    /// A page of messages arrived: the list is rebuilt from it.
    void GetListMessage(const PagedRows& page);
    /// Row `index` was opened: its unread mark goes at once and the message is asked for.
    void ButtonDetail(int index);
    void ReqOpenMessage(const std::string& id);
    /// The open-message reply.
    void SetMessage(const JsonNode& data);
    void ClaimInboxButton();
    void CallbackClaimed();
    /// Requests page `page` of the shown category.
    void RequestPage(int page);
    /// Escape or Back: closes the open message, else the inbox. False when neither was open.
    bool CloseTop();

private:
    App& app_;
    APIManager& session_;
    NewsLinks news_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
