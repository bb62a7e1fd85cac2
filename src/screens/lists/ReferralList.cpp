/*
 * Shows, page by page, the players who joined with a referral code. Opening the panel or choosing
 * a page leads to RequestPage, which asks the session for rows; they come back later as
 * referralPageArrived news and GetListReferral rebuilds everything from them. The busy mark ties
 * the two halves together: the request sets it and the arriving page clears it. A guest gets
 * neither the panel nor the busy mark.
 */
#include "screens/lists/ReferralList.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"
#include "screens/lists/ListFormats.h"

namespace Pellucor {

// Members are built in the order the class declares them, so referralCode has to stay declared
// before copyCode, which is handed a reference to it.
ReferralList::ReferralList(App& app, APIManager& session)
    : copyCode(app, referralCode, "account.copyReferralCode"),
      paginationListReferral(app, PaginationFor::Referral_History, "account.paginationListReferral"),
      app_(app), session_(session)
{
    contenListReferral.SetEmptyText(QStringLiteral("Nobody has joined with your code yet"));
    QObject::connect(&referralButton, &UiButton::clicked, [this] { ButtonHistoryReferral(); });
    QObject::connect(&closeReferral, &UiButton::clicked, [this] {
        GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
        referralPanel.Hide();
    });
    paginationListReferral.pageChosen.Connect([this](int page) { RequestPage(page); });
    news_.Add(GuardOf(&session_), session_.news.referralPageArrived,
              [this](const PagedRows& page) { GetListReferral(page); });

    // Without a UiRoot nothing is published, and the list still requests and fills its pages.
    if (auto* root = app_.Service<UiRoot>()) {
        publications_.push_back(root->Publish("account.ButtonHistoryReferral", referralButton));
        publications_.push_back(root->Publish("account.referralPanel", referralPanel));
        publications_.push_back(root->Publish("account.closeReferral", closeReferral));
        publications_.push_back(root->Publish("account.referralCodeText", referralCode));
        publications_.push_back(root->Publish("account.contenListReferral", contenListReferral));
        publications_.push_back(root->Publish("account.emptyRefImg", emptyRefImg));
    }
}

ReferralList::~ReferralList() = default;

void ReferralList::ButtonHistoryReferral()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonGeneral");
    // Copied from the session at each opening, so the label follows a code that was set or changed
    // after construction.
    referralCode.SetText(session_.referralCode);
    RequestPage(1);
    // A guest is shown the demo notice instead, and no list will come.
    if (!session_.IsGuest())
        referralPanel.Show();
}

void ReferralList::RequestPage(int page)
{
    // Only an arriving page clears the busy mark, so it is not set for a guest, who gets no page.
    // The call below is still made for a guest, since it leads to the demo notice.
    if (!session_.IsGuest())
        contenListReferral.SetBusy(true);
    session_.GetListReferral(page, paginationListReferral.limitPerPage);
}

void ReferralList::GetListReferral(const PagedRows& page)
{
    contenListReferral.SetBusy(false);
    rows.clear();
    paginationListReferral.Setup(page);
    const int count = page.rows.Size();
    emptyRefImg.SetShown(count == 0);
    QList<QVariantMap> list;
    for (int i = 0; i < count; ++i) {
        const JsonNode record = page.rows.At(i);
        // The reference is good only until the next emplace_back, which may move the rows; it is
        // used within this turn of the loop alone.
        UIReferral& row = rows.emplace_back();
        // The number counts within the page, so the first row of page 2 is 1 again.
        row.SetShowData(ListFormats::RowNumber(i + 1), record["user"]["gameId"].Text(),
                        record["user"]["username"].Text(), record["totalReceived"].Number());
        list.push_back(row.Row());
    }
    contenListReferral.SetRows(list);
}

bool ReferralList::CloseTop()
{
    if (!referralPanel.Shown())
        return false;
    // Closing goes through the button, so the key gives the same sound and the same steps as a
    // press.
    closeReferral.Click();
    return true;
}

} // namespace Pellucor
