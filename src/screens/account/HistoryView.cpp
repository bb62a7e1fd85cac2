/*
 * Shows the withdrawal and deposit histories as two tabs of one panel, both following the same
 * path. A tab button opens the panel and requests page 1, and a choice in the pagination requests
 * another page through RequestPage. The list is marked busy until SetPayoutHistory or
 * SetDepositHistory brings the rows, or StopWaiting gives up. Each record is turned into a row
 * from a copy of that tab's template, which carries the display options set in the constructor.
 */
#include "screens/account/HistoryView.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "online/backend/APIManager.h"
#include "online/backend/SessionNews.h"
#include "screens/account/AccountPart.h"
#include "screens/account/UIUserManager.h"
#include "screens/lists/PageRequest.h"

#include <optional>

namespace Pellucor {
namespace {

/// The amount as the row reads it: nothing when the record holds something that is not a number.
std::optional<double> AmountOf(const JsonNode& amount, bool asFloat)
{
    // A missing amount counts as zero, while one that is present but not numeric gives no value,
    // so the row can tell the two apart.
    if (amount.Missing())
        return 0.0;
    if (!amount.IsNumeric())
        return std::nullopt;
    // The float route drops the digits a 32-bit number cannot hold: 0.1 comes back as about
    // 0.1000000015. Withdrawals use it, deposits keep the full double.
    return asFloat ? static_cast<double>(amount.Float()) : amount.Number();
}

} // namespace

HistoryView::HistoryView(UIUserManager& owner)
    : paginationListPayout(owner.GetApp(), PaginationFor::Payout_History, "account.paginationListPayout"),
      paginationListDeposit(owner.GetApp(), PaginationFor::Deposit_History, "account.paginationListDeposit"),
      owner_(owner)
{
    // These options are set once here and reach each row by copy, so a change to a template
    // affects only pages filled later.
    payoutTemplate.dateWithTime = true;
    depositTemplate.dateWithTime = true;
    // Shortening is turned on for deposits only, whose code column carries the record's txHash.
    depositTemplate.useTrunc = true;
    depositTemplate.trunc = 55;
    contenPayoutHistory.SetEmptyText(QStringLiteral("No withdrawals yet"));
    contenDepositHistory.SetEmptyText(QStringLiteral("No deposits yet"));

    QObject::connect(&closeHistory, &UiButton::clicked, [this] {
        owner_.PlayOne("Popupout");
        historyPanel.Hide();
    });
    QObject::connect(&payoutHistoryButton, &UiButton::clicked, [this] { PayoutHistoryButton(); });
    QObject::connect(&depositHistoryButton, &UiButton::clicked, [this] { DepositHistoryButton(); });
    paginationListPayout.pageChosen.Connect(
        [this](int page) { RequestPage(PaginationFor::Payout_History, page); });
    paginationListDeposit.pageChosen.Connect(
        [this](int page) { RequestPage(PaginationFor::Deposit_History, page); });
}

HistoryView::~HistoryView() = default;

// The tabs and the panel switch before the session is looked up, so the panel opens even when
// there is none. It starts at page 1 whatever page was shown before.
void HistoryView::PayoutHistoryButton()
{
    owner_.PlayOne("ButtonGeneral");
    payoutTab.Show();
    depositTab.Hide();
    historyPanel.Show();
    APIManager* api = owner_.Api();
    if (!api)
        return;
    // A guest's list is not set to wait, though the request is still made.
    contenPayoutHistory.SetBusy(!api->IsGuest());
    api->GetPayoutsHistory(1, paginationListPayout.limitPerPage);
}

void HistoryView::DepositHistoryButton()
{
    owner_.PlayOne("ButtonGeneral");
    depositTab.Show();
    payoutTab.Hide();
    historyPanel.Show();
    APIManager* api = owner_.Api();
    if (!api)
        return;
    contenDepositHistory.SetBusy(!api->IsGuest());
    api->GetDepositHistory(1, paginationListDeposit.limitPerPage);
}

// Any kind other than Payout_History is treated as deposits. The busy list and the page limit must
// come from the same side, or the wrong tab would wait.
void HistoryView::RequestPage(PaginationFor kind, int page)
{
    APIManager* api = owner_.Api();
    if (!api)
        return;
    const bool payout = kind == PaginationFor::Payout_History;
    (payout ? contenPayoutHistory : contenDepositHistory).SetBusy(!api->IsGuest());
    SelectPagePagination(owner_.GetApp(), *api, page, kind,
                         (payout ? paginationListPayout : paginationListDeposit).limitPerPage);
}

void HistoryView::SetPayoutHistory(const PagedRows& page)
{
    const auto* device = owner_.GetApp().Service<Device>();
    // Read once for the page, so all its rows use the same offset. Without a Device service it is
    // 0 and times with an offset read as UTC.
    const int offset = device ? device->Now().localOffsetSeconds : 0;
    contenPayoutHistory.SetBusy(false);
    contenPayoutHistory.Clear();
    paginationListPayout.Setup(page);
    const int count = page.rows.Size();
    // The count drives the notice in both directions: an empty page shows it and the next page
    // with rows hides it again.
    noMessagePayout.SetShown(count == 0);
    QList<QVariantMap> rows;
    for (int i = 0; i < count; ++i) {
        const JsonNode record = page.rows.At(i);
        // A fresh copy of the template for each record keeps the data of one row out of the next.
        UIReference row = payoutTemplate;
        row.SetShowData(AmountOf(record["amount"], true), record["createdAt"].Text(), record["code"].Text(),
                        record["status"].Text(), std::nullopt, offset);
        rows.append(row.Row());
    }
    contenPayoutHistory.SetRows(rows);
}

// Mirrors SetPayoutHistory with three differences: the amount keeps double precision, the code is
// the transaction hash, and the status is passed as empty text.
void HistoryView::SetDepositHistory(const PagedRows& page)
{
    const auto* device = owner_.GetApp().Service<Device>();
    const int offset = device ? device->Now().localOffsetSeconds : 0;
    contenDepositHistory.SetBusy(false);
    contenDepositHistory.Clear();
    paginationListDeposit.Setup(page);
    const int count = page.rows.Size();
    noMessageDeposit.SetShown(count == 0);
    QList<QVariantMap> rows;
    for (int i = 0; i < count; ++i) {
        const JsonNode record = page.rows.At(i);
        UIReference row = depositTemplate;
        row.SetShowData(AmountOf(record["amount"], false), record["createdAt"].Text(),
                        record["txHash"].Text(), std::string(), std::nullopt, offset);
        rows.append(row.Row());
    }
    contenDepositHistory.SetRows(rows);
}

// Ends the wait on both tabs and leaves rows, notices and pagination untouched.
void HistoryView::StopWaiting()
{
    contenPayoutHistory.SetBusy(false);
    contenDepositHistory.SetBusy(false);
}

// The UI finds the states by these texts, and some differ from the member names, such as
// "payoutHistoryTab" for payoutTab. The two pagination lists are not listed, as they received
// their full "account." names in the constructor.
void HistoryView::Publish(UiRoot& root, std::vector<UiPublication>& publications)
{
    PublishAccount(root, publications,
                   {{"historyPanel", &historyPanel},
                    {"closeHistory", &closeHistory},
                    {"PayoutHistoryButton", &payoutHistoryButton},
                    {"DepositHistoryButton", &depositHistoryButton},
                    {"payoutHistoryTab", &payoutTab},
                    {"depositHistoryTab", &depositTab},
                    {"contenPayoutHistory", &contenPayoutHistory},
                    {"noMessagePayout", &noMessagePayout},
                    {"contenDepositHistory", &contenDepositHistory},
                    {"noMessageDeposit", &noMessageDeposit}});
}

} // namespace Pellucor
