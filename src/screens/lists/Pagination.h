#pragma once

#include "engine/runtime/Signal.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "screens/lists/PageButton.h"

#include <string>
#include <vector>

namespace Pellucor {

class App;
struct PagedRows;

/// Which paged list a selector belongs to; the numbers are the kinds the request table is keyed by.
enum class PaginationFor
{
    Inbox = 0,
    Deposit_History = 1,
    Payout_History = 2,
    Referral_History = 3,
    ReferralWithdraw_History = 4,
    ExchangeWithdraw_History = 5
};

/// The page selector of one paged list (inbox, referrals, the wallet's histories): a row of page
/// buttons with an ellipsis on either side of a window around the current page, and first, previous,
/// next and last buttons.
///
/// The row is a pure function of the page count and the current page, so the marked button always
/// shows the current page, also when a reply for a late page rebuilds the selector. Choosing a page
/// that is not the current one marks it at once and raises `pageChosen` once; the owner requests that
/// page, and the reply's `Setup` redraws without requesting again.
///
/// Published under its name `N` (for example "account.paginationListMessage"):
///   N            UiList   the shown buttons, rows {label, page, ellipsis, selected, enabled, slot};
///                         Activate(row, "select") presses one
///   N.panel      UiPanel  the selector, shown only when there is more than one page
///   N.first, N.prev, N.next, N.last   UiButton
class Pagination
{
public:
    /// Seven buttons: the window arithmetic puts the current page in the middle of the row.
    static constexpr int kPageButtons = 7;

    /// `buttons` of at least 5.
    Pagination(App& app, PaginationFor kind, std::string publishName, int buttons = kPageButtons);
    ~Pagination();
    Pagination(const Pagination&) = delete;
    Pagination& operator=(const Pagination&) = delete;

    PaginationFor SelectPagination;
    int totalPage = 1;
    int pageNow = 1;
    /// The page size that the list's requests send.
    static constexpr int kLimitPerPage = 10;
    int limitPerPage = kLimitPerPage;

    UiPanel pageButtonPanel{false};
    std::vector<PageButton> pageButtons;
    /// The shown buttons, as the view draws them.
    UiList pageList;
    UiButton firstButton, prevButton, nextButton, lastButton;

    /// The player chose a page other than the current one: request it.
    Signal<int> pageChosen;

    /// A list reply arrived: `total` pages with `page` shown. The selector shows only for more than one
    /// page; with no pages (a reply without its "meta") it stays hidden and is not rebuilt.
    void Setup(int total, int page);
    void Setup(const PagedRows& rows);
    /// Lays the buttons out for `totalPage` and marks `pageNow`.
    void InitPage();
    /// Redraws the row around page `page` (held within 1..totalPage) and marks it. Requests nothing.
    void SelectPage(int page);
    /// The player chose page `page`: a page in range other than the current one is marked and
    /// `pageChosen` raised once; anything else does nothing.
    void ChoosePage(int page);
    void FirstPage() { ChoosePage(1); }
    void PrevPage() { ChoosePage(pageNow - 1); }
    void NextPage() { ChoosePage(pageNow + 1); }
    void LastPage() { ChoosePage(totalPage); }

    /// The shown labels in order ("1 2 3 4 5 ... 20"), with the marked one in brackets ("[5]"): how a
    /// test and a log line read the row.
    std::string Describe() const;
    const std::string& PublishName() const { return publishName_; }
    App& GetApp() const { return app_; }

private:
    void Redraw();
    /// A console line for each change of the row's layout, to follow the selector in a log.
    void LogLayout(bool firstBefore, bool lastBefore) const;

    App& app_;
    std::string publishName_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
