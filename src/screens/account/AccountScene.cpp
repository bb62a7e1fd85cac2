/*
 * Builds the account object with its manager component, then hangs the sign-in binding on a child
 * object of it.
 */
#include "screens/account/AccountScene.h"

#include "engine/runtime/SceneObject.h"
#include "online/auth/AuthBind.h"
#include "screens/account/UIUserManager.h"

namespace Pellucor {

void AddAccountScreen(Scene& scene)
{
    SceneObject& account = scene.AddObject("UIUserManager");
    account.AddComponent<UIUserManager>();
    account.AddChild("AuthBind").AddComponent<AuthBind>();
}

} // namespace Pellucor
