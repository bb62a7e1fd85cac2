#pragma once

#include "engine/device/ConfigResource.h"

#include <cstdint>
#include <string>

namespace Pellucor {

/// The cloud services' settings from the configuration resource. Pointed at the real services, the
/// defaults need only IDENTITY_POOL_ID and PING_HOST.
struct CloudSettings
{
    /// GameLift's address; "{region}" stands for the region of the client that calls.
    static constexpr ConfigKey kGameLiftUrl{"GAMELIFT_URL", "https://gamelift.{region}.amazonaws.com/"};
    static constexpr ConfigKey kCognitoUrl{"COGNITO_URL", "https://cognito-identity.{region}.amazonaws.com/"};
    /// The identity pool of the anonymous credentials: its region, a colon and a GUID.
    static constexpr ConfigKey kIdentityPoolId{"IDENTITY_POOL_ID", ""};
    /// The host of the placement region's ping beacon.
    static constexpr ConfigKey kPingHost{"PING_HOST", ""};
    static constexpr ConfigKey kPingPort{"PING_PORT", "7770"};
    static constexpr ConfigKey kConfigFlexMatch{"ConfigFlexMatch", "YourMatchConfig"};
    static constexpr ConfigKey kGameSessionQueue{"GameSessionQueue", "YourMatchConfig"};

    /// `urlTemplate` with every "{region}" replaced by `region`.
    static std::string ForRegion(std::string urlTemplate, const std::string& region);
    /// PING_PORT as a port; the default for anything that is not one.
    static std::uint16_t PingPort(const ConfigResource& config);
};

} // namespace Pellucor
