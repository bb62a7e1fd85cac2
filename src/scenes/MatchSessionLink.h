#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Signal.h"

namespace Pellucor {

class APIManager;

/// Joins the match to the backend: the server's result goes to the result report, the result
/// screen's request for the latest reward goes to the session, and the reward's reply comes back to
/// the result screen.
class MatchSessionLink : public Component
{
protected:
    void Start() override;
    void OnDestroy() override;

private:
    Handle<APIManager> session_;
    Signal<float, bool>::Id rewardId_ = 0;
    Signal<>::Id rewardFailedId_ = 0;
};

} // namespace Pellucor
