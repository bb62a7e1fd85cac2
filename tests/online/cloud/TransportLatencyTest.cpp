/*
 * Measures the ping's round trip against an in-memory datagram service, so delays and failures are
 * set by the test rather than by a network. A component's routine awaits the probe and stores the
 * result, while the fixture ticks the app until that result appears. Every failure, silence
 * included, has to come back as the time-out value, so a caller always gets a usable number.
 */
#include "online/cloud/TransportLatency.h"
#include "engine/runtime/SceneObject.h"
#include "engine/web/MemoryDatagrams.h"
#include "online/cloud/CloudFixture.h"

namespace Pellucor {
namespace {

using Testing::CloudWorld;

/// Measures like the ranked search: a routine of a lobby component awaits the probe.
class Prober : public Component
{
public:
    // Empty while a probe is running; Measure waits on this.
    std::optional<int> result;
    void Probe(int timeoutMs)
    {
        // The lambda captures nothing on purpose: parameters are kept in the coroutine's frame,
        // while captures would die with the temporary lambda at the first suspension.
        StartRoutine([](Prober& self, int timeout) -> Routine {
            int rtt = -1;
            co_await TransportLatency::StartPingAsync(self.GetApp(), timeout, rtt);
            self.result = rtt;
        }(*this, timeoutMs));
    }
};

struct Probe : CloudWorld
{
    explicit Probe(std::map<std::string, std::string> settings = {}) : CloudWorld(std::move(settings))
    {
        udp = &MemoryDatagrams::Install(*app);
        prober = &app->Scenes().Persistent().AddObject("lobby").AddComponent<Prober>();
        app->Tick(1.0 / 60.0);
    }
    std::optional<int> Measure(int timeoutMs = 200)
    {
        // A value left from an earlier call would end the wait at once.
        prober->result.reset();
        prober->Probe(timeoutMs);
        // If the wait gives up, the result stays empty and compares unequal to any expected
        // number.
        app->RunUntil([&] { return prober->result.has_value(); }, 2, 1.0 / 60.0);
        return prober->result;
    }
    MemoryDatagrams* udp = nullptr;
    Prober* prober = nullptr;
};

TEST(TransportLatencyTest, AnAnswerGivesTheRoundTripAndSilenceGivesExactlyTheTimeOut)
{
    struct Case
    {
        const char* name;
        double delaySeconds;
        bool answers;
        int expected;
    };
    // Frames last about 16.7 ms, so a 40 ms answer falls between the second and third, yet exactly
    // 40 is expected, not a frame's multiple.
    const Case cases[] = {
        {"an answer after 40 ms", 0.040, true, 40},
        {"a quick answer", 0.001, true, 1},
        {"no answer", 0.040, false, 200},
        {"an answer after the time-out is ignored", 0.250, true, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the datagram count below at one.
        Probe probe;
        probe.udp->delaySeconds = c.delaySeconds;
        probe.udp->handler = [&](const MemoryDatagrams::Sent&) -> std::optional<std::string> {
            return c.answers ? std::optional<std::string>("pong") : std::nullopt;
        };
        EXPECT_EQ(c.expected, probe.Measure(200));
        ASSERT_EQ(1u, probe.udp->SentDatagrams().size());
        EXPECT_EQ("ping.test", probe.udp->SentDatagrams()[0].host);
        EXPECT_EQ(7770, probe.udp->SentDatagrams()[0].port);
        EXPECT_EQ("ping", probe.udp->SentDatagrams()[0].bytes);
        EXPECT_EQ(0u, probe.udp->OpenSockets()) << "the socket closes in every case";
        EXPECT_FALSE(probe.app->Log().Contains("Error during ping test"));
    }
}

TEST(TransportLatencyTest, FailuresAreLoggedAndGiveTheTimeOut)
{
    Probe unresolved({{"PING_HOST", "nowhere.test"}, {"PING_PORT", "9999"}});
    unresolved.udp->unresolvable = {"nowhere.test"};
    // 150 instead of the usual 200 shows that the result follows the caller's time-out.
    EXPECT_EQ(150, unresolved.Measure(150));
    EXPECT_TRUE(unresolved.app->Log().Contains("Error during ping test: host not found"));

    Probe unset({{"PING_HOST", ""}});
    EXPECT_EQ(200, unset.Measure(200));
    EXPECT_TRUE(unset.app->Log().Contains("Error during ping test: no ping endpoint is configured"));
    EXPECT_TRUE(unset.udp->SentDatagrams().empty());
}

} // namespace
} // namespace Pellucor
