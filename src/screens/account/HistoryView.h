#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "screens/account/UIReference.h"
#include "screens/lists/Pagination.h"

#include <memory>
#include <vector>

namespace Pellucor {

class UIUserManager;
class UiRoot;
class UiPublication;
struct PagedRows;

/// The wallet's two histories, withdrawals and deposits, a page at a time with the page selector of
/// the paged lists.
///
/// Publishes under "account.": `historyPanel`, `closeHistory`, `PayoutHistoryButton`,
/// `DepositHistoryButton`, `payoutHistoryTab`, `depositHistoryTab`, `contenPayoutHistory` (UiList of
/// {id, amount, date, status}), `noMessagePayout`, `contenDepositHistory` (UiList of {id, idTrunc,
/// amount, date, status}), `noMessageDeposit`, and the selectors `paginationListPayout` and
/// `paginationListDeposit` (see Pagination).
class HistoryView
{
public:
    explicit HistoryView(UIUserManager& owner);
    ~HistoryView();

    UiPanel historyPanel{false};
    UiButton closeHistory;
    UiButton payoutHistoryButton, depositHistoryButton;
    UiPanel payoutTab{true}, depositTab{false};
    Pagination paginationListPayout;
    UiList contenPayoutHistory;
    UiPanel noMessagePayout{false};
    Pagination paginationListDeposit;
    UiList contenDepositHistory;
    UiPanel noMessageDeposit{false};

    /// The row templates of the two lists.
    UIReference payoutTemplate, depositTemplate;

    void PayoutHistoryButton();
    void DepositHistoryButton();
    void SetPayoutHistory(const PagedRows& page);
    void SetDepositHistory(const PagedRows& page);
    /// Neither list is waiting any more.
    void StopWaiting();

    void Publish(UiRoot& root, std::vector<UiPublication>& publications);

private:
    void RequestPage(PaginationFor kind, int page);

    UIUserManager& owner_;
};

} // namespace Pellucor
