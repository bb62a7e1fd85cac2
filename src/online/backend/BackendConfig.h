#pragma once

#include "engine/device/ConfigResource.h"
#include "foundation/device/SettingsKeys.h"

#include <string>

namespace Pellucor {

/// The configuration keys of sign-in beside the backend's own (SettingsKeys.h), with the defaults kept
/// while a key is missing. docs/CONFIGURATION.md describes each.
namespace ConfigKeys {
inline constexpr ConfigKey kGoogleClientSecret{"GOOGLE_CLIENT_SECRET"};
inline constexpr ConfigKey kGoogleAuthUrl{"GOOGLE_AUTH_URL", "https://accounts.google.com/o/oauth2/v2/auth"};
inline constexpr ConfigKey kGoogleTokenUrl{"GOOGLE_TOKEN_URL", "https://oauth2.googleapis.com/token"};
inline constexpr ConfigKey kFirebaseAuthUrl{"FIREBASE_AUTH_URL",
                                            "https://identitytoolkit.googleapis.com/v1/"};
inline constexpr ConfigKey kFirebaseTokenUrl{"FIREBASE_TOKEN_URL",
                                             "https://securetoken.googleapis.com/v1/token"};
inline constexpr ConfigKey kFirebaseApiKey{"FIREBASE_API_KEY"};
/// The product's web page, which the force-update panel opens.
inline constexpr ConfigKey kStorePage{"STORE_PAGE"};
} // namespace ConfigKeys

/// Google's desktop sign-in and Firebase Authentication, as configured.
struct SignInConfig
{
    std::string googleClientId;
    std::string googleClientSecret;
    std::string googleAuthUrl;
    std::string googleTokenUrl;
    std::string firebaseAuthUrl;
    std::string firebaseTokenUrl;
    std::string firebaseApiKey;

    /// The values of the App's configuration, defaults where a key is missing (every value empty but
    /// the defaults when the App has none).
    static SignInConfig From(App& app);
};

/// A configured value: the App's configuration, or the key's default.
std::string ConfigValue(App& app, const ConfigKey& key);

} // namespace Pellucor
