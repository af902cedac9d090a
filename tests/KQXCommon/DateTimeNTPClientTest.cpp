#include "KQXCommon/DateTimeNTPClient.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QSignalSpy>
#include <QUdpSocket>
#include <QtEndian>
#include <atomic>

namespace
{
constexpr quint32 kSeconds1900To1970 = 2208988800U;

// A one-socket SNTP server on loopback that answers each request with a set time stamp.
class cFakeSNTPServer : public QObject
{
public:
    cFakeSNTPServer()
    {
        mSocket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&mSocket, &QUdpSocket::readyRead, this, [this] {
            while (mSocket.hasPendingDatagrams())
            {
                QByteArray request(static_cast<int>(mSocket.pendingDatagramSize()), '\0');
                QHostAddress from;
                quint16 port = 0;
                mSocket.readDatagram(request.data(), request.size(), &from, &port);
                if (request.size() == 48 && static_cast<uchar>(request[0]) == 0xE3)
                {
                    ++mRequests;
                    mClientPort = port;
                    if (mAnswer)
                        mSocket.writeDatagram(Reply(mSeconds, mFraction, mReplyLength), from, port);
                }
            }
        });
    }
    static QByteArray Reply(quint32 seconds, quint32 fraction, int length = 48)
    {
        QByteArray reply(length, '\0');
        if (length >= 48)
        {
            qToBigEndian(seconds, reinterpret_cast<uchar*>(reply.data()) + 40);
            qToBigEndian(fraction, reinterpret_cast<uchar*>(reply.data()) + 44);
        }
        return reply;
    }
    quint16 Port() const { return mSocket.localPort(); }

    QUdpSocket mSocket;
    std::atomic<int> mRequests{0};
    quint16 mClientPort = 0;
    bool mAnswer = true;
    quint32 mSeconds = 3786825600U;
    quint32 mFraction = 0;
    int mReplyLength = 48;
};

// The PC's clock held still, so offsets can be checked exactly.
class cFixedClockClient : public cDateTimeNTPClient
{
public:
    using cDateTimeNTPClient::cDateTimeNTPClient;
    QDateTime mNow = QDateTime(QDate(2019, 6, 1), QTime(12, 0, 0));

protected:
    QDateTime CurrentPCDateTime() const override { return mNow; }
};

qint64 ExpectedOffset(qint64 serverMs, const QDateTime& now)
{
    return serverMs - now.toMSecsSinceEpoch() - static_cast<qint64>(now.offsetFromUtc()) * 1000;
}
} // namespace

TEST(SNTPTimeStamp, ConvertsToMillisecondsSince1970)
{
    struct sCase
    {
        quint32 mSeconds;
        quint32 mFraction;
        qint64 mMs;
    };
    for (const sCase& c : {sCase{3786825600U, 0, 1577836800000LL}, sCase{3786825600U, 0x80000000U, 1577836800500LL},
                           sCase{3786825600U, 0xFFFFFFFFU, 1577836800999LL}, sCase{kSeconds1900To1970, 0, 0}})
        EXPECT_EQ(c.mMs, cDateTimeNTPClient::ServerTimeMilliseconds(c.mSeconds, c.mFraction)) << c.mSeconds;
}

class DateTimeNTPClient : public cRegistryFixture
{
protected:
    void SetUp() override { InitSyscall(0, true); }
    void TearDown() override
    {
        mClient.reset();
        cRegistryFixture::TearDown();
    }
    void MakeClient(const char* hostPath = "")
    {
        mClient = std::make_unique<cFixedClockClient>("Touch ScreenDate Time NTP Client", hostPath, mServer.Port());
    }

    cLogCapture mLog;
    cFakeSNTPServer mServer;
    std::unique_ptr<cFixedClockClient> mClient;
};

TEST_F(DateTimeNTPClient, ReplyFromServerSetsOffsetSoTheRackTimeReadsAsWallClock)
{
    MakeClient();
    EXPECT_EQ(0, mServer.mRequests.load()); // no server known yet: nothing sent
    QSignalSpy updated(mClient.get(), &cDateTimeNTPClient::TimeUpdated);
    mClient->SetServerAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(WaitFor([&] { return updated.count() == 1; }));
    EXPECT_EQ(ExpectedOffset(1577836800000LL, mClient->mNow), mClient->GetOffset());
    EXPECT_EQ(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), mClient->GetDateTime());

    // A new address starts again from the PC's clock until its first reply.
    mServer.mAnswer = false;
    mClient->SetServerAddress(QHostAddress::LocalHost);
    EXPECT_EQ(0, mClient->GetOffset());
}

TEST_F(DateTimeNTPClient, ShortAndForeignRepliesAreIgnored)
{
    MakeClient();
    QSignalSpy updated(mClient.get(), &cDateTimeNTPClient::TimeUpdated);
    mServer.mAnswer = false;
    mClient->SetServerAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(WaitFor([&] { return mServer.mRequests.load() == 1; }));

    QUdpSocket stranger;
    stranger.bind(QHostAddress(QHostAddress::LocalHost), 0);
    stranger.writeDatagram(cFakeSNTPServer::Reply(3786825600U + 3600, 0), QHostAddress::LocalHost, mServer.mClientPort);
    mServer.mSocket.writeDatagram(cFakeSNTPServer::Reply(3786825600U + 7200, 0, 47), QHostAddress::LocalHost,
                                  mServer.mClientPort);
    // A good reply last: only it may count.
    mServer.mSocket.writeDatagram(cFakeSNTPServer::Reply(3786825600U, 0), QHostAddress::LocalHost, mServer.mClientPort);
    ASSERT_TRUE(WaitFor([&] { return updated.count() >= 1; }));
    EXPECT_EQ(ExpectedOffset(1577836800000LL, mClient->mNow), mClient->GetOffset());
    QCoreApplication::processEvents();
    EXPECT_EQ(1, updated.count());
}

TEST_F(DateTimeNTPClient, UnsetRackClockIsIgnoredOnlyWhenThePCIsPast2015)
{
    const quint32 rack2015 = static_cast<quint32>(QDateTime(QDate(2015, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch())
                           + kSeconds1900To1970;
    MakeClient();
    QSignalSpy updated(mClient.get(), &cDateTimeNTPClient::TimeUpdated);
    mClient->SetServerAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(WaitFor([&] { return updated.count() == 1; }));
    ASSERT_NE(0, mClient->GetOffset());

    mClient->mNow = QDateTime(QDate(2018, 3, 1), QTime(9, 0));
    mServer.mSeconds = rack2015;
    emit mClient->SyncTimerFired();
    ASSERT_TRUE(WaitFor([&] { return mLog.Contains("Clock Skew Detected, Resetting Corebox Date/Time", 3); }));
    EXPECT_EQ(0, mClient->GetOffset());
    EXPECT_EQ(1, updated.count());

    mClient->mNow = QDateTime(QDate(2015, 3, 1), QTime(9, 0));
    mClient->SyncTimerFired();
    ASSERT_TRUE(WaitFor([&] { return updated.count() == 2; }));
    EXPECT_EQ(ExpectedOffset(cDateTimeNTPClient::ServerTimeMilliseconds(rack2015, 0), mClient->mNow),
              mClient->GetOffset());
}

TEST_F(DateTimeNTPClient, FindsDateTimeManagerThenPollsAndSetsRackClock)
{
    StartDispatch();
    cRecordingObject manager("Date Time Manager", 1);
    MakeClient();
    mClient->SetSyncPeriod(20);
    mClient->SetDateTime(1000); // not found yet: nothing goes out
    mClient->SetServerAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(WaitFor([&] { return mClient->IsDateTimeManagerFound() && mClient->IsSyncTimerActive(); }));
    auto setRequests = [&] {
        std::vector<cJXNetMessage> found;
        for (const cJXNetMessage& m : manager.Received())
            if (m.mMethod == 256)
                found.push_back(m);
        return found;
    };
    EXPECT_TRUE(setRequests().empty());

    // The timer keeps asking.
    const int before = mServer.mRequests.load();
    ASSERT_TRUE(WaitFor([&] { return mServer.mRequests.load() >= before + 3; }));

    // A change notice from the rack, handled on the dispatch thread, asks once more.
    mClient->SetSyncPeriod(600000);
    emit mClient->StartSyncTimerSignal();
    QCoreApplication::processEvents();
    // A request of the old 20 ms timer may still be on its way: count from what has arrived.
    const int afterTimer = mServer.mRequests.load();
    Send(MakeMessage(mClient->GetHandle(), PARAMETER_BASE, 2));
    ASSERT_TRUE(WaitFor([&] { return mServer.mRequests.load() >= afterTimer + 1; }));

    mClient->SetDateTime(1577836800U);
    ASSERT_TRUE(WaitFor([&] { return !setRequests().empty(); }));
    const cJXNetMessage set = setRequests().back();
    EXPECT_EQ(256, set.mMethod);
    ASSERT_EQ(4, set.mLength);
    EXPECT_EQ(1577836800U, set.GetULONG(0));
    EXPECT_EQ(mClient->GetHandle(), set.mSource);
}

TEST_F(DateTimeNTPClient, GetDateTimeIsSafeFromManyThreadsWhileRepliesArrive)
{
    MakeClient();
    QSignalSpy updated(mClient.get(), &cDateTimeNTPClient::TimeUpdated);
    mClient->SetServerAddress(QHostAddress::LocalHost);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    const qint64 expected = ExpectedOffset(1577836800000LL, mClient->mNow);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!stop.load())
            {
                const qint64 offset = mClient->GetOffset();
                if (offset != 0 && offset != expected)
                    ++bad;
                (void)mClient->GetDateTime();
            }
        });
    for (int i = 0; i < 20; ++i)
    {
        mClient->SetServerAddress(QHostAddress::LocalHost);
        WaitFor([&] { return updated.count() > i; }, 2000);
    }
    stop = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(0, bad.load());
}
