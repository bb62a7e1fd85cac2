#pragma once

#include "engine/device/KeyProvider.h"
#include "engine/device/StorageLocation.h"
#include "engine/runtime/App.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class DesktopDevice;

/// The client's App as the game program builds it: ENet, Qt's web, OpenAL sound, the desktop device
/// and the settings and sealed secrets of one player's folder. Whatever drives a real client (the game
/// program, a test that plays it by pointer) builds it here, so both run the same peer.
struct ClientPeer
{
    /// The key that seals the secrets; the App reads and writes them through it, so it goes last.
    std::unique_ptr<KeyProvider> keys;
    std::unique_ptr<App> app;
    DesktopDevice* device = nullptr;
};

/// `launchUrl` is the link the program was started with (empty: none).
ClientPeer BuildClientPeer(const std::vector<std::string>& arguments, const StorageLocation& storage,
                           const std::string& launchUrl);

} // namespace Pellucor
