// A ranked match played by real processes only: the local services, the game server they start for
// the match, and two client programs in real windows, each played by the pointer from inside (see
// DrivenClient.cpp). Both players register and sign in, meet in a ranked search with an entry fee
// and play a few shots; then one client is killed outright. Started again as the same player, it
// signs in by itself from its saved session, takes the lobby's offer to rejoin and plays on; the
// other player gives up. The match must end with one result, both balances must have moved by the
// fee and the prize exactly once, and no process of the run may be left behind.
#include "support/LocalPrograms.h"
#include "view/ViewHarness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace Pellucor {
namespace {

using Testing::PumpUntil;
using Testing::ScreenshotDir;
using Testing::ServicesProcess;

/// Budgets of real time: these are real processes on a shared machine, so each wait is bounded but
/// generous, and ends as soon as what it waits for has come.
constexpr int kStartMs = 30'000;
constexpr int kStepMs = 90'000;
constexpr int kMatchStartMs = 150'000;
/// Until the rejoined player has had a turn: the opponent's turn may run its whole shot clock.
constexpr int kPlayOnMs = 120'000;
/// The game server keeps the result screen 30 s before it ends its session and exits.
constexpr int kServerExitMs = 90'000;
constexpr const char* kFee = "5";
constexpr double kFeeAmount = 5;

/// The run's mark in the environment of every process it starts, inherited by theirs, so that
/// /proc tells which processes are this run's.
constexpr const char* kRunTagName = "PELLUCOR_REJOIN_RUN";

/// The pids of live processes (other than this one) whose environment carries `tag`.
std::vector<int> ProcessesWithTag(const QByteArray& tag)
{
    std::vector<int> found;
    const QByteArray wanted = QByteArray(kRunTagName) + "=" + tag;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number || pid == static_cast<int>(::getpid()))
            continue;
        QFile environ("/proc/" + entry + "/environ");
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(wanted))
            found.push_back(pid);
    }
    return found;
}

/// One client program and the orders it is given.
struct Client
{
    std::string name;
    QString profile;
    QString home;
    QProcess process;
    QByteArray pending;
    std::vector<std::string> answers; // "@ok ..." and "@fail ..." lines, in order
    std::size_t read = 0;             // answers already taken
    int strikes = 0;                  // "@strike" lines since this start of the program
    std::string log;                  // what the program said, both streams

    void Drain()
    {
        const QByteArray err = process.readAllStandardError();
        log += err.toStdString();
        pending += process.readAllStandardOutput();
        for (qsizetype newline; (newline = pending.indexOf('\n')) >= 0;) {
            const std::string line = pending.left(newline).toStdString();
            pending.remove(0, newline + 1);
            log += "[driver] " + line + "\n";
            if (line.rfind("@strike", 0) == 0)
                ++strikes;
            else if (line.rfind("@ok ", 0) == 0 || line.rfind("@fail ", 0) == 0)
                answers.push_back(line);
        }
    }
    void Order(const std::string& order)
    {
        process.write(QByteArray::fromStdString(order + "\n"));
        log += "[order] " + order + "\n";
    }
};

class RejoinProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::TakeWarnings();
        runTag_ = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        qputenv(kRunTagName, runTag_);
        ASSERT_TRUE(
            services.Start(QStringLiteral(PELLUCOR_BIN_DIR "/pellucor-services"), QDeadlineTimer(kStartMs)))
            << services.out.toStdString() << services.err.toStdString();
        alice.name = "alice";
        bob.name = "bob";
    }
    void TearDown() override
    {
        if (HasFailure()) {
            services.Drain();
            for (Client* c : {&alice, &bob}) {
                c->Drain();
                std::cerr << "--- " << c->name << "\n" << c->log;
            }
            std::cerr << "--- services\n" << services.out.toStdString() << services.err.toStdString();
        }
        for (Client* c : {&alice, &bob})
            if (c->process.state() != QProcess::NotRunning) {
                c->process.kill();
                c->process.waitForFinished(5000);
            }
        qunsetenv(kRunTagName);
        Testing::TakeWarnings(); // the clients' warnings are their own; this process shows no view
    }

    /// Starts (or starts again) the client program as `c`'s player, in `c`'s own home folder.
    bool Launch(Client& c)
    {
        if (c.home.isEmpty()) {
            c.home = homes_.path() + "/" + QString::fromStdString(c.name);
            c.profile = QString::fromStdString(c.name);
            QDir().mkpath(c.home);
        }
        c.pending.clear();
        c.answers.clear();
        c.read = 0;
        c.strikes = 0;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", c.home);
        env.insert("XDG_DATA_HOME", c.home + "/data");
        env.insert("XDG_CONFIG_HOME", c.home + "/config");
        env.insert("XDG_CACHE_HOME", c.home + "/cache");
        // No keyring of this machine is touched: the client falls back to its own key file.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + c.home + "/no-bus");
        env.insert("QT_QPA_PLATFORM", "xcb");
        c.process.setProcessEnvironment(env);
        c.process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        c.process.start(QStringLiteral(PELLUCOR_DRIVEN_CLIENT),
                        {"--profile", c.profile, "--config", services.ClientEnv(), "--pictures",
                         ScreenshotDir() + "/" + QString::fromStdString(c.name)});
        return c.process.waitForStarted(kStartMs);
    }

    /// Runs the event loop, gathering every program's output, until `done` holds or `budgetMs` is spent.
    bool Until(const std::function<bool()>& done, int budgetMs, const std::string& what)
    {
        const QDeadlineTimer deadline(budgetMs);
        for (;;) {
            for (Client* c : {&alice, &bob})
                c->Drain();
            services.Drain();
            if (done())
                return true;
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "gave up waiting: " << what;
                return false;
            }
            PumpUntil([] { return false; }, 1);
        }
    }

    /// The answer to the order given last, without its "@ok ORDER" head; nothing (and a failure)
    /// when it failed or did not come, or the program ended.
    std::optional<std::string> Answer(Client& c, const std::string& order, int budgetMs = kStepMs)
    {
        if (!Until([&] { return c.answers.size() > c.read || c.process.state() == QProcess::NotRunning; },
                   budgetMs, c.name + " answering " + order))
            return std::nullopt;
        if (c.answers.size() <= c.read) {
            ADD_FAILURE() << c.name << " ended before answering " << order;
            return std::nullopt;
        }
        const std::string line = c.answers[c.read++];
        const std::string head = "@ok " + order;
        if (line.rfind(head, 0) != 0) {
            ADD_FAILURE() << c.name << " was told " << order << ": " << line;
            return std::nullopt;
        }
        return line.size() > head.size() ? line.substr(head.size() + 1) : std::string();
    }
    std::optional<std::string> Ask(Client& c, const std::string& order, int budgetMs = kStepMs)
    {
        c.Order(order);
        std::istringstream words(order);
        std::string first;
        words >> first;
        return Answer(c, first, budgetMs);
    }

    /// "name=value" out of an answer.
    static std::string Field(const std::string& answer, const std::string& name)
    {
        std::istringstream words(answer);
        for (std::string word; words >> word;)
            if (word.rfind(name + "=", 0) == 0)
                return word.substr(name.size() + 1);
        return {};
    }

    int Count(const QByteArray& text, const QByteArray& what) const
    {
        return static_cast<int>(text.count(what));
    }

    ServicesProcess services;
    Client alice, bob;
    QByteArray runTag_;

private:
    QTemporaryDir homes_;
};

TEST_F(RejoinProcess, AKilledClientComesBackSignedInRejoinsAndTheMatchSettlesOnce)
{
    // Both register and sign in by the screens.
    ASSERT_TRUE(Launch(alice));
    ASSERT_TRUE(Launch(bob));
    const std::map<Client*, std::string> email{{&alice, "alice@example.test"}, {&bob, "bob@example.test"}};
    const std::map<Client*, std::string> password{{&alice, "along-walk-31"}, {&bob, "blue-kettle-77"}};
    for (Client* c : {&alice, &bob})
        c->Order("register " + email.at(c) + " " + password.at(c));
    for (Client* c : {&alice, &bob})
        ASSERT_TRUE(Answer(*c, "register"));
    for (Client* c : {&alice, &bob})
        c->Order("signin " + email.at(c) + " " + password.at(c));
    for (Client* c : {&alice, &bob})
        ASSERT_TRUE(Answer(*c, "signin"));
    std::map<Client*, double> before;
    for (Client* c : {&alice, &bob}) {
        const auto balance = Ask(*c, "balance");
        ASSERT_TRUE(balance);
        before[c] = std::stod(Field(*balance, "earning"));
        EXPECT_GE(before[c], kFeeAmount) << c->name << " can afford the fee";
    }
    const auto aliceId = Ask(alice, "whoami");
    ASSERT_TRUE(aliceId);

    // The ranked search with its fee, to a match on the game server the services start.
    for (Client* c : {&alice, &bob})
        c->Order(std::string("ranked ") + kFee);
    for (Client* c : {&alice, &bob}) {
        const auto ranked = Answer(*c, "ranked", kMatchStartMs);
        ASSERT_TRUE(ranked);
        EXPECT_EQ(Field(*ranked, "fee"), "Entry_5") << c->name;
        EXPECT_EQ(Field(*ranked, "prize"), "10") << c->name;
    }
    for (Client* c : {&alice, &bob}) {
        const auto during = Ask(*c, "balance");
        ASSERT_TRUE(during);
        EXPECT_DOUBLE_EQ(std::stod(Field(*during, "earning")), before[c] - kFeeAmount)
            << c->name << ": the fee is taken at the start";
        EXPECT_EQ(Field(*during, "playing"), "1") << c->name;
    }

    // A few shots by the power bar, whoever is on turn.
    for (Client* c : {&alice, &bob})
        ASSERT_TRUE(Ask(*c, "autoplay on"));
    ASSERT_TRUE(Until([&] { return alice.strikes + bob.strikes >= 3; }, kPlayOnMs, "three shots"));

    // Alice's program is killed outright in the middle of the match.
    ::kill(static_cast<pid_t>(alice.process.processId()), SIGKILL);
    ASSERT_TRUE(alice.process.waitForFinished(kStartMs));
    EXPECT_EQ(alice.process.exitStatus(), QProcess::CrashExit);
    alice.Drain();

    // Started again as the same player: no password asked, the lobby offers the match, she rejoins
    // and plays a turn of her own again.
    ASSERT_TRUE(Launch(alice));
    const auto rejoined = Ask(alice, "rejoin", kMatchStartMs);
    ASSERT_TRUE(rejoined);
    EXPECT_EQ(rejoined->rfind("signed-in-by-itself ", 0), 0u) << *rejoined;
    EXPECT_NE(rejoined->find("alice"), std::string::npos) << "her seat is back: " << *rejoined;
    EXPECT_NE(rejoined->find("bob"), std::string::npos) << "and the opponent's: " << *rejoined;
    EXPECT_EQ(Ask(alice, "whoami"), aliceId) << "the same player came back";
    ASSERT_TRUE(Ask(alice, "autoplay on"));
    ASSERT_TRUE(Until([&] { return alice.strikes >= 1; }, kPlayOnMs, "alice's shot after the rejoin"));

    // Bob gives up; both see the result.
    for (Client* c : {&alice, &bob})
        ASSERT_TRUE(Ask(*c, "autoplay off"));
    ASSERT_TRUE(Ask(bob, "surrender"));
    std::map<Client*, std::string> reward;
    for (Client* c : {&alice, &bob}) {
        const auto result = Ask(*c, "result");
        ASSERT_TRUE(result);
        reward[c] = Field(*result, "reward");
    }
    EXPECT_EQ(reward[&alice], "+_10");
    EXPECT_EQ(reward[&bob], "-_5");

    // The game server ends its session after the result screen's time and exits by itself; it
    // reported one result, which the backend settled.
    ASSERT_TRUE(Until([&] { return services.err.contains("the game server exited with code 0"); },
                      kServerExitMs, "the game server's exit"));
    EXPECT_EQ(Count(services.err, "Type match : "), 1) << "one result reported";
    EXPECT_EQ(Count(services.err, R"("settled":true)"), 1) << "one result settled";
    EXPECT_EQ(Count(services.err, R"("settled":false)"), 0);

    // Back in the lobby, the backend's record: the fee once from each, the prize once to Alice.
    for (Client* c : {&alice, &bob})
        ASSERT_TRUE(Ask(*c, "leave"));
    const std::map<Client*, double> expected{{&alice, before[&alice] - kFeeAmount + 2 * kFeeAmount},
                                             {&bob, before[&bob] - kFeeAmount}};
    for (Client* c : {&alice, &bob}) {
        const auto after = Ask(*c, "balance");
        ASSERT_TRUE(after);
        EXPECT_DOUBLE_EQ(std::stod(Field(*after, "earning")), expected.at(c)) << c->name;
        EXPECT_EQ(Field(*after, "playing"), "0") << c->name;
        EXPECT_EQ(Field(*after, "played"), "1") << c->name << ": one match counted";
    }

    // Everyone ends cleanly, and nothing of the run is left running.
    for (Client* c : {&alice, &bob}) {
        ASSERT_TRUE(Ask(*c, "quit"));
        ASSERT_TRUE(c->process.waitForFinished(kStartMs)) << c->name;
        EXPECT_EQ(c->process.exitStatus(), QProcess::NormalExit) << c->name;
        EXPECT_EQ(c->process.exitCode(), 0) << c->name;
    }
    EXPECT_TRUE(services.Stop()) << services.err.toStdString();
    std::vector<int> left;
    Until(
        [&] {
            left = ProcessesWithTag(runTag_);
            return left.empty();
        },
        kStartMs, "every process of the run to end");
    for (int pid : left) {
        QFile cmdline("/proc/" + QString::number(pid) + "/cmdline");
        cmdline.open(QIODevice::ReadOnly);
        ADD_FAILURE() << "left running: " << pid << " " << cmdline.readAll().replace('\0', ' ').toStdString();
    }
}

} // namespace
} // namespace Pellucor
