// pellucor-server: the authoritative server of one match.
#include "engine/net/EnetTransport.h"
#include "engine/web/qt/QtWeb.h"
#include "scenes/PeerBuilder.h"
#include "scenes/ProgramFlags.h"
#include "scenes/ServerDriver.h"

#include <QCoreApplication>

#include <random>

namespace {
constexpr const char* kUsage = R"(Usage: pellucor-server [--port N] [--config FILE] [--bot-match]

The dedicated server of one Pellucor match. It loads the match, listens for the two
players on UDP port N (default 7777) on every address, runs the table with full
authority, and quits 30 s after the match ends or when everyone has gone.

  --port N        the UDP port to listen on, 1 to 65535
  --config FILE   read the service configuration from FILE
  --bot-match     the game session was placed as a bot match: the player may ask
                  for a bot opponent (in any other match the server refuses one)
  --help          show this help
  --version       show the version
)";
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    // An answered flag gives the exit code here, before Qt or a peer exists.
    if (const auto answered = Pellucor::AnswerStandardFlags(arguments, "pellucor-server", kUsage))
        return *answered;
    // Made before the peer and the driver, and so destroyed after both; Qt's event handling needs
    // an application object.
    QCoreApplication qt(argc, argv);
    // The server sets role, arguments, seed, log, transport and web, and leaves the device, the
    // prefs and the extra services of the setup at their defaults.
    Pellucor::PeerSetup setup;
    setup.role = Pellucor::MultiplayerRole::Server;
    setup.arguments = arguments;
    setup.seed = std::random_device{}();
    setup.log = Pellucor::LogSink::WriteToStderr;
    setup.transports = [](const Pellucor::Net::TransportOptions& options) {
        return std::make_unique<Pellucor::Net::EnetTransport>(options);
    };
    setup.web = Pellucor::InstallQtWeb;
    auto app = Pellucor::BuildPeer(std::move(setup));
    app->targetFrameRate = 60;
    // The driver borrows the App, which is declared earlier and so outlives it; the result of Exec
    // becomes the program's exit code.
    Pellucor::ServerDriver driver(*app);
    return driver.Exec();
}
