// pellucor: the game client, and the host of a training match.
#include "ClientPeer.h"

#include "engine/device/StorageLocation.h"
#include "engine/device/desktop/DeepLinkHandOver.h"
#include "engine/device/desktop/DesktopDevice.h"
#include "scenes/DirectScene.h"
#include "scenes/ProgramFlags.h"
#include "scenes/TerminationSignals.h"
#include "view/ClientWindow.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr const char* kUsage = R"(Usage: pellucor [--profile NAME] [--config FILE] [--scene NAME] [URL]

Pellucor, online 8-ball pool.

  --profile NAME  play as another player on this machine, with separate settings and sign-in
  --config FILE   read the service configuration from FILE
  --scene NAME    open a scene directly as a guest; TrainingScene starts a practice match
  URL             a link that opens the game, such as an invitation with a referral code
  --help          show this help
  --version       show the version
)";

/// The link among the arguments: one with a scheme that is not the value of a flag (a file given to
/// --config by its URL is not a link to act on).
std::string LaunchLink(const std::vector<std::string>& arguments)
{
    // Stays empty when no argument qualifies, and a later link replaces an earlier one: of two
    // links on the command line the second is returned.
    std::string link;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--profile" || argument == "--config" || argument == "--scene") {
            // Steps over the flag's value; the loop's own increment then moves on to the argument
            // after it. A flag that comes last simply ends the loop.
            ++i;
            continue;
        }
        if (argument.rfind("--", 0) != 0 && argument.find("://") != std::string::npos)
            link = argument;
    }
    return link;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    if (const auto answered = Pellucor::AnswerStandardFlags(arguments, "pellucor", kUsage))
        return *answered;
    std::string error;
    // The scene itself is dropped here; the call is made for its error, so that a bad --scene ends
    // the program before a window opens.
    Pellucor::SceneFlag(arguments, error);
    if (!error.empty()) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    const auto storage = Pellucor::StorageLocation::FromArguments(arguments, error);
    if (!storage) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    const std::string launchUrl = LaunchLink(arguments);
    // Qt may take its own options out of argc and argv, which is why the arguments were copied
    // before this. Made ahead of the peer and the window, it is also destroyed after them.
    QGuiApplication qt(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Pellucor"));
    // A link for a player whose client already runs goes to that client, and this start ends.
    const QString linkSocket = Pellucor::DeepLinkHandOver::SocketName(storage->folder);
    if (!launchUrl.empty()) {
        switch (Pellucor::DeepLinkHandOver::HandOver(linkSocket, launchUrl)) {
        case Pellucor::DeepLinkHandOver::Result::Delivered:
            std::printf("The running game took the link.\n");
            return 0;
        case Pellucor::DeepLinkHandOver::Result::Refused:
            std::fprintf(stderr, "error: the running game did not take the link\n");
            return 1;
        // With no client to take the link, this start becomes the game and passes the link to its
        // own device.
        case Pellucor::DeepLinkHandOver::Result::NoClient:
            break;
        }
    }

    auto peer = Pellucor::BuildClientPeer(arguments, *storage, launchUrl);
    auto& app = peer.app;
    if (peer.device)
        peer.device->ReceiveHandedLinks(linkSocket);
    // Declared after the peer, so this and the window go before the App they refer to.
    Pellucor::TerminationSignals terminate([&app] { app->Quit(0); });
    Pellucor::ClientWindow window(*app);
    window.Show();
    const int code = QGuiApplication::exec();
    // An event loop that ended with an error keeps its code; after a plain 0 the App's own exit
    // code is returned.
    return code != 0 ? code : app->ExitCode();
}
