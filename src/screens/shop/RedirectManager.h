#pragma once

#include <functional>
#include <map>
#include <string>

namespace Pellucor {

/// Where an in-game banner leads: a target such as "/shop" opens the screen that answers to it.
/// The screens of the lobby say which targets they answer (`Route`); a target that no screen
/// answers ("/event", or one this build does not know) opens nothing.
class RedirectManager
{
public:
    using Opener = std::function<void()>;

    /// `target` opens through `opener` from now on, in place of any earlier one.
    void Route(const std::string& target, Opener opener);
    /// Opens the screen of `target`; false when none answers it.
    bool OpenScenePanel(const std::string& target) const;
    /// A redirect that arrives from outside a banner (a link) goes the same way.
    bool SetDeepRedirect(const std::string& target) const { return OpenScenePanel(target); }

private:
    std::map<std::string, Opener> routes_;
};

} // namespace Pellucor
