// Figures of the dedicated server: the real server program, started as a process, with clients built
// as the game builds them on ENet over loopback UDP. One "name value" line each:
//   listen_ms       from the fork that starts the server to the first datagram its port answers
//                   (the median of five starts)
//   server_rss_mb   the server's peak resident memory (VmHWM) over a played match
//   server_cpu_pct  the server's CPU time (user and system) over a played match, in percent of its
//                   wall time on one core
//   down_kbit_s     mean downstream bit rate per client over that match, IP and UDP headers included
//   late_steps_pct  with 100 matches at once (100 server processes, two clients each) playing for a
//                   minute, the share of the servers' physics steps that ran more than one step after
//                   they were due, as the servers themselves count them at their end
// A played match runs from the moment both seats are filled to the end of the game. The clients strike
// toward a ball of their own group with random power and spin shortly after each turn begins; in the
// load, a match that ends early is replaced by a new server and two new clients, so every slot keeps
// playing shots. The load's clients run in worker processes of this program (`--load-worker`).

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/net/EnetTransport.h"
#include "engine/runtime/App.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/rules/BoardManager.h"
#include "match/rules/PocketCall.h"
#include "online/backend/APIManager.h"
#include "scenes/PeerBuilder.h"

#include <QCoreApplication>

#include <enet/enet.h>
#include <fcntl.h>
#include <glm/geometric.hpp>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Pellucor;

namespace {

using SteadyClock = std::chrono::steady_clock;

double Seconds(SteadyClock::time_point from)
{
    return std::chrono::duration<double>(SteadyClock::now() - from).count();
}

std::string ServerProgram()
{
    return QCoreApplication::applicationDirPath().toStdString() + "/pellucor-server";
}

std::string TempPath(const std::string& name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

/// A UDP port on the loopback that was free a moment ago.
std::uint16_t FreeUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

/// Starts `program` with `arguments`; its output and errors go to `outputPath`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::string& outputPath)
{
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// CPU seconds (user and system) the process has used.
double CpuSeconds(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stod(field);
        if (i == 15)
            system = std::stod(field);
    }
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// Peak resident memory of the process in MB, from its status.
double PeakRssMb(pid_t pid)
{
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// Ends a server as an operator does (SIGTERM) and waits for it, at most `seconds`, while `idle` runs.
bool StopServer(pid_t pid, double seconds, const std::function<void()>& idle)
{
    ::kill(pid, SIGTERM);
    const auto start = SteadyClock::now();
    while (Seconds(start) < seconds) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return true;
        idle();
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

struct StepCount
{
    long long steps = 0;
    long long late = 0;
    bool found = false;
};

/// The server's own account of its steps, from the line it writes at its end.
StepCount ReadStepCount(const std::string& log)
{
    static const std::string kLine = "[Server] Physics steps: ";
    StepCount count;
    const auto at = log.rfind(kLine);
    if (at != std::string::npos &&
        std::sscanf(log.c_str() + at + kLine.size(), "%lld, late by more than one step: %lld", &count.steps,
                    &count.late) == 2)
        count.found = true;
    return count;
}

// --- The time to listen --------------------------------------------------------------------------

/// Milliseconds from the fork that starts a server to the first connect its port answers; a new
/// connect goes out every millisecond, since one that arrives before the port is bound is lost.
double MeasureListenMs()
{
    const std::uint16_t port = FreeUdpPort();
    ENetHost* probe = enet_host_create(nullptr, 64, 2, 0, 0);
    ENetAddress target{};
    enet_address_set_host(&target, "127.0.0.1");
    target.port = port;
    const std::string log = TempPath("bench-server-listen.log");
    const auto start = SteadyClock::now();
    const pid_t pid = Spawn(ServerProgram(), {"--port", std::to_string(port)}, log);
    double answeredMs = -1;
    auto lastConnect = start - std::chrono::seconds(1);
    std::vector<ENetPeer*> attempts;
    while (answeredMs < 0 && Seconds(start) < 10) {
        if (SteadyClock::now() - lastConnect >= std::chrono::milliseconds(1)) {
            lastConnect = SteadyClock::now();
            if (attempts.size() >= 60) {
                for (ENetPeer* p : attempts)
                    enet_peer_reset(p);
                attempts.clear();
            }
            if (ENetPeer* p = enet_host_connect(probe, &target, 2, 0))
                attempts.push_back(p);
        }
        ENetEvent event;
        while (enet_host_service(probe, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                answeredMs = Seconds(start) * 1000.0;
                break;
            }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    enet_host_destroy(probe);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (answeredMs < 0)
        std::fprintf(stderr, "the server never answered:\n%s\n", ReadFile(log).c_str());
    std::remove(log.c_str());
    return answeredMs;
}

// --- Clients -------------------------------------------------------------------------------------

/// A player's client as the game builds it, with a test session, on ENet; it joins one server and plays
/// each of its turns.
class BenchClient
{
public:
    BenchClient(std::uint64_t seed, std::uint16_t serverPort) : port_(serverPort), random_(seed)
    {
        PeerSetup setup;
        setup.seed = seed;
        setup.role = MultiplayerRole::Client;
        setup.arguments = {"client"};
        setup.log = [](const LogLine&) {};
        setup.transports = [this](const Net::TransportOptions& o) {
            auto transport = std::make_unique<Net::EnetTransport>(o);
            transport_ = transport.get();
            return transport;
        };
        app_ = BuildPeer(std::move(setup));
        app_->Tick(0);
        app_->Scenes().Persistent().AddObject("APIManager").AddComponent<APIManager>().SetTestUserData();
        connection_ = ApplicationEntryPoint::Singleton(*app_)->GetConnectionManager();
    }

    App& Peer() { return *app_; }
    Game::GameManager* Match() { return Game::GameManager::Instance(*app_); }
    bool Seated()
    {
        auto* game = Match();
        return game && game->firstPlayer && game->secondPlayer;
    }
    bool Over()
    {
        auto* game = Match();
        return game && game->CurrentGameState() == Game::GameState::isGameOver;
    }
    int Strikes() const { return strikes_; }
    /// What this client's transport has received so far, IP and UDP headers included.
    double ReceivedBytes() const
    {
        return transport_
                   ? static_cast<double>(transport_->ReceivedBytes()) + 28.0 * transport_->ReceivedDatagrams()
                   : 0.0;
    }

    void Tick(double dt, double now)
    {
        app_->Tick(dt);
        const std::string state = connection_->CurrentState().Name();
        // Joins from the sign-in scene, as a found match does, and tries again after a failed start.
        if (state == "OfflineState" && app_->Scenes().ActiveName() == "AuthMenu" && now >= nextJoin_) {
            connection_->StartClient("127.0.0.1", port_, "");
            nextJoin_ = now + 3.0;
        }
        Play(now);
    }

private:
    void Play(double now)
    {
        auto* game = Match();
        if (!game || !game->player || !game->IsMyTurn()) {
            turnSeenAt_ = -1;
            return;
        }
        const auto s = game->CurrentGameState();
        if (s != Game::GameState::isReadyForStrike && s != Game::GameState::isItResetCueballOn &&
            s != Game::GameState::isItCueballBreak) {
            turnSeenAt_ = -1;
            return;
        }
        if (turnSeenAt_ < 0)
            turnSeenAt_ = now;
        // A player looks at the table before the shot; a strike that did not take is tried again.
        if (now - turnSeenAt_ < 1.0 || now - struckAt_ < 3.0)
            return;
        if (Strike()) {
            struckAt_ = now;
            ++strikes_;
        }
    }

    bool Strike()
    {
        App& app = *app_;
        auto* table = Game::MatchPhysics::Instance(app);
        auto* board = Game::BoardManager::Instance(app);
        auto* stick = Game::CueStickManager::Instance(app);
        auto* game = Match();
        if (!table || !board || !stick)
            return false;
        if (auto* call = Game::PocketCall::Instance(app); call && call->AwaitingChoice())
            call->SelectPocket8Ball(random_.Range(0, Game::PocketCall::kPocketCount));
        std::vector<int> balls, legal;
        for (int ball = 0; ball < Game::kObjectBallCount; ++ball)
            if (table->InPlay(ball) && !board->potted.Has(ball)) {
                balls.push_back(ball);
                if (game->CheckGroupType(Game::BallName(ball)))
                    legal.push_back(ball);
            }
        const auto& pool = legal.empty() ? balls : legal;
        if (pool.empty())
            return false;
        const int ball = pool[static_cast<std::size_t>(random_.Range(0, static_cast<int>(pool.size())))];
        const glm::vec3 cue = table->World().Position(table->Body(Game::kCueBallIndex));
        glm::vec3 aim = table->World().Position(table->Body(ball)) - cue;
        aim.y = 0;
        if (glm::length(aim) < 1e-4f)
            return false;
        aim = glm::normalize(aim);
        stick->UpdateForceValueRpc(random_.Range(0.35f, 1.0f));
        const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
        stick->StrikeTheBallRpc({0, yaw, 0}, game->player->Id(), random_.Range(-0.3f, 0.3f),
                                random_.Range(-0.3f, 0.3f), aim);
        return true;
    }

    std::uint16_t port_;
    Random random_;
    std::unique_ptr<App> app_;
    ConnectionManager* connection_ = nullptr;
    Net::EnetTransport* transport_ = nullptr;
    double nextJoin_ = 0;
    double turnSeenAt_ = -1;
    double struckAt_ = -10;
    int strikes_ = 0;
};

/// Ticks `clients` at `rate` frames a second of real time, each with the time that really passed.
class Pacer
{
public:
    explicit Pacer(double rate) : frame_(1.0 / rate), start_(SteadyClock::now()), last_(start_) {}
    double Now() const { return Seconds(start_); }
    /// Waits for the next frame; returns the real seconds since the last one.
    double Next()
    {
        const auto due =
            last_ + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(frame_));
        std::this_thread::sleep_until(due);
        const auto now = SteadyClock::now();
        const double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return dt;
    }

private:
    double frame_;
    SteadyClock::time_point start_, last_;
};

// --- One played match ----------------------------------------------------------------------------

constexpr double kLongestMatchSeconds = 600;

struct MatchFigures
{
    double rssMb = 0, cpuPct = 0, downKbitS = 0;
    bool played = false;
};

MatchFigures MeasureMatch()
{
    MatchFigures figures;
    const std::uint16_t port = FreeUdpPort();
    const std::string log = TempPath("bench-server-match.log");
    const pid_t pid = Spawn(ServerProgram(), {"--port", std::to_string(port)}, log);
    BenchClient alice(11, port), bob(22, port);
    Pacer pacer(60);
    const auto tick = [&] {
        const double dt = pacer.Next();
        alice.Tick(dt, pacer.Now());
        bob.Tick(dt, pacer.Now());
    };
    while (!(alice.Seated() && bob.Seated()) && pacer.Now() < 30)
        tick();
    if (!(alice.Seated() && bob.Seated())) {
        StopServer(pid, 5, tick);
        std::fprintf(stderr, "the match did not start:\n%s\n", ReadFile(log).c_str());
        return figures;
    }
    const auto start = SteadyClock::now();
    const double cpuStart = CpuSeconds(pid);
    const double bytesStart = alice.ReceivedBytes() + bob.ReceivedBytes();
    // The players aim at their own balls but do not plan, so a game can run long: the figures are
    // taken over the whole game, or over its first ten minutes.
    while (!(alice.Over() && bob.Over()) && Seconds(start) < kLongestMatchSeconds)
        tick();
    const double wall = Seconds(start);
    figures.cpuPct = 100.0 * (CpuSeconds(pid) - cpuStart) / wall;
    figures.rssMb = PeakRssMb(pid);
    const double bytes = alice.ReceivedBytes() + bob.ReceivedBytes() - bytesStart;
    figures.downKbitS = bytes * 8.0 / 1000.0 / wall / 2.0;
    figures.played = alice.Over() && bob.Over();
    StopServer(pid, 15, tick);
    const StepCount steps = ReadStepCount(ReadFile(log));
    std::remove(log.c_str());
    std::fprintf(stderr, "match: %.0f s, %d and %d strikes, %lld steps, %lld late%s\n", wall, alice.Strikes(),
                 bob.Strikes(), steps.steps, steps.late,
                 figures.played ? "" : " (cut before the end of the game)");
    return figures;
}

// --- The load: many matches at once --------------------------------------------------------------

/// One slot of the load: a server process and its two clients.
struct Slot
{
    pid_t pid = -1;
    std::string log;
    std::unique_ptr<BenchClient> a, b;
};

/// Plays `matches` matches at once for `seconds` once all have started, then ends every server and
/// prints what their logs say: "steps N late M strikes S servers K counted C".
int RunLoadWorker(int matches, double seconds, std::uint64_t seed)
{
    std::vector<Slot> slots(static_cast<std::size_t>(matches));
    std::vector<std::string> logs;
    std::vector<pid_t> servers;
    int started = 0;
    const auto fill = [&](Slot& slot) {
        const std::uint16_t port = FreeUdpPort();
        slot.log =
            TempPath("bench-server-" + std::to_string(::getpid()) + "-" + std::to_string(started++) + ".log");
        slot.pid = Spawn(ServerProgram(), {"--port", std::to_string(port)}, slot.log);
        slot.a = std::make_unique<BenchClient>(seed * 1000 + started * 2, port);
        slot.b = std::make_unique<BenchClient>(seed * 1000 + started * 2 + 1, port);
        logs.push_back(slot.log);
        servers.push_back(slot.pid);
    };
    for (auto& slot : slots)
        fill(slot);
    // The phones tick at 30 frames a second; the servers keep their own pace.
    Pacer pacer(30);
    int strikes = 0;
    const auto tick = [&] {
        const double dt = pacer.Next();
        for (auto& slot : slots)
            for (auto* c : {slot.a.get(), slot.b.get()})
                if (c)
                    c->Tick(dt, pacer.Now());
    };
    const auto allSeated = [&] {
        return std::all_of(slots.begin(), slots.end(),
                           [](Slot& s) { return s.a->Seated() && s.b->Seated(); });
    };
    while (!allSeated() && pacer.Now() < 60)
        tick();
    const double playFrom = pacer.Now();
    while (pacer.Now() - playFrom < seconds) {
        tick();
        for (auto& slot : slots) {
            int status = 0;
            const bool gone = ::waitpid(slot.pid, &status, WNOHANG) == slot.pid;
            if (!gone && !(slot.a->Over() && slot.b->Over()))
                continue;
            // A match that ended makes way for a new one; the old server winds down by itself.
            strikes += slot.a->Strikes() + slot.b->Strikes();
            fill(slot);
        }
    }
    for (auto& slot : slots)
        strikes += slot.a->Strikes() + slot.b->Strikes();
    for (pid_t pid : servers)
        ::kill(pid, SIGTERM);
    const auto stopAt = SteadyClock::now();
    for (pid_t pid : servers) {
        // A server already reaped (its match ended and it quit) answers -1.
        for (pid_t r = ::waitpid(pid, nullptr, WNOHANG); r == 0; r = ::waitpid(pid, nullptr, WNOHANG)) {
            if (Seconds(stopAt) > 20) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                break;
            }
            tick();
        }
    }
    StepCount total;
    int counted = 0;
    for (const auto& log : logs) {
        const StepCount c = ReadStepCount(ReadFile(log));
        if (c.found) {
            ++counted;
            total.steps += c.steps;
            total.late += c.late;
        }
        std::remove(log.c_str());
    }
    std::printf("steps %lld late %lld strikes %d servers %zu counted %d waited %.0f\n", total.steps,
                total.late, strikes, servers.size(), counted, playFrom);
    return 0;
}

/// The load over `workers` processes of `perWorker` matches each; the percentage of late steps, or -1.
double MeasureLoad(int workers, int perWorker, double seconds)
{
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    std::vector<std::pair<pid_t, std::string>> running;
    for (int w = 0; w < workers; ++w) {
        const std::string out = TempPath("bench-server-worker-" + std::to_string(w) + ".txt");
        running.emplace_back(Spawn(self,
                                   {"--load-worker", std::to_string(perWorker), std::to_string(seconds),
                                    std::to_string(100 + w)},
                                   out),
                             out);
    }
    long long steps = 0, late = 0, strikes = 0, servers = 0, counted = 0;
    double waited = 0;
    for (auto& [pid, out] : running) {
        ::waitpid(pid, nullptr, 0);
        long long s = 0, l = 0, k = 0, n = 0, c = 0;
        double w = 0;
        const std::string text = ReadFile(out);
        const auto at = text.rfind("steps ");
        if (at != std::string::npos &&
            std::sscanf(text.c_str() + at,
                        "steps %lld late %lld strikes %lld servers %lld counted %lld waited %lf", &s, &l, &k,
                        &n, &c, &w) == 6) {
            steps += s;
            late += l;
            strikes += k;
            servers += n;
            counted += c;
            waited = std::max(waited, w);
        } else {
            std::fprintf(stderr, "a load worker said:\n%s\n", text.c_str());
        }
        std::remove(out.c_str());
    }
    std::fprintf(
        stderr,
        "load: %lld servers (%lld counted), %lld strikes, %lld steps, %lld late, %.0f s to seat all\n",
        servers, counted, strikes, steps, late, waited);
    return steps > 0 ? 100.0 * static_cast<double>(late) / static_cast<double>(steps) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    if (enet_initialize() != 0)
        return 1;
    ::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() == 5 && arguments[1] == "--load-worker")
        return RunLoadWorker(std::stoi(arguments[2]), std::stod(arguments[3]), std::stoull(arguments[4]));

    // `--only listen|match|load` measures one part alone.
    const std::string only = arguments.size() == 3 && arguments[1] == "--only" ? arguments[2] : "";
    int failed = 0;
    if (only.empty() || only == "listen") {
        std::vector<double> listen;
        for (int i = 0; i < 5; ++i)
            listen.push_back(MeasureListenMs());
        std::sort(listen.begin(), listen.end());
        std::printf("listen_ms %.1f\n", listen[listen.size() / 2]);
        std::fflush(stdout);
        failed += listen.front() < 0 ? 1 : 0;
    }
    if (only.empty() || only == "match") {
        const MatchFigures match = MeasureMatch();
        std::printf("server_rss_mb %.1f\n", match.rssMb);
        std::printf("server_cpu_pct %.2f\n", match.cpuPct);
        std::printf("down_kbit_s %.1f\n", match.downKbitS);
        std::fflush(stdout);
        failed += match.rssMb > 0 ? 0 : 1;
    }
    if (only.empty() || only == "load") {
        const double late = MeasureLoad(10, 10, 60);
        std::printf("late_steps_pct %.2f\n", late);
        failed += late < 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}
