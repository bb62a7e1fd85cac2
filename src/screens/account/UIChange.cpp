/*
 * Holds one equipment item's key, type and two flags, and turns them into the map the view draws,
 * with exactly one of the three marks true.
 */
#include "screens/account/UIChange.h"

#include "online/backend/JsonNode.h"
#include "screens/account/AccountFormats.h"

namespace Pellucor {

// The in-use flag is left alone, so a fresh list does not take the mark off.
void UIChange::SetDataButton(const std::string& rowId, bool owned)
{
    id = rowId;
    owned_ = owned;
}

void UIChange::IsUsed(bool inUse)
{
    inUse_ = inUse;
}

void UIChange::UpdateBuyed(const JsonNode& data)
{
    owned_ = data["owned"].Bool();
}

const char* UIChange::PictureKind(TypeChange kind)
{
    switch (kind) {
    case TypeChange::Cue:
        return "cue";
    case TypeChange::Table:
        return "table";
    case TypeChange::Ball:
        return "ball";
    }
    // Reached only by a value outside the three enumerators.
    return "cue";
}

QVariantMap UIChange::Row() const
{
    return {{"env", QString::fromStdString(env)},
            {"id", QString::fromStdString(id)},
            {"picture", QString::fromStdString(Account::ItemPicture(PictureKind(typeChange), env, 6))},
            {"locked", Locked()},
            {"use", Use()},
            {"used", Used()}};
}

} // namespace Pellucor
