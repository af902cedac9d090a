#include "JXNet/QT/FindMe.h"
#include "JXNet/QT/MultiUnitFinder.h"
#include "JXNet/QT/UnitFinder.h"
#include "support/WaitFor.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace
{
const QHostAddress kLoopback(QHostAddress::LocalHost);
const QHostAddress kLoopback2(QStringLiteral("127.0.0.2"));

// Reads one datagram with its sender; false when none came in time.
bool ReadOne(QUdpSocket& socket, QByteArray& data, quint16* senderPort = nullptr, QHostAddress* sender = nullptr)
{
    if (!WaitFor([&] { return socket.hasPendingDatagrams(); }, 3000))
        return false;
    data.resize(static_cast<int>(socket.pendingDatagramSize()));
    socket.readDatagram(data.data(), data.size(), sender, senderPort);
    return true;
}

// A finder aimed at one port of the loopback, driven by hand (its own timer is idle).
sUnitFinderOptions HandDriven(quint16 port, QList<QHostAddress> from = {kLoopback})
{
    sUnitFinderOptions options;
    options.localAddresses = from;
    options.destination = kLoopback;
    options.port = port;
    options.periodMs = 3600 * 1000;
    return options;
}
} // namespace

class DiscoveryTest : public ::testing::Test
{
protected:
};

TEST_F(DiscoveryTest, FindMeAnswersOnlyItsExactFindString)
{
    cFindMe findMe("KQX Find", "Stage Left", nullptr, 0);
    ASSERT_NE(findMe.GetPort(), 0);
    QUdpSocket lower, exact;
    ASSERT_TRUE(lower.bind(kLoopback, 0));
    ASSERT_TRUE(exact.bind(kLoopback, 0));

    // Sent first, so its answer would be written before the exact one's.
    lower.writeDatagram(QByteArray("kqx find"), kLoopback, findMe.GetPort());
    exact.writeDatagram(QByteArray("KQX Find\0trailing", 17), kLoopback, findMe.GetPort());

    QByteArray reply;
    ASSERT_TRUE(ReadOne(exact, reply));
    EXPECT_EQ(reply, QByteArray("Stage Left\0", 11));
    QCoreApplication::processEvents();
    EXPECT_FALSE(lower.hasPendingDatagrams());
}

TEST_F(DiscoveryTest, FinderListsRepliesByAddressNameAndFindString)
{
    QUdpSocket responder, responder2;
    ASSERT_TRUE(responder.bind(kLoopback, 0));
    ASSERT_TRUE(responder2.bind(kLoopback2, 0));
    cUnitFinder finder("KQX Find", nullptr, HandDriven(responder.localPort()));
    ASSERT_EQ(finder.GetNumberOfSockets(), 1);
    QSignalSpy found(&finder, &cUnitFinder::UnitFound);

    finder.TimerFired();
    QByteArray find;
    quint16 finderPort = 0;
    ASSERT_TRUE(ReadOne(responder, find, &finderPort));
    EXPECT_EQ(find, QByteArray("KQX Find"));

    // Twice in one cycle, the same name from another address, and a name without terminator.
    responder.writeDatagram(QByteArray("Stage Left\0", 11), kLoopback, finderPort);
    responder.writeDatagram(QByteArray("Stage Left\0", 11), kLoopback, finderPort);
    responder2.writeDatagram(QByteArray("Stage Left\0", 11), kLoopback, finderPort);
    responder.writeDatagram(QByteArray("NoZero"), kLoopback, finderPort);
    ASSERT_TRUE(WaitFor([&] { return found.count() >= 3; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(finder.GetUnits().size(), 3);
    EXPECT_EQ(finder.GetUnits()[0].name, "Stage Left");
    EXPECT_EQ(finder.GetUnits()[0].address, kLoopback);
    EXPECT_EQ(finder.GetUnits()[0].findString, "KQX Find");
    EXPECT_EQ(finder.GetUnits()[1].address, kLoopback2);
    EXPECT_EQ(finder.GetUnits()[2].name, "NoZero");
    EXPECT_EQ(found.count(), 3);
}

TEST_F(DiscoveryTest, SilentUnitIsLostOnTheFifthCycleAndFoundAgainLater)
{
    QUdpSocket responder;
    ASSERT_TRUE(responder.bind(kLoopback, 0));
    cUnitFinder finder("KQX Find", nullptr, HandDriven(responder.localPort()));
    QSignalSpy found(&finder, &cUnitFinder::UnitFound);
    QSignalSpy lost(&finder, &cUnitFinder::UnitLost);

    auto answerOnce = [&] {
        finder.TimerFired();
        QByteArray find;
        quint16 port = 0;
        ASSERT_TRUE(ReadOne(responder, find, &port));
        responder.writeDatagram(QByteArray("Stage Left\0", 11), kLoopback, port);
    };
    answerOnce();
    ASSERT_TRUE(WaitFor([&] { return found.count() == 1; }));

    for (int cycle = 1; cycle <= 4; ++cycle)
        finder.TimerFired();
    EXPECT_EQ(lost.count(), 0);
    finder.TimerFired();
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(qvariant_cast<sUnit>(lost.at(0).at(0)).name, "Stage Left");
    EXPECT_TRUE(finder.GetUnits().isEmpty());

    while (responder.hasPendingDatagrams())
        responder.receiveDatagram();
    answerOnce();
    EXPECT_TRUE(WaitFor([&] { return found.count() == 2; }));
}

TEST_F(DiscoveryTest, FinderSendsOneFindThroughEachLocalAddress)
{
    QUdpSocket responder;
    ASSERT_TRUE(responder.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
    cUnitFinder finder("KQX Find", nullptr, HandDriven(responder.localPort(), {kLoopback, kLoopback2}));
    ASSERT_EQ(finder.GetNumberOfSockets(), 2);
    finder.TimerFired();
    QList<QHostAddress> senders;
    for (int i = 0; i < 2; ++i)
    {
        QByteArray find;
        QHostAddress sender;
        ASSERT_TRUE(ReadOne(responder, find, nullptr, &sender));
        senders.append(sender);
    }
    EXPECT_TRUE(senders.contains(kLoopback));
    EXPECT_TRUE(senders.contains(kLoopback2));
}

TEST_F(DiscoveryTest, MultiFinderMergesPerFindStringAndForgetsRemovedStrings)
{
    // Two responders on one port, one per find string, both named the same.
    cFindMe rack("KQX Find", "Stage Left", nullptr, 0);
    ASSERT_NE(rack.GetPort(), 0);
    QUdpSocket surface;
    ASSERT_TRUE(surface.bind(kLoopback, 0));

    cMultiUnitFinder multi;
    sUnitFinderOptions options;
    options.localAddresses = {kLoopback};
    options.destination = kLoopback;
    options.port = rack.GetPort();
    options.periodMs = 20;
    multi.SetFinderOptions(options);
    QSignalSpy found(&multi, &cMultiUnitFinder::UnitFound);
    QSignalSpy lost(&multi, &cMultiUnitFinder::UnitLost);

    multi.AddFindString("KQX Find");
    multi.AddFindString("KQX Find");
    options.port = surface.localPort();
    multi.SetFinderOptions(options);
    multi.AddFindString("KQX Surface Find");
    QObject::connect(&surface, &QUdpSocket::readyRead, [&] {
        while (surface.hasPendingDatagrams())
        {
            QNetworkDatagram find = surface.receiveDatagram();
            surface.writeDatagram(QByteArray("Stage Left\0", 11), find.senderAddress(),
                                  static_cast<quint16>(find.senderPort()));
        }
    });

    ASSERT_TRUE(WaitFor([&] { return multi.GetUnits().size() == 2; }));
    EXPECT_EQ(multi.GetUnitsForFindString("KQX Find").size(), 1);
    EXPECT_EQ(multi.GetUnitsForFindString("KQX Surface Find").size(), 1);
    EXPECT_EQ(multi.GetAddressOfUnit("KQX Find", "Stage Left"), kLoopback);
    EXPECT_TRUE(multi.GetAddressOfUnit("KQX Find", "Stage Right").isNull());
    EXPECT_TRUE(multi.GetAddressOfUnit("Ortus Find", "Stage Left").isNull());
    EXPECT_EQ(found.count(), 2);

    multi.RemoveFindString("KQX Surface Find");
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(qvariant_cast<sUnit>(lost.at(0).at(0)).findString, "KQX Surface Find");
    EXPECT_EQ(multi.GetUnits().size(), 1);

    multi.RemoveAllFindStrings();
    EXPECT_EQ(lost.count(), 2);
    EXPECT_TRUE(multi.GetUnits().isEmpty());
}
