#pragma once

#include <string>

namespace Pellucor {

/// What the session asks of the push channel. The channel's manager implements it and registers
/// itself as the App's single `PushChannel` (`app.Singletons().Set<PushChannel>(this, Life())`); the
/// session reaches it only through here, and does nothing while none is registered.
class PushChannel
{
public:
    virtual ~PushChannel() = default;
    /// Opens (or reopens) the channel for this user. The tokens are credentials: never log them.
    virtual void ConnectServer(const std::string& urlPrefix, const std::string& userId,
                               const std::string& accessToken, const std::string& refreshToken) = 0;
    /// Closes the channel and removes its manager (sign-out, deletion, forced sign-out).
    virtual void DestroyObj() = 0;
};

} // namespace Pellucor
