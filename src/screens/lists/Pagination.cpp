/*
 * Lays out a row of page buttons around the current page and turns presses into `pageChosen`. A
 * press on the row travels from the list through the button in that slot to ChoosePage, which the
 * first, previous, next and last buttons call as well. ChoosePage marks the page and then raises
 * the signal, while Setup, called for a reply, only redraws, so a reply causes no further request.
 * Every layout is made in `pageButtons` first and then copied to `pageList`.
 */
#include "screens/lists/Pagination.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/SessionNews.h"

#include <algorithm>

namespace Pellucor {

Pagination::Pagination(App& app, PaginationFor kind, std::string publishName, int buttons)
    : SelectPagination(kind), app_(app), publishName_(std::move(publishName))
{
    // Five is the least the layout can work with: first page, ellipsis, one page in the middle,
    // ellipsis, last page. SelectPage also reads slots 1 and n - 2 without a check.
    const int count = std::max(buttons, 5);
    pageButtons.reserve(static_cast<std::size_t>(count));
    // Each button keeps a pointer to this selector, which holds because the selector cannot be
    // copied or moved.
    for (int slot = 0; slot < count; ++slot)
        pageButtons.emplace_back(*this, slot);

    QObject::connect(&pageList, &UiList::activated, [this](int row, const QString& action) {
        // The button is found by the row's own "slot" value. A row without one gives -1, which the
        // range test below drops.
        const int slot = pageList.Row(row).value(QStringLiteral("slot"), -1).toInt();
        if (action == QStringLiteral("select") && slot >= 0 && slot < static_cast<int>(pageButtons.size()))
            pageButtons[static_cast<std::size_t>(slot)].ButtonPage();
    });
    const auto nav = [this](UiButton& button, void (Pagination::*step)()) {
        QObject::connect(&button, &UiButton::clicked, [this, step] {
            GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonSmall");
            (this->*step)();
        });
    };
    nav(firstButton, &Pagination::FirstPage);
    nav(prevButton, &Pagination::PrevPage);
    nav(nextButton, &Pagination::NextPage);
    nav(lastButton, &Pagination::LastPage);

    if (auto* root = app_.Service<UiRoot>()) {
        publications_.push_back(root->Publish(publishName_, pageList));
        publications_.push_back(root->Publish(publishName_ + ".panel", pageButtonPanel));
        publications_.push_back(root->Publish(publishName_ + ".first", firstButton));
        publications_.push_back(root->Publish(publishName_ + ".prev", prevButton));
        publications_.push_back(root->Publish(publishName_ + ".next", nextButton));
        publications_.push_back(root->Publish(publishName_ + ".last", lastButton));
    }
    Redraw();
}

Pagination::~Pagination() = default;

void Pagination::Setup(int total, int page)
{
    totalPage = total;
    pageNow = page;
    pageButtonPanel.SetShown(total > 1);
    // Without pages the old row stays as it was behind the hidden panel, and ChoosePage refuses
    // everything while `totalPage` is below 1.
    if (total > 0)
        InitPage();
}

void Pagination::Setup(const PagedRows& rows)
{
    Setup(rows.totalPage, rows.page);
}

void Pagination::InitPage()
{
    SelectPage(pageNow);
}

void Pagination::SelectPage(int page)
{
    const int n = static_cast<int>(pageButtons.size());
    const int t = std::max(totalPage, 1);
    const int i = std::clamp(page, 1, t);
    // Slots 1 and n - 2 are the only places for an ellipsis, which is a button shown but disabled.
    // Both are read before the buttons are hidden, as LogLayout needs the former state to compare
    // with.
    const bool firstBefore = pageButtons[1].shown && !pageButtons[1].enabled;
    const bool lastBefore = pageButtons[static_cast<std::size_t>(n - 2)].shown &&
                            !pageButtons[static_cast<std::size_t>(n - 2)].enabled;
    for (PageButton& button : pageButtons)
        button.Hide();
    const auto at = [this](int slot) -> PageButton& { return pageButtons[static_cast<std::size_t>(slot)]; };

    // Right wherever page 1 starts an unbroken run at slot 0; the other two layouts set their own
    // value.
    int marked = i - 1;
    if (t <= n) {
        for (int b = 0; b < t; ++b)
            at(b).Init(b + 1, false);
    } else {
        // h: the slot (from 1) that the current page sits on inside the window; d: the last page
        // that still has pages hidden after the window.
        const int h = (n + 1) / 2;
        // With 7 buttons and 20 pages h is 4 and d is 16: pages 1 to 4 use the first layout, 17 to
        // 20 the second and 5 to 16 the third.
        const int d = t - h;
        if (i <= h) {
            // 1 2 3 4 5 ... T
            for (int b = 0; b < n - 2; ++b)
                at(b).Init(b + 1, false);
            at(n - 2).Init(0, true);
            at(n - 1).Init(t, false);
        } else if (i > d) {
            // 1 ... T-4 T-3 T-2 T-1 T
            at(0).Init(1, false);
            at(1).Init(0, true);
            // The last n - 2 slots hold the final pages. For 7 buttons and 20 pages `first` is 16,
            // so page 18 is marked in slot 4.
            const int first = t - (n - 3);
            for (int b = 2; b < n; ++b)
                at(b).Init(first + b - 2, false);
            marked = i - first + 2;
        } else {
            // 1 ... i-1 i i+1 ... T
            at(0).Init(1, false);
            at(1).Init(0, true);
            for (int b = 2; b <= n - 3; ++b)
                at(b).Init(i + b - (h - 1), false);
            at(n - 2).Init(0, true);
            at(n - 1).Init(t, false);
            marked = h - 1;
        }
    }
    // Takes the clamped page, and does so before Redraw, which sets the four step buttons by it.
    pageNow = i;
    at(marked).SelectButtonPage(true);
    LogLayout(firstBefore, lastBefore);
    Redraw();
}

void Pagination::LogLayout(bool firstBefore, bool lastBefore) const
{
    const std::size_t n = pageButtons.size();
    const bool first = pageButtons[1].shown && !pageButtons[1].enabled;
    const bool last = pageButtons[n - 2].shown && !pageButtons[n - 2].enabled;
    auto& console = app_.Log();
    if (first && !firstBefore)
        console.Info("Menyalakan first ellipse");
    if (last && !lastBefore)
        console.Info("Menyalakan last ellipse");
    if (!last && lastBefore)
        console.Info("Mematikan last ellipse");
    if (!first && firstBefore)
        console.Info("Mematikan first ellipse");
    // If neither ellipsis changed, one line is still written; its text tells whether the first
    // ellipsis stands alone.
    if (first == firstBefore && last == lastBefore)
        console.Info(first && !last ? "Log 5" : "Update select index");
}

void Pagination::ChoosePage(int page)
{
    // PrevPage and NextPage pass their neighbour unchecked, so this test also stops page 0 and the
    // page after the last.
    if (totalPage < 1 || page < 1 || page > totalPage || page == pageNow)
        return;
    // Marked before the signal, so a listener sees the new `pageNow`, and a Setup made from within
    // the listener is not overwritten afterwards.
    SelectPage(page);
    pageChosen(page);
}

void Pagination::Redraw()
{
    QList<QVariantMap> rows;
    for (const PageButton& button : pageButtons)
        if (button.shown)
            rows.push_back(button.Row());
    // Rows are updated in place when their number holds, so a pressed button's delegate lives on.
    if (rows.size() == pageList.Count()) {
        for (int r = 0; r < rows.size(); ++r)
            if (pageList.Row(r) != rows[r])
                pageList.Update(r, rows[r]);
    } else {
        pageList.SetRows(rows);
    }
    const bool some = totalPage > 1;
    firstButton.SetInteractable(some && pageNow > 1);
    prevButton.SetInteractable(some && pageNow > 1);
    nextButton.SetInteractable(some && pageNow < totalPage);
    lastButton.SetInteractable(some && pageNow < totalPage);
}

std::string Pagination::Describe() const
{
    std::string text;
    for (const PageButton& button : pageButtons) {
        if (!button.shown)
            continue;
        if (!text.empty())
            text += ' ';
        const std::string label = button.indexNumber.toStdString();
        text += button.selected ? "[" + label + "]" : label;
    }
    return text;
}

} // namespace Pellucor
