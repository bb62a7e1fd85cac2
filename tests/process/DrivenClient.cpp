// The game client, built as the `pellucor` program builds it (the same flags, the player's own data
// folder with its sealed secrets, the real window and sound), with a driver inside that plays it
// by the pointer and the keyboard on the orders of the test that started it. Orders come one a
// line on standard input; each is answered on standard output by "@ok ORDER ..." or
// "@fail ORDER why", and every strike the driver plays is told as "@strike N". The game's own log
// goes to standard error. The end of standard input ends the program, so it never outlives the
// test that drives it.
//
//   register EMAIL PASSWORD   the registration form, from the sign-in screen
//   signin EMAIL PASSWORD     the e-mail sign-in, on to the lobby and past its greetings
//   whoami                    the signed-in player's game id
//   balance                   the player's record as the backend keeps it now
//   ranked FEE                the ranked search for FEE, on to the match's start
//   autoplay on|off           strike with the power bar whenever this player is on turn
//   rejoin                    from the lobby (after an automatic sign-in) back into the running match
//   surrender                 gives the match up from the HUD
//   result                    waits for the result screen
//   leave                     from the result screen to the lobby
//   shot NAME                 a picture of the window under the pictures folder
//   quit
#include "ClientPeer.h"
#include "WindowPointer.h"

#include "engine/device/StorageLocation.h"
#include "online/backend/APIManager.h"
#include "scenes/ProgramFlags.h"
#include "scenes/TerminationSignals.h"
#include "view/ClientWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Pellucor {
namespace {

using Testing::WindowPointer;

/// How long one step may wait for the window: a loaded machine makes everything slower, so these
/// are budgets on real time, never expectations of it.
constexpr int kStepMs = 60'000;
/// How long to look for something that may not come (a greeting of the lobby).
constexpr int kMaybeMs = 6'000;
/// From the search to the match's start: the countdown, the matchmaking and the seats.
constexpr int kMatchStartMs = 120'000;

/// Standard input, read without blocking the event loop.
class OrderLines
{
public:
    OrderLines() { ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK); }

    /// The next whole line, when one has come.
    std::optional<std::string> Next()
    {
        char chunk[512];
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (n > 0) {
                buffer_.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0)
                ended_ = true;
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                ended_ = true;
            break;
        }
        const auto newline = buffer_.find('\n');
        if (newline == std::string::npos)
            return std::nullopt;
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
    }
    bool Ended() const { return ended_ && buffer_.find('\n') == std::string::npos; }

private:
    std::string buffer_;
    bool ended_ = false;
};

void Say(const std::string& line)
{
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

class Driver
{
public:
    Driver(App& app, ClientWindow& window, QString picturesDir)
        : app_(app), pointer_(*window.Window()), picturesDir_(std::move(picturesDir))
    {
        // A connection is lost when the event loop stands still for seconds, so such pauses are told
        // in the log beside what the game said.
        sinceBeat_.start();
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            if (const qint64 gap = sinceBeat_.restart(); gap > 1500)
                std::fprintf(stderr, "[driver] the event loop stood still for %lld ms\n",
                             static_cast<long long>(gap));
        });
        beat_.start(100);
    }

    int Run()
    {
        while (!app_.QuitRequested() && !orders_.Ended()) {
            std::optional<std::string> order;
            Testing::PumpFor(
                [&] {
                    if (!order && autoplay_)
                        StrikeWhenOnTurn();
                    if (!order)
                        order = orders_.Next();
                    return order || app_.QuitRequested() || orders_.Ended();
                },
                1000);
            if (order)
                Obey(*order);
        }
        return app_.ExitCode();
    }

private:
    void Obey(const std::string& line)
    {
        std::istringstream words(line);
        std::string order;
        words >> order;
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);
        pointer_.failure.clear();
        std::string answer;
        const bool done = Do(order, args, answer);
        if (done) {
            Say("@ok " + order + (answer.empty() ? "" : " " + answer));
        } else {
            Picture("failed-" + order);
            Say("@fail " + order + " " + (pointer_.failure.empty() ? answer : pointer_.failure));
        }
    }

    bool Do(const std::string& order, const std::vector<std::string>& args, std::string& answer)
    {
        auto arg = [&](std::size_t i) { return QString::fromStdString(i < args.size() ? args[i] : ""); };
        if (order == "register")
            return Register(arg(0), arg(1), answer);
        if (order == "signin")
            return SignIn(arg(0), arg(1));
        if (order == "whoami") {
            APIManager* session = APIManager::instance(app_);
            answer = session ? session->gameId : "";
            return !answer.empty();
        }
        if (order == "balance")
            return Balance(answer);
        if (order == "ranked")
            return Ranked(arg(0), answer);
        if (order == "autoplay") {
            autoplay_ = arg(0) == "on";
            strikes_ = 0;
            return true;
        }
        if (order == "rejoin")
            return Rejoin(answer);
        if (order == "surrender")
            return pointer_.Click("hudSurrender", kStepMs) &&
                   pointer_.Click("surrenderDialog-accept", kStepMs);
        if (order == "result")
            return Result(answer);
        if (order == "leave")
            return pointer_.Click("resultLeave", kStepMs) && pointer_.WaitSeen("LobbyMenuView", kStepMs);
        if (order == "click")
            return pointer_.Click(arg(0), kStepMs);
        if (order == "shot") {
            Picture(arg(0).toStdString());
            return true;
        }
        if (order == "quit") {
            app_.Quit(0);
            return true;
        }
        answer = "no such order";
        return false;
    }

    /// The notice that follows tells how it went; its text is the answer.
    bool Register(const QString& email, const QString& password, std::string& answer)
    {
        if (!pointer_.WaitSeen("signInPanel", kStepMs))
            return false;
        // The sign-in screen asks for its top referral codes behind the session's wait first.
        if (Testing::PumpFor([&] { return pointer_.Seen("sessionWait"); }, kMaybeMs) &&
            !pointer_.WaitGone("sessionWait", kStepMs))
            return false;
        if (!pointer_.Click("registerLink", kStepMs) || !pointer_.WaitSeen("registerPanel", kStepMs) ||
            !pointer_.Type("registerEmail", email, kStepMs) ||
            !pointer_.Type("registerPassword", password, kStepMs) ||
            !pointer_.Type("registerConfirm", password, kStepMs))
            return false;
        if (!pointer_.Click("registerButton", kStepMs) || !pointer_.WaitSeen("infoPanel", kStepMs))
            return false;
        QQuickItem* notice = pointer_.Item("infoPanel");
        answer = Word(notice->property("message").toString().toStdString());
        if (!pointer_.ClickUntilGone("infoPanelPrimary", "infoPanel", kStepMs))
            return false;
        // A registration that was taken leads back to the sign-in form.
        if (!pointer_.WaitSeen("loginEmail", kMaybeMs)) {
            pointer_.failure = "the registration was refused: " + answer;
            return false;
        }
        return true;
    }

    bool SignIn(const QString& email, const QString& password)
    {
        if (!pointer_.Type("loginEmail", email, kStepMs) ||
            !pointer_.Type("loginPassword", password, kStepMs) || !pointer_.Click("signInButton", kStepMs) ||
            !pointer_.WaitSeen("LobbyMenuView", kStepMs))
            return false;
        // A new player is greeted by the tutorial, and once it is gone by the banners.
        if (Testing::PumpFor([&] { return pointer_.Seen("lobbyTutorial"); }, kMaybeMs) &&
            !pointer_.ClickUntilGone("tutorialSkip", "lobbyTutorial", kStepMs))
            return false;
        return CloseBanners();
    }

    bool CloseBanners()
    {
        if (Testing::PumpFor([&] { return pointer_.Seen("CloseAllBanner"); }, kMaybeMs) &&
            !pointer_.ClickUntilGone("CloseAllBanner", "CloseAllBanner", kStepMs))
            return false;
        return true;
    }

    /// The player's record from the backend, through the player's own session.
    bool Balance(std::string& answer)
    {
        APIManager* session = APIManager::instance(app_);
        if (!session) {
            answer = "no session";
            return false;
        }
        // The reply may come after this order has given up on it, so it lands in a state of its own.
        struct Reply
        {
            std::optional<JsonNode> record;
            bool failed = false;
        };
        auto reply = std::make_shared<Reply>();
        session->Send(ApiRequest{"GET", "users", {}}, [reply, &app = app_](const ApiResult& result) {
            // As every callback does: the pipeline's overlay goes whatever the outcome.
            if (APIManager* now = APIManager::instance(app))
                now->LoadingPanel.Hide();
            if (result.Success())
                reply->record = result.Data();
            else
                reply->failed = true;
        });
        if (!Testing::PumpFor([&] { return reply->record.has_value() || reply->failed; }, kStepMs) ||
            reply->failed) {
            answer = "the user record did not come";
            return false;
        }
        const JsonNode& record = *reply->record;
        std::ostringstream out;
        out.precision(12);
        out << "earning=" << record["currentBalanceEarning"].Number()
            << " playing=" << (record["pvpPlaying"].Bool() ? 1 : 0)
            << " played=" << record["stats"]["pvpPlayed"].Int();
        answer = out.str();
        return true;
    }

    /// The ranked search from the lobby's fee button, on to the table with both players on it.
    bool Ranked(const QString& fee, std::string& answer)
    {
        if (!pointer_.Click("rankedFee-" + fee, kStepMs) || !pointer_.WaitSeen("searchPanel", kStepMs))
            return false;
        QQuickItem* own = pointer_.Item("searchOwnCard");
        QQuickItem* prize = pointer_.Item("searchPrize");
        const std::string shownFee = own ? own->property("footer").toString().toStdString() : "";
        const std::string shownPrize = prize ? prize->property("text").toString().toStdString() : "";
        Picture("search");
        if (!WaitInMatch(kMatchStartMs))
            return false;
        Picture("match");
        answer = "fee=" + Word(shownFee) + " prize=" + Word(shownPrize);
        return true;
    }

    /// The match's HUD with both players' names on their panels (the seats are filled and the match
    /// has begun), and no loading screen left over it.
    bool WaitInMatch(int budgetMs)
    {
        if (!pointer_.WaitSeen("MatchHud", budgetMs) || !pointer_.WaitGone("LoadingScreen", budgetMs))
            return false;
        if (!Testing::PumpFor([&] { return !PanelName(1).empty() && !PanelName(2).empty(); }, budgetMs)) {
            pointer_.failure = "the players' names never came on their panels";
            return false;
        }
        return true;
    }

    std::string PanelName(int seat) const
    {
        QQuickItem* panel = pointer_.Item(QStringLiteral("playerPanel%1").arg(seat));
        if (!Testing::Seen(panel))
            return {};
        auto* name = panel->property("nameState").value<QObject*>();
        return name ? name->property("text").toString().toStdString() : std::string();
    }

    /// After a restart the saved session signs the player in by itself; the lobby then offers the
    /// running match.
    bool Rejoin(std::string& answer)
    {
        bool askedToSignIn = false;
        if (!Testing::PumpFor(
                [&] {
                    askedToSignIn = askedToSignIn || pointer_.Seen("signInButton");
                    return pointer_.Seen("LobbyMenuView");
                },
                kStepMs)) {
            pointer_.failure = "never reached the lobby";
            return false;
        }
        if (askedToSignIn) {
            answer = "the sign-in screen asked for the password again";
            return false;
        }
        if (!pointer_.WaitSeen("rejoinOffer", kStepMs))
            return false;
        Picture("rejoin-offer");
        // The lobby's banners wait behind the offer, so the pointer finds its button free.
        if (pointer_.Seen("CloseAllBanner")) {
            answer = "the banners came over the rejoin offer";
            return false;
        }
        if (!pointer_.ClickUntilGone("rejoinButton", "rejoinOffer", kStepMs) || !WaitInMatch(kStepMs))
            return false;
        Picture("rejoined");
        answer = "signed-in-by-itself " + PanelName(1) + " " + PanelName(2);
        return true;
    }

    /// The result screen once it has counted the reward; the reward's popup, when one comes over it,
    /// is collected as a person would.
    bool Result(std::string& answer)
    {
        if (!pointer_.WaitSeen("resultScreen", kStepMs))
            return false;
        const auto rewardText = [&] {
            QQuickItem* reward = pointer_.Item("resultReward");
            return Testing::Seen(reward) ? reward->property("text").toString().toStdString() : std::string();
        };
        if (!Testing::PumpFor([&] { return !rewardText().empty(); }, kStepMs)) {
            pointer_.failure = "the result screen never showed the reward";
            return false;
        }
        answer = "reward=" + Word(rewardText());
        Picture("result");
        if (Testing::PumpFor([&] { return pointer_.Seen("rewardPanel"); }, kMaybeMs)) {
            Picture("reward");
            if (!pointer_.ClickUntilGone("rewardCollect", "rewardPanel", kStepMs))
                return false;
        }
        return true;
    }

    /// On this player's turn the power bar comes: pull it part of the way and let go.
    void StrikeWhenOnTurn()
    {
        QQuickItem* bar = pointer_.Item("powerBar");
        if (!Testing::Seen(bar) || !bar->isEnabled() || Testing::Opacity(bar) < 0.99 ||
            pointer_.Seen("pocketPrompt") || pointer_.Seen("settingsPanel") || pointer_.Seen("resultScreen"))
            return;
        const double travel = bar->property("travel").toDouble();
        std::uniform_real_distribution<double> share(0.35, 0.8);
        pointer_.PullDown(*bar, 40, share(random_) * (travel > 0 ? travel : 400));
        if (Testing::PumpFor([&] { return !Testing::Seen(pointer_.Item("powerBar")); }, kMaybeMs))
            Say("@strike " + std::to_string(++strikes_));
    }

    void Picture(const std::string& name)
    {
        if (picturesDir_.isEmpty())
            return;
        QDir().mkpath(picturesDir_);
        pointer_.Window().grabWindow().save(QDir(picturesDir_)
                                                .filePath(QStringLiteral("%1-%2.png")
                                                              .arg(++pictures_, 2, 10, QChar('0'))
                                                              .arg(QString::fromStdString(name))));
    }

    /// A shown text as one word of an answer.
    static std::string Word(std::string text)
    {
        for (char& c : text)
            if (c == ' ')
                c = '_';
        return text.empty() ? "-" : text;
    }

    App& app_;
    WindowPointer pointer_;
    QString picturesDir_;
    OrderLines orders_;
    bool autoplay_ = false;
    int strikes_ = 0;
    int pictures_ = 0;
    std::mt19937 random_{std::random_device{}()};
    QTimer beat_;
    QElapsedTimer sinceBeat_;
};

} // namespace
} // namespace Pellucor

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    // The driver's own flag: where its pictures go. The rest are the client's.
    QString picturesDir;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--pictures") {
            picturesDir = QString::fromStdString(arguments[i + 1]);
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
            break;
        }
    std::string error;
    const auto storage = Pellucor::StorageLocation::FromArguments(arguments, error);
    if (!storage) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    QGuiApplication qt(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Pellucor"));

    auto peer = Pellucor::BuildClientPeer(arguments, *storage, "");
    auto& app = peer.app;
    Pellucor::TerminationSignals terminate([&app] { app->Quit(0); });
    int code = 0;
    {
        Pellucor::ClientWindow window(*app);
        if (!window.Window()) {
            std::fprintf(stderr, "error: the window did not load\n");
            return 1;
        }
        window.Window()->resize(1280, 720);
        window.Show();
        code = Pellucor::Driver(*app, window, picturesDir).Run();
    }
    return code;
}
