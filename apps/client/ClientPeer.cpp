/*
 * Gathers what a desktop client needs into one PeerSetup and lets BuildPeer turn it into an App.
 * The device and prefs callbacks borrow locals of BuildClientPeer, so they have to run before it
 * returns. Through them the key provider and the device pointer reach the returned ClientPeer.
 */
#include "ClientPeer.h"

#include "engine/audio/OpenAlBackend.h"
#include "engine/device/Prefs.h"
#include "engine/device/desktop/DesktopDevice.h"
#include "engine/device/desktop/KeyringKeyProvider.h"
#include "engine/net/EnetTransport.h"
#include "engine/web/qt/QtWeb.h"
#include "scenes/PeerBuilder.h"

#include <random>

namespace Pellucor {

ClientPeer BuildClientPeer(const std::vector<std::string>& arguments, const StorageLocation& storage,
                           const std::string& launchUrl)
{
    ClientPeer peer;
    PeerSetup setup;
    setup.role = MultiplayerRole::Client;
    setup.arguments = arguments;
    setup.seed = std::random_device{}();
    setup.log = LogSink::WriteToStderr;
    setup.transports = [](const Net::TransportOptions& options) {
        return std::make_unique<Net::EnetTransport>(options);
    };
    DesktopDevice* device = nullptr;
    setup.device = [launchUrl, &device](LogSink& log) {
        auto made = std::make_unique<DesktopDevice>(log, launchUrl);
        device = made.get();
        return made;
    };
    setup.prefs = [&](LogSink& log) {
        // A separate device is made here to read the unique id for the key-file provider; it lives
        // only for this callback.
        DesktopDevice probe(log);
        peer.keys = std::make_unique<KeyringKeyProvider>(
            storage.KeyringEntry(), KeyFileKeyProvider(storage.KeyFile(), probe.UniqueId(), log), log);
        return Prefs::Open(storage, *peer.keys, log);
    };
    setup.web = InstallQtWeb;
    setup.addServices = [](App& app) {
        AudioBackend::Install(app, std::make_unique<OpenAlBackend>(app.Log()));
    };
    peer.app = BuildPeer(std::move(setup));
    peer.app->targetFrameRate = 60;
    // Read after BuildPeer, since the device callback fills it; null if that callback did not run.
    peer.device = device;
    return peer;
}

} // namespace Pellucor
