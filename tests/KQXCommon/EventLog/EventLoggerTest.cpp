#include "JXNet/Core/EventLoggerInterface.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/EventLog/BaseEventLogger.h"
#include "KQXCommon/EventLog/DateTimeInterface.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/EventLog/TraceEvent.h"
#include "support/WaitFor.h"

#include <QTextStream>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>

namespace
{
const QDateTime kSomeTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45));

sTraceEvent MakeEvent(const char* text, int type = TRACE_ERROR, int value = -1)
{
    sTraceEvent event;
    event.mTime = kSomeTime;
    event.SetText(text);
    event.mType = type;
    event.mValue = value;
    return event;
}

QString LineOf(const sTraceEvent& event)
{
    QString line;
    QTextStream out(&line);
    out << event;
    return line;
}

sTraceEvent ReadLine(const QString& line, const sTraceEvent& prepared)
{
    QString text = line;
    QTextStream in(&text);
    sTraceEvent event = prepared;
    in >> event;
    return event;
}

TEST(TraceEventLine, TextsRoundTripThroughTheEscaping)
{
    const char* texts[] = {"plain", "a & b :: c &delim; d", "&amp;", " :: ", "&delim;", "x& :: &&delim;;", ""};
    for (const char* text : texts)
    {
        const sTraceEvent written = MakeEvent(text, TRACE_USER_ERROR, 12);
        const QString line = LineOf(written);
        EXPECT_TRUE(line.endsWith('\n')) << text;
        EXPECT_EQ(line.count(" :: "), 3) << text;
        const sTraceEvent read = ReadLine(line, sTraceEvent());
        EXPECT_STREQ(read.mText, text);
        EXPECT_EQ(read.mType, TRACE_USER_ERROR) << text;
        EXPECT_EQ(read.mValue, 12) << text;
        EXPECT_EQ(read.mTime, kSomeTime) << text;
        EXPECT_EQ(UnescapeEventText(EscapeEventText(QString::fromUtf8(text))), QString::fromUtf8(text));
    }
    EXPECT_EQ(EscapeEventText("a & b :: c"), "a &amp; b&delim;c");
}

TEST(TraceEventLine, LinesOfTwoToFourPartsReadAsEventsOthersLeaveThePreparedFields)
{
    const QString time = QLocale::system().toString(kSomeTime, QLatin1String(TRACE_EVENT_TIME_FORMAT));
    sTraceEvent prepared;
    prepared.mTime = QDateTime();
    prepared.mType = 7;
    prepared.mValue = 9;
    prepared.SetText("stale");

    struct sCase
    {
        QString line;
        const char* text;
        bool validTime;
        int type;
        int value;
    };
    const sCase cases[] = {
        {time + " :: hello", "hello", true, 0, -1},
        {"not a time :: hello :: 2", "hello", false, 2, -1},
        {time + " :: x :: no number :: 5", "x", true, 0, 5},
        {time + " ::  ::  :: ", "", true, 0, 0},
        {"a :: b :: c :: d :: e", "", false, 7, 9},
        {"just one part", "", false, 7, 9},
    };
    for (const sCase& c : cases)
    {
        const sTraceEvent read = ReadLine(c.line + "\n", prepared);
        EXPECT_STREQ(read.mText, c.text) << c.line.toStdString();
        EXPECT_EQ(read.mTime.isValid(), c.validTime) << c.line.toStdString();
        if (c.validTime)
        {
            EXPECT_EQ(read.mTime, kSomeTime);
        }
        EXPECT_EQ(read.mType, c.type) << c.line.toStdString();
        EXPECT_EQ(read.mValue, c.value) << c.line.toStdString();
    }

    // Texts are cut to 511 characters, on reading as on reporting.
    const std::string longText(600, 'x');
    EXPECT_EQ(std::strlen(ReadLine(time + " :: " + QString::fromStdString(longText), prepared).mText), 511u);
    EXPECT_EQ(std::strlen(MakeEvent(longText.c_str()).mText), 511u);

    // A line break inside a text must not split the record.
    const QString broken = LineOf(MakeEvent("first\nsecond"));
    EXPECT_EQ(broken.count('\n'), 1);
}

// What a logger emits, gathered from whichever thread emits it.
struct sLoggerProbe
{
    std::mutex mMutex;
    std::vector<sTraceEvent> mEvents;
    std::vector<sTraceEvent> mErrors;
    std::vector<QList<sTraceEvent>> mRecent;
    std::vector<QList<sTraceEvent>> mHistoric;
    std::vector<int> mReplyAddress;
    int mCleared = 0;
    int mArchivedFalse = 0;

    void Attach(cBaseEventLogger* logger)
    {
        QObject::connect(logger, &cBaseEventLogger::EventOccurred, logger, [this](sTraceEvent e) { Add(mEvents, e); },
                         Qt::DirectConnection);
        QObject::connect(logger, &cBaseEventLogger::ErrorEventOccurred, logger, [this](sTraceEvent e) { Add(mErrors, e); },
                         Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::RecentEventList, logger,
            [this](QList<sTraceEvent> list, UWORD c, UWORD h, UWORD m) {
                std::lock_guard<std::mutex> lock(mMutex);
                mRecent.push_back(list);
                mReplyAddress = {c, h, m};
            },
            Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::HistoricEventList, logger,
            [this](QList<sTraceEvent> list, UWORD, UWORD, UWORD) {
                std::lock_guard<std::mutex> lock(mMutex);
                mHistoric.push_back(list);
            },
            Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::EventLogsCleared, logger,
            [this] {
                std::lock_guard<std::mutex> lock(mMutex);
                ++mCleared;
            },
            Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::EventLogsArchived, logger,
            [this](bool ok) {
                std::lock_guard<std::mutex> lock(mMutex);
                if (!ok)
                    ++mArchivedFalse;
            },
            Qt::DirectConnection);
    }
    void Add(std::vector<sTraceEvent>& list, const sTraceEvent& event)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        list.push_back(event);
    }
    template <typename T> size_t Size(const std::vector<T>& list)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return list.size();
    }
    // The latest recent list, after asking for it and waiting for the answer.
    QList<sTraceEvent> Recent(cBaseEventLogger* logger)
    {
        const size_t before = Size(mRecent);
        logger->RequestRecentEventList(1, 2, 3);
        if (!WaitFor([&] { return Size(mRecent) > before; }))
            return {};
        std::lock_guard<std::mutex> lock(mMutex);
        return mRecent.back();
    }
};

class cFixedClock : public cDateTimeInterface
{
public:
    void SetDateTime(ULONG) override {}
    QDateTime GetDateTime() override { return kSomeTime; }
};

class EventLogger : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DeleteController();
        SetEventLoggerFactory(nullptr);
    }
    cBaseEventLogger* Create()
    {
        mController.reset(CreateEventLoggerController(5000));
        mController->SetFinishTimeoutMs(5000);
        mProbe.Attach(mController->GetLogger());
        return mController->GetLogger();
    }
    void DeleteController() { mController.reset(); }

    std::unique_ptr<cEventLoggerController> mController;
    sLoggerProbe mProbe;
};

TEST_F(EventLogger, ControllerRunsTheLoggerOnItsThreadAndLogErrorReachesIt)
{
    cBaseEventLogger* logger = Create();
    EXPECT_EQ(GetEventLogger(), static_cast<cEventLogger*>(logger));
    EXPECT_EQ(GetEventLoggerObject(), static_cast<QObject*>(logger));
    EXPECT_EQ(logger->thread(), mController->GetThread());
    EXPECT_NE(logger->thread(), QThread::currentThread());
    EXPECT_FALSE(logger->HasErrorOccurred());

    LogError(JX_HERE, "Disk %d failed", 3);
    const QList<sTraceEvent> recent = mProbe.Recent(logger);
    ASSERT_EQ(recent.size(), 1);
    EXPECT_NE(std::string(recent[0].mText).find("Disk 3 failed"), std::string::npos);
    EXPECT_EQ(recent[0].mType, TRACE_ERROR);
    EXPECT_EQ(recent[0].mValue, -1);
    EXPECT_TRUE(recent[0].mTime.isValid());
    EXPECT_TRUE(logger->HasErrorOccurred());
    EXPECT_EQ(mProbe.mReplyAddress, (std::vector<int>{1, 2, 3}));

    std::atomic<QThread*> deletedOn{nullptr};
    QObject::connect(logger, &QObject::destroyed, [&] { deletedOn = QThread::currentThread(); });
    QThread* loggerThread = mController->GetThread();
    DeleteController();
    EXPECT_EQ(deletedOn.load(), loggerThread);
    EXPECT_EQ(GetEventLoggerObject(), nullptr);
    EXPECT_EQ(GetEventLogger(), nullptr);
}

TEST_F(EventLogger, ErrorTypesSetTheFlagAndTakeTheErrorSignal)
{
    cBaseEventLogger* logger = Create();
    struct sCase
    {
        void (cBaseEventLogger::*report)(const char*);
        int type;
        bool error;
    };
    const sCase cases[] = {
        {&cBaseEventLogger::ReportEvent, TRACE_EVENT, false},
        {&cBaseEventLogger::ReportWarning, TRACE_WARNING, false},
        {&cBaseEventLogger::ReportNotification, TRACE_NOTIFICATION, false},
        {&cBaseEventLogger::ReportError, TRACE_ERROR, true},
        {&cBaseEventLogger::ReportUserError, TRACE_USER_ERROR, true},
    };
    for (const sCase& c : cases)
    {
        int cleared;
        {
            // Counted before the request: the clear may be signalled before we look.
            std::lock_guard<std::mutex> lock(mProbe.mMutex);
            cleared = mProbe.mCleared + 1;
        }
        logger->PermanentlyRemoveAllLogs();
        ASSERT_TRUE(WaitFor([&] {
            std::lock_guard<std::mutex> lock(mProbe.mMutex);
            return mProbe.mCleared >= cleared;
        }));
        EXPECT_FALSE(logger->HasErrorOccurred());
        const size_t events = mProbe.Size(mProbe.mEvents);
        const size_t errors = mProbe.Size(mProbe.mErrors);
        (logger->*c.report)("something");
        EXPECT_EQ(logger->HasErrorOccurred(), c.error) << c.type;
        EXPECT_EQ(mProbe.Size(mProbe.mErrors), errors + (c.error ? 1 : 0)) << c.type;
        EXPECT_EQ(mProbe.Size(mProbe.mEvents), events + (c.error ? 0 : 1)) << c.type;
        const QList<sTraceEvent> recent = mProbe.Recent(logger);
        ASSERT_FALSE(recent.isEmpty());
        EXPECT_EQ(recent.back().mType, c.type);
    }

    logger->ArchiveEventLogs("/tmp/none.zip");
    EXPECT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(mProbe.mMutex);
        return mProbe.mArchivedFalse == 1;
    }));
}

TEST_F(EventLogger, ReportsCarryTheDateTimeSourcesTime)
{
    cBaseEventLogger* logger = Create();
    cFixedClock clock;
    logger->mDateTimeSource = &clock;
    logger->ReportEvent("stamped");
    logger->mDateTimeSource = nullptr;
    logger->ReportEvent("pc clock");
    ASSERT_EQ(mProbe.Size(mProbe.mEvents), 2u);
    EXPECT_EQ(mProbe.mEvents[0].mTime, kSomeTime);
    EXPECT_NE(mProbe.mEvents[1].mTime, kSomeTime);
}

// Starts with five events, as a logger that read its earlier files would.
class cPreloadedLogger : public cBaseEventLogger
{
protected:
    void InitOnThread() override
    {
        cBaseEventLogger::InitOnThread();
        for (int i = 0; i < 5; ++i)
            mEvents.append(MakeEvent(("old " + std::to_string(i)).c_str(), TRACE_EVENT));
        SetInitialised();
    }
};

TEST_F(EventLogger, RecentEventsAreThoseReportedSinceTheStart)
{
    SetEventLoggerFactory([]() -> cBaseEventLogger* { return new cPreloadedLogger(); });
    cBaseEventLogger* logger = Create();
    for (int i = 0; i < 3; ++i)
        logger->ReportEvent(("new " + std::to_string(i)).c_str());
    const QList<sTraceEvent> recent = mProbe.Recent(logger);
    logger->RequestHistoricEventList(0, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return mProbe.Size(mProbe.mHistoric) == 1; }));
    ASSERT_EQ(recent.size(), 3);
    EXPECT_STREQ(recent[0].mText, "new 0");
    const QList<sTraceEvent> historic = mProbe.mHistoric[0];
    ASSERT_EQ(historic.size(), 5);
    EXPECT_STREQ(historic[0].mText, "old 0");
    EXPECT_STREQ(historic[4].mText, "old 4");

    // Clearing keeps the count of recent events: the list is then simply empty.
    logger->PermanentlyRemoveAllLogs();
    EXPECT_TRUE(mProbe.Recent(logger).isEmpty());
}
} // namespace
