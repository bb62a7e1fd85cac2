/*
 * Keeps the inbox page and the open message in step with the session. Requests go out through
 * `session_`; replies come back as news, connected in the constructor to `GetListMessage`,
 * `SetMessage` and `CallbackClaimed`. `rows` matches the list widget index for index, so an
 * activated row leads to its message id. `typeInbox` goes with each page request, and
 * `claimIdMessage` ties the claim button to the last claimable message opened.
 */
#include "screens/lists/InboxList.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"
#include "screens/lists/ListFormats.h"

namespace Pellucor {

InboxList::InboxList(App& app, APIManager& session)
    : paginationListMessage(app, PaginationFor::Inbox, "account.paginationListMessage"), app_(app),
      session_(session)
{
    contenListMessage.SetEmptyText(QStringLiteral("No messages yet"));

    QObject::connect(&inboxButton, &UiButton::clicked, [this] { GetInboxMailButton(); });
    QObject::connect(&notifButton, &UiButton::clicked, [this] { GetInboxNotifButton(); });
    QObject::connect(&closeInbox, &UiButton::clicked, [this] {
        GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
        // The message closes along with the inbox, so it cannot stay open without it.
        messagePanel.Hide();
        inboxPanel.Hide();
    });
    QObject::connect(&closeMessage, &UiButton::clicked, [this] {
        GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
        messagePanel.Hide();
    });
    QObject::connect(&messageClaim, &UiButton::clicked, [this] { ClaimInboxButton(); });
    QObject::connect(&contenListMessage, &UiList::activated, [this](int row, const QString& action) {
        if (action == QStringLiteral("open"))
            ButtonDetail(row);
    });
    paginationListMessage.pageChosen.Connect([this](int page) { RequestPage(page); });

    const auto guard = GuardOf(&session_);
    news_.Add(guard, session_.news.messagePageArrived,
              [this](const PagedRows& page) { GetListMessage(page); });
    news_.Add(guard, session_.news.messageOpened, [this](const JsonNode& data) { SetMessage(data); });
    news_.Add(guard, session_.news.inboxClaimed, [this] { CallbackClaimed(); });

    if (auto* root = app_.Service<UiRoot>()) {
        const std::pair<const char*, QObject*> states[] = {{"GetInboxMailButton", &inboxButton},
                                                           {"GetInboxNotifButton", &notifButton},
                                                           {"inboxPanel", &inboxPanel},
                                                           {"closeInbox", &closeInbox},
                                                           {"contenListMessage", &contenListMessage},
                                                           {"noInboxImg", &noInboxImg},
                                                           {"messagePanel", &messagePanel},
                                                           {"closeMessage", &closeMessage},
                                                           {"titleMsg", &titleMsg},
                                                           {"dateMsg", &dateMsg},
                                                           {"message", &message},
                                                           {"claimPanel", &claimPanel},
                                                           {"messageClaim", &messageClaim},
                                                           {"messageClaimed", &messageClaimed}};
        for (const auto& [name, state] : states)
            publications_.push_back(root->Publish(std::string("account.") + name, *state));
    }
}

InboxList::~InboxList() = default;

void InboxList::GetInboxMailButton()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
    // Set before `RequestPage`, which reads it; the inbox button thus returns to the general
    // category and the first page.
    typeInbox = "general";
    RequestPage(1);
    // The inbox button also asks again whether unread mail waits, so the header's mark is fresh.
    session_.GetUnreadCountMessage();
    // A guest is shown the demo notice instead, and no list will come.
    if (!session_.IsGuest()) {
        messagePanel.Hide();
        inboxPanel.Show();
    }
}

void InboxList::GetInboxTypeButton(const std::string& category)
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
    typeInbox = category;
    RequestPage(1);
}

void InboxList::GetInboxNotifButton()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
    session_.GetUnreadCountMessage();
}

void InboxList::RequestPage(int page)
{
    // A guest gets no page, and only `GetListMessage` clears the busy state, so for a guest it
    // would never end.
    if (!session_.IsGuest())
        contenListMessage.SetBusy(true);
    session_.GetListMessage(page, paginationListMessage.limitPerPage, typeInbox);
}

void InboxList::GetListMessage(const PagedRows& page)
{
    contenListMessage.SetBusy(false);
    rows.clear();
    paginationListMessage.Setup(page);
    const int count = page.rows.Size();
    noInboxImg.SetShown(count == 0);
    // Looked up once, so all dates of the page use the same offset.
    const int offset = ListFormats::LocalOffset(app_);
    QList<QVariantMap> list;
    for (int i = 0; i < count; ++i) {
        const JsonNode record = page.rows.At(i);
        // `rows` and `list` grow together, which keeps their indexes equal. The reference holds
        // only until the next `emplace_back`, so it must not be kept past this pass.
        UIMessageButton& row = rows.emplace_back();
        row.SetData(record["id"].Text(), record["title"].Text(), {}, record["createdAt"].Text(),
                    record["isRead"].Bool(), offset);
        list.push_back(row.Row());
    }
    contenListMessage.SetRows(list);
}

void InboxList::ButtonDetail(int index)
{
    // The index comes from the widget and is checked against the current page: with 10 rows, 0 to
    // 9 pass and 10 is dropped without a sound.
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "ButtonGeneral");
    UIMessageButton& row = rows[static_cast<std::size_t>(index)];
    row.ButtonDetail();
    // The row is redrawn before the message is requested, so its mark does not wait for the reply.
    contenListMessage.Update(index, row.Row());
    ReqOpenMessage(row.id);
}

// The id need not belong to a row of the current page. Only the inbox is shown here; the message
// panel opens in `SetMessage`, when the reply is in.
void InboxList::ReqOpenMessage(const std::string& id)
{
    session_.OpenMessage(id);
    inboxPanel.Show();
}

void InboxList::SetMessage(const JsonNode& data)
{
    titleMsg.SetText(data["title"].Text());
    dateMsg.SetText(ListFormats::DateText(data["createdAt"].Text(), QStringLiteral("MMMM d, yyyy HH:mm"),
                                          ListFormats::LocalOffset(app_)));
    message.SetText(data["message"].Text());
    messagePanel.Show();
    // A claimable message shows either the claim button or the claimed mark, never both. For
    // others only the panel is hidden, and `claimIdMessage` keeps its earlier id.
    if (data["isClaimable"].Bool()) {
        claimIdMessage = data["id"].Text();
        claimPanel.Show();
        const bool claimed = data["isClaimed"].Bool();
        messageClaim.SetShown(!claimed);
        messageClaimed.SetShown(claimed);
    } else {
        claimPanel.Hide();
    }
}

void InboxList::ClaimInboxButton()
{
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "Claim");
    session_.ClaimInbox(claimIdMessage);
}

// The button gives way to the mark here, on the reply, and not when it is pressed.
void InboxList::CallbackClaimed()
{
    messageClaim.Hide();
    messageClaimed.Show();
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "Success");
}

// Closes one layer per call, the message first: with both open, the first call closes the message,
// the second the inbox, and the third returns false. It clicks the close buttons so that sound and
// hiding stay the same as for a press.
bool InboxList::CloseTop()
{
    if (messagePanel.Shown()) {
        closeMessage.Click();
        return true;
    }
    if (inboxPanel.Shown()) {
        closeInbox.Click();
        return true;
    }
    return false;
}

} // namespace Pellucor
