/*
 * Sets up one selector button, passes a press on it to the owning Pagination and describes it to
 * the view as a map.
 */
#include "screens/lists/PageButton.h"

#include "foundation/audio/GlobalAudio.h"
#include "screens/lists/Pagination.h"

namespace Pellucor {

void PageButton::Init(int page, bool ellipsis)
{
    shown = true;
    selected = false;
    enabled = !ellipsis;
    if (ellipsis) {
        indexNumber = QStringLiteral("...");
        // `index` keeps whatever it held before, which is why Row sends page 0 for an ellipsis.
        return;
    }
    index = page;
    indexNumber = QString::number(page);
}

void PageButton::ButtonPage()
{
    if (!pagination || !shown || !enabled)
        return;
    pagination->ChoosePage(index);
    // Sounds also when ChoosePage ignores the press, as on the current page.
    GlobalAudio::PlayOneSound(pagination->GetApp(), TypeAudio::UI, "ButtonSmall");
}

QVariantMap PageButton::Row() const
{
    return {{QStringLiteral("label"), indexNumber}, {QStringLiteral("page"), enabled ? index : 0},
            {QStringLiteral("ellipsis"), !enabled}, {QStringLiteral("selected"), selected},
            {QStringLiteral("enabled"), enabled},   {QStringLiteral("slot"), slot_}};
}

} // namespace Pellucor
