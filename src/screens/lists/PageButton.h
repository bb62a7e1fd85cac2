#pragma once

#include <QString>
#include <QVariantMap>

namespace Pellucor {

class Pagination;

/// One button of a page selector: a page number, or the ellipsis that stands for the pages left out.
/// The selector draws its buttons as the rows of one list, so a button is a value, not a widget.
class PageButton
{
public:
    PageButton() = default;
    PageButton(Pagination& owner, int slot) : pagination(&owner), slot_(slot) {}

    /// The page it stands for (meaningless on the ellipsis).
    int index = 0;
    Pagination* pagination = nullptr;
    /// Its label: the page number or "...".
    QString indexNumber;
    bool shown = false;
    /// False on the ellipsis, which cannot be pressed.
    bool enabled = false;
    bool selected = false;

    /// The ellipsis (disabled, shown), or page `page` (enabled, shown).
    void Init(int page, bool ellipsis);
    void Hide() { shown = false, selected = false; }
    void SelectButtonPage(bool select) { selected = select; }
    /// The player pressed it: chooses its page on the selector. Plays "ButtonSmall".
    void ButtonPage();

    /// Its position in the selector's row of buttons, from 0.
    int Slot() const { return slot_; }
    /// What the view draws: "label", "page", "ellipsis", "selected", "enabled", "slot".
    QVariantMap Row() const;

private:
    int slot_ = 0;
};

} // namespace Pellucor
