#pragma once

// What the tests that start the project's own programs as processes need: a port to give them and
// the KEY=VALUE files they write.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

namespace Pellucor::Testing {

/// A TCP port on the loopback that was free a moment ago. Only probed: another program may take it
/// before the caller does.
inline quint16 FreeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

/// The KEY=VALUE lines of a configuration file a program wrote; nothing when it cannot be read.
inline QHash<QString, QString> ReadEnvFile(const QString& path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (const qsizetype equals = line.indexOf('='); equals > 0)
                values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    return values;
}

/// `pellucor-services` on a free loopback port and a temporary data folder; its output is kept.
class ServicesProcess
{
public:
    /// Starts `program` (the services' binary); true once it listens.
    bool Start(const QString& program, const QDeadlineTimer& budget)
    {
        // The free port is only probed; another program may take it first, and the services then
        // exit with 1. A few tries make that race harmless.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port = FreeLoopbackPort();
            process.start(program, {"--port", QString::number(port), "--data", dir.path()});
            if (!process.waitForStarted(10000))
                return false;
            while (!out.contains("listening") && process.state() == QProcess::Running &&
                   !budget.hasExpired()) {
                process.waitForReadyRead(100);
                Drain();
            }
            if (out.contains("listening"))
                return true;
            process.waitForFinished(5000);
            Drain();
            if (process.exitCode() != 1)
                return false;
        }
        return false;
    }
    void Drain()
    {
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
    }
    /// SIGTERM; true when the program ended by itself with status 0.
    bool Stop()
    {
        process.terminate();
        const bool ended = process.waitForFinished(15000);
        Drain();
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    ~ServicesProcess()
    {
        // SIGTERM first even when the test failed half-way, so that the services stop their game
        // servers instead of leaving them orphaned.
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(15000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    }
    QString ClientEnv() const { return dir.path() + "/client.env"; }
    QString ServerEnv() const { return dir.path() + "/server.env"; }

    QTemporaryDir dir;
    QProcess process;
    QByteArray out, err;
    quint16 port = 0;
};

} // namespace Pellucor::Testing
