/*
 * Publishes its tween through the UiRoot service on waking and withdraws it on destruction;
 * without a name or service nothing is published.
 */
#include "engine/ui/NamedTween.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"

namespace Pellucor {

void NamedTween::Awake()
{
    if (publishName_.empty())
        return;
    if (auto* root = GetApp().Service<UiRoot>())
        publication_ = root->Publish(publishName_, tween_);
}

void NamedTween::OnDestroy()
{
    publication_.Withdraw();
}

} // namespace Pellucor
