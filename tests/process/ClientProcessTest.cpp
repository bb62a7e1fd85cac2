// The real client program: it starts, answers its flags, and ends cleanly on SIGTERM.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

TEST(ClientProcess, HelpAndVersionAnswerWithoutAWindow)
{
    QProcess process;
    process.start(PELLUCOR_CLIENT_BINARY, {"--version"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("pellucor "));
    process.start(PELLUCOR_CLIENT_BINARY, {"--help"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_NE(process.readAllStandardOutput().indexOf("--profile"), -1);
}

TEST(ClientProcess, ABadProfileNameIsRefused)
{
    QProcess process;
    process.start(PELLUCOR_CLIENT_BINARY, {"--profile", "../elsewhere"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_NE(process.exitCode(), 0);
}

TEST(ClientProcess, StartsItsWindowAndEndsCleanlyOnSigterm)
{
    QTemporaryDir home;
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    if (!env.contains("DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(PELLUCOR_CLIENT_BINARY, {"--profile", "tester"});
    ASSERT_TRUE(process.waitForStarted(5000));
    // It is up once the start-up component has run; give it the sign-in scene's load too.
    QByteArray log;
    for (int i = 0; i < 500 && !log.contains("Client\n"); ++i) {
        process.waitForReadyRead(10);
        log += process.readAll();
    }
    ASSERT_TRUE(log.contains("Client\n")) << log.toStdString();
    process.waitForReadyRead(1500);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(5000));
    log += process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << log.toStdString();
    // Our own error lines begin with "error:"; the sound library's complaints about a missing card do not.
    for (const QByteArray& line : log.split('\n'))
        EXPECT_FALSE(line.startsWith("error:")) << line.toStdString();
}
