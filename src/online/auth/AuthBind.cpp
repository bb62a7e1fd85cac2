#include "online/auth/AuthBind.h"

#include "online/backend/APIManager.h"
#include "online/backend/BackendConfig.h"

namespace Pellucor {

void AuthBind::Awake()
{
    webClientId = ConfigValue(GetApp(), ConfigKeys::kWebClientId);
}

Routine AuthBind::UseFirebaseToken(std::string idToken)
{
    // The binding shows its own overlay and hides it when it ends.
    HideOverlay();
    if (data)
        data->ReqBindGoogle(idToken);
    co_return;
}

} // namespace Pellucor
