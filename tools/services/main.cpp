// pellucor-services --port N --data DIR: the local stand-in for the outside services, on
// 127.0.0.1 only. It writes DIR/client.env for the client and DIR/server.env for the game servers.
#include "PrivateFile.h"
#include "ServicesApp.h"
#include "StopSignals.h"

#include "cloud/CloudServices.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <sys/stat.h>

#include <cstdio>
#include <memory>

using namespace Pellucor::Services;

// Returns 2 for unusable options, 1 when the port is taken or the setup throws, and otherwise what
// the event loop returns.
int main(int argc, char** argv)
{
    // Keys, tokens' hashes and the database: nothing this program writes is for other users.
    ::umask(077);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pellucor-services"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELLUCOR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for Pellucor's online services (loopback only)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("port"),
                      QStringLiteral("TCP port on 127.0.0.1 for HTTP and web sockets."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("data"),
                      QStringLiteral("Folder for the keys, the database and the .env files."),
                      QStringLiteral("DIR")});
    // Ends the process itself on --help, --version or an unknown option, so the checks below see
    // only options that parsed.
    parser.process(app);
    bool portOk = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    // Port 0 is refused along with text that is no number, because the URLs in both .env files are
    // built from this very number.
    if (!portOk || port == 0 || port > 65535 || parser.value(QStringLiteral("data")).isEmpty()) {
        std::fprintf(stderr, "pellucor-services: give --port N (1-65535) and --data DIR; see --help\n");
        return 2;
    }
    // Absolute, so that the paths derived from it mean the same to a program started in another
    // folder.
    const QString dataDir = QDir(parser.value(QStringLiteral("data"))).absolutePath();

    try {
        ServicesApp services({dataDir});
        // Listening comes before either WriteEnv below, so a start that fails on a taken port
        // leaves the existing .env files as they were.
        if (services.Listen(static_cast<quint16>(port)) == 0) {
            std::fprintf(stderr, "pellucor-services: 127.0.0.1:%u is taken\n", port);
            return 1;
        }
        const QString host = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        const QString serverEnv = dataDir + QStringLiteral("/server.env");
        PrivateFile::WriteEnv(serverEnv, {{"API_HOST", host}, {"API_BEARER", services.Keys().serverBearer}});

        QList<QPair<QString, QString>> client{
            {"API_HOST", host},
            {"API_WSS", QStringLiteral("ws://127.0.0.1:%1/ws?userId=").arg(port)},
            {"API_BEARER", services.Keys().clientBearer},
            {"API_SALT", services.Keys().passwordSalt},
            // The shared invitation links to the page this program serves.
            {"WEB_FRONTEND", QStringLiteral("http://127.0.0.1:%1").arg(port)}};
        CloudSettings settings;
        settings.dataDir = dataDir;
        settings.httpPort = static_cast<quint16>(port);
        settings.serverProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/pellucor-server");
        settings.serverConfigPath = serverEnv;
        // Declared after services and therefore destroyed before it. The callbacks below hold
        // cloud by reference, so they may run only while it lives.
        CloudServices cloud(services.Http(), settings);
        services.SetIdTokenCheck([&cloud](const QString& idToken) -> std::optional<GoogleIdentity> {
            const auto claims = cloud.VerifyIdToken(idToken);
            if (!claims) {
                return std::nullopt;
            }
            return GoogleIdentity{claims->userId, claims->email, claims->name};
        });
        services.SetMatchCheck([&cloud](const QStringList& uids, bool botMatch) {
            return cloud.StartedMatchFor(uids, botMatch);
        });
        client += cloud.ClientSettings();
        // The signal comes as the event loop ends, before the locals here are destroyed, so
        // Shutdown still finds both cloud and services in place.
        QObject::connect(&app, &QCoreApplication::aboutToQuit, [&cloud] { cloud.Shutdown(); });
        PrivateFile::WriteEnv(dataDir + QStringLiteral("/client.env"), client);

        // Stays in scope until exec returns. A stop signal thus becomes quit(), which leads to
        // aboutToQuit and so to the Shutdown connected above.
        StopSignals signals;
        QObject::connect(&signals, &StopSignals::Stopped, &app, &QCoreApplication::quit);
        std::printf("pellucor-services: listening on 127.0.0.1:%u, client settings in %s/client.env\n", port,
                    qPrintable(dataDir));
        // Output to a pipe is buffered in blocks; without the flush, a program that waits for this
        // line would not see it while the event loop runs.
        std::fflush(stdout);
        return app.exec();
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "pellucor-services: %s\n", fault.what());
        return 1;
    }
}
