/*
 * Keeps one opener per target string and runs it on request; an empty opener counts as no route
 * and gives false.
 */
#include "screens/shop/RedirectManager.h"

#include <utility>

namespace Pellucor {

void RedirectManager::Route(const std::string& target, Opener opener)
{
    routes_[target] = std::move(opener);
}

bool RedirectManager::OpenScenePanel(const std::string& target) const
{
    const auto route = routes_.find(target);
    if (route == routes_.end() || !route->second)
        return false;
    route->second();
    return true;
}

} // namespace Pellucor
