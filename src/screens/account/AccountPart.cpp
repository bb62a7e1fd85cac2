/*
 * Registers a batch of account states with the UI root, appending the returned publications to the
 * caller's list in the given order.
 */
#include "screens/account/AccountPart.h"

#include "engine/ui/UiRoot.h"

namespace Pellucor {

void PublishAccount(UiRoot& root, std::vector<UiPublication>& publications,
                    std::initializer_list<std::pair<const char*, QObject*>> named)
{
    for (const auto& [name, state] : named)
        publications.push_back(root.Publish(std::string("account.") + name, *state));
}

} // namespace Pellucor
