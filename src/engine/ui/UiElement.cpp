/*
 * Stores the shown and interactable flags and signals real changes only, so setting the same value
 * again causes no binding updates.
 */
#include "engine/ui/UiElement.h"

namespace Pellucor {

UiElement::UiElement(bool shown, QObject* parent) : QObject(parent), shown_(shown)
{}

void UiElement::SetShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    Q_EMIT shownChanged();
}

void UiElement::SetInteractable(bool interactable)
{
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    Q_EMIT interactableChanged();
}

} // namespace Pellucor
