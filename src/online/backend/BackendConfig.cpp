/*
 * Reads settings through the App's ConfigResource, falls back to a key's own default when there is
 * no such resource, and gathers the sign-in values into one struct, handing its two secrets to the
 * redactor on the way.
 */
#include "online/backend/BackendConfig.h"

#include "online/backend/Redactor.h"

namespace Pellucor {

std::string ConfigValue(App& app, const ConfigKey& key)
{
    if (auto* config = app.Service<ConfigResource>())
        return config->Get(key);
    return std::string(key.defaultValue);
}

SignInConfig SignInConfig::From(App& app)
{
    SignInConfig c;
    c.googleClientId = ConfigValue(app, ConfigKeys::kWebClientId);
    c.googleClientSecret = ConfigValue(app, ConfigKeys::kGoogleClientSecret);
    c.googleAuthUrl = ConfigValue(app, ConfigKeys::kGoogleAuthUrl);
    c.googleTokenUrl = ConfigValue(app, ConfigKeys::kGoogleTokenUrl);
    c.firebaseAuthUrl = ConfigValue(app, ConfigKeys::kFirebaseAuthUrl);
    c.firebaseTokenUrl = ConfigValue(app, ConfigKeys::kFirebaseTokenUrl);
    c.firebaseApiKey = ConfigValue(app, ConfigKeys::kFirebaseApiKey);
    auto& redactor = RedactorOf(app);
    // Both secrets are registered before the struct is returned, so no caller holds them while the
    // redactor does not yet know them.
    redactor.Add(c.googleClientSecret);
    redactor.Add(c.firebaseApiKey);
    return c;
}

} // namespace Pellucor
