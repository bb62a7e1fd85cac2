/*
 * Runs the built pellucor-services binary as a child process and checks what it leaves on disk,
 * what it prints and how it exits. Program starts it and gathers its output; the settings files
 * are read after the listening line, since they are written by then. One temporary directory is
 * kept across two runs to show that a key persists.
 */
#include "ServicesHarness.h"
#include "support/LocalPrograms.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Pellucor::Testing::FreeLoopbackPort;
using Pellucor::Testing::ReadEnvFile;

class Program
{
public:
    Program(const QString& dataDir, quint16 port)
    {
        process.setProgram(QStringLiteral(PELLUCOR_BIN_DIR "/pellucor-services"));
        process.setArguments({"--port", QString::number(port), "--data", dataDir});
        process.start();
    }
    // A failed ASSERT leaves the test before Stop is reached; this ends the child then. After a
    // normal Stop it does nothing.
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    /// True once the program says it listens; it writes its settings before that line.
    bool WaitListening()
    {
        // A silent program is given about 10 seconds, 100 tries of 100 ms. Output accumulates, so
        // the word is found even when it arrives split over two reads.
        for (int tries = 0; tries < 100 && !output.contains("listening"); ++tries) {
            if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning) {
                break;
            }
            output += process.readAllStandardOutput() + process.readAllStandardError();
        }
        return output.contains("listening");
    }
    int Stop()
    {
        process.terminate(); // SIGTERM
        EXPECT_TRUE(process.waitForFinished(10000));
        // Collects what was printed during shutdown, so the later search for secrets covers that
        // too.
        output += process.readAllStandardOutput() + process.readAllStandardError();
        // A crash gives -1, so it cannot pass for exit code 0.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QProcess process;
    QByteArray output;
};

TEST(ProgramTest, WritesOwnerOnlySettingsKeepsItsKeysAndStopsCleanlyOnSigterm)
{
    Pellucor::Services::Testing::EnsureApplication();
    QTemporaryDir dir;
    const quint16 port = FreeLoopbackPort();
    QHash<QString, QString> client;
    {
        Program program(dir.path(), port);
        ASSERT_TRUE(program.WaitListening()) << program.output.toStdString();
        client = ReadEnvFile(dir.path() + "/client.env");
        const QHash<QString, QString> server = ReadEnvFile(dir.path() + "/server.env");
        const QString host = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        EXPECT_EQ(client.value("API_HOST"), host);
        EXPECT_EQ(client.value("API_WSS"), QStringLiteral("ws://127.0.0.1:%1/ws?userId=").arg(port));
        EXPECT_EQ(server.value("API_HOST"), host);
        // The shared invitation's base: this program, which serves its page.
        EXPECT_EQ(client.value("WEB_FRONTEND"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        ASSERT_GE(client.value("API_BEARER").size(), 32);
        ASSERT_FALSE(client.value("API_SALT").isEmpty());
        EXPECT_NE(server.value("API_BEARER"), client.value("API_BEARER"));
        for (const char* name : {"client.env", "server.env", "keys.env", "services.db"}) {
            const auto permissions = QFile::permissions(dir.path() + "/" + name);
            // Removes the owner's bits and expects nothing to remain. Qt lists the current user's
            // rights separately, so both sets are masked: mode 0600 leaves nothing, 0640 leaves
            // the group's read bit.
            EXPECT_EQ(permissions &
                          ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                      QFile::Permissions())
                << name;
        }

        Program second(dir.path(), port); // the port is taken
        EXPECT_TRUE(second.process.waitForFinished(10000));
        EXPECT_EQ(second.process.exitCode(), 1);

        EXPECT_EQ(program.Stop(), 0);
        for (const QString& secret :
             {client.value("API_BEARER"), server.value("API_BEARER"), client.value("API_SALT")}) {
            EXPECT_FALSE(program.output.contains(secret.toUtf8()));
            EXPECT_FALSE(second.output.contains(secret.toUtf8()));
        }
    }
    // Same directory, new port: the host in the settings follows the port, but the key must be the
    // one from the first run, or a client set up earlier would hold a stale one.
    Program again(dir.path(), FreeLoopbackPort());
    ASSERT_TRUE(again.WaitListening());
    EXPECT_EQ(ReadEnvFile(dir.path() + "/client.env").value("API_BEARER"), client.value("API_BEARER"));
    EXPECT_EQ(again.Stop(), 0);
}

TEST(ProgramTest, RefusesAMissingOrBadPort)
{
    Pellucor::Services::Testing::EnsureApplication();
    QTemporaryDir dir;
    for (const QStringList& arguments :
         {QStringList{"--data", dir.path()}, QStringList{"--port", "0", "--data", dir.path()},
          QStringList{"--port", "70000", "--data", dir.path()}, QStringList{"--port", "8080"}}) {
        QProcess process;
        process.start(QStringLiteral(PELLUCOR_BIN_DIR "/pellucor-services"), arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        // Bad arguments exit with 2, apart from the 1 given for a port already taken. 70000 lies
        // above 65535, the highest port, and the last case has a port but no data directory.
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

} // namespace
