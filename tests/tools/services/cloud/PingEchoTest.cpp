// The ping echo answers the client's latency probe with the datagram it was sent.
#include "CloudFixture.h"

#include <QUdpSocket>

using namespace Pellucor::Services;
using namespace Pellucor::Services::Testing;

namespace {
class PingEchoTest : public CloudFixture
{};
} // namespace

TEST_F(PingEchoTest, EchoesEachDatagramToItsSenderOnLoopback)
{
    EXPECT_EQ(Setting("PING_HOST"), "127.0.0.1");
    EXPECT_EQ(Setting("PING_PORT").toInt(), cloud->PingPort());
    ASSERT_NE(cloud->PingPort(), 0);

    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    // An overlong datagram is dropped; the probes on either side of it are answered in turn.
    for (const QByteArray& datagram : {QByteArray("ping"), QByteArray(600, 'x'), QByteArray("second")}) {
        probe.writeDatagram(datagram, QHostAddress::LocalHost, cloud->PingPort());
        if (datagram.size() > 512)
            continue;
        ASSERT_TRUE(PumpUntil([&] { return probe.hasPendingDatagrams(); }));
        QByteArray answer(static_cast<int>(probe.pendingDatagramSize()), Qt::Uninitialized);
        probe.readDatagram(answer.data(), answer.size());
        EXPECT_EQ(answer, datagram);
    }
}
