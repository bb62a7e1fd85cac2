#pragma once

#include "online/support/BackendFixture.h"

#include "engine/ui/UiRoot.h"

#include <memory>
#include <string>

namespace Pellucor::Testing {

/// A signed-in session on the in-memory web, with the widget state root a lobby publishes into.
struct ShopBackend : BackendFixture
{
    ShopBackend()
    {
        root = &app->AddService(std::make_unique<UiRoot>(*app));
        SignedIn();
    }

    /// A shop record of the backend.
    static std::string Item(const std::string& env, const std::string& name, const std::string& price,
                            bool owned)
    {
        return R"({"id":"id-)" + env + R"(","env":")" + env + R"(","name":")" + name + R"(","price":)" +
               price + R"(,"owned":)" + (owned ? "true" : "false") + "}";
    }
    /// Counts the purchases sent, of any item of the path's kind ("avatars/" or "set-billiards/").
    int Purchases(const std::string& prefix) const
    {
        int count = 0;
        for (const auto& request : http->Requests())
            if (request.method == "POST" && request.url.rfind(std::string(kBase) + prefix, 0) == 0)
                ++count;
        return count;
    }

    UiRoot* root = nullptr;
};

} // namespace Pellucor::Testing
