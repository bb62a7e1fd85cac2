// The ping echo answers the client's latency probe with the datagram it was sent.
#include "cloud/CloudServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace Pellucor::Services;

TEST(PingEcho, EchoesEachDatagramToItsSender)
{
    int argc = 1;
    char name[] = "cloud_services_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication qt(argc, argv);
    QTemporaryDir dir;
    QHttpServer http;
    CloudServices cloud(http, {.dataDir = dir.path()});
    ASSERT_NE(cloud.PingPort(), 0);

    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    for (const QByteArray& datagram : {QByteArray("ping"), QByteArray("second")}) {
        probe.writeDatagram(datagram, QHostAddress::LocalHost, cloud.PingPort());
        for (int i = 0; i < 500 && !probe.hasPendingDatagrams(); ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        ASSERT_TRUE(probe.hasPendingDatagrams());
        QByteArray answer(static_cast<int>(probe.pendingDatagramSize()), Qt::Uninitialized);
        probe.readDatagram(answer.data(), answer.size());
        EXPECT_EQ(answer, datagram);
    }
}
