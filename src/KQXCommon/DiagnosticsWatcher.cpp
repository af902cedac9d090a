#include "KQXCommon/DiagnosticsWatcher.h"

#include "Common/Qt/HeavyProfile.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/EventCatcher.h"
#include "KQXCommon/EventThrower.h"

#include <QDate>
#include <QMutexLocker>

#include <cstdio>

void cEventCatcher::CatchPing()
{
    mWatcher->PingCaught();
}

cDiagnosticsWatcher::cDiagnosticsWatcher(bool printToFile, int pingPeriodMs)
    : cDiagnosticsWatcher(printToFile, pingPeriodMs, sUnstarted())
{
    start(QThread::LowestPriority);
}

cDiagnosticsWatcher::cDiagnosticsWatcher(bool printToFile, int pingPeriodMs, sUnstarted)
    : mPrintToFile(printToFile), mPingPeriodMs(pingPeriodMs > 0 ? pingPeriodMs : DEFAULT_PING_PERIOD_MS)
{
    setObjectName("MessPoolUsageWatcherThread");
    mCatcher = new cEventCatcher(this);
    mPingSentTime = QTime::currentTime();
    mPingCaughtTime = mPingSentTime;
    if (mPrintToFile)
        mDiagnosticsLogFileName =
            QString("MessPoolLog:%1.txt").arg(QDate::currentDate().toString(Qt::TextDate) + ":" + CurrentTimeText());
}

cDiagnosticsWatcher::~cDiagnosticsWatcher()
{
    mRunning = false;
    {
        // Cut the period's sleep short rather than wait it out.
        QMutexLocker lock(&mMutex);
        mWake.wakeAll();
    }
    // A thread that never ran has nothing to wait for; one that ran ends within its wait.
    if (!wait(STOP_TIMEOUT_MS))
    {
        LogError(JX_HERE, "Diagnostics watcher thread did not stop within %lu ms", STOP_TIMEOUT_MS);
        // The last resort: a running thread cannot be left behind its destroyed object.
        terminate();
        if (!wait(STOP_TIMEOUT_MS))
            LogError(JX_HERE, "Diagnostics watcher thread could not be ended");
    }
    delete mThrower;
    delete mCatcher;
}

QString cDiagnosticsWatcher::TimeText(const QTime& time)
{
    return QString("%1:%2:%3-%4")
        .arg(time.hour(), 2, 10, QChar('0'))
        .arg(time.minute(), 2, 10, QChar('0'))
        .arg(time.second(), 2, 10, QChar('0'))
        .arg(time.msec(), 3, 10, QChar('0'));
}

QString cDiagnosticsWatcher::CurrentTimeText()
{
    return TimeText(QTime::currentTime());
}

QString cDiagnosticsWatcher::DurationText(int milliseconds)
{
    return FormatMilliseconds(milliseconds);
}

bool cDiagnosticsWatcher::IsSlowPing(const QTime& sent, const QTime& caught)
{
    return sent.msecsTo(caught) > SLOW_PING_MS - 1;
}

QString cDiagnosticsWatcher::PingStateText()
{
    QMutexLocker lock(&mMutex);
    if (!mPingOutstanding.load() || mPingCaught.load())
        return QString("Last EventThread ping took: %1  ping called at %2")
            .arg(DurationText(mPingSentTime.msecsTo(mPingCaughtTime)), TimeText(mPingSentTime));
    return QString("Active EventThread ping has taken: %1  ping called at %2")
        .arg(DurationText(mPingSentTime.msecsTo(QTime::currentTime())), TimeText(mPingSentTime));
}

QString cDiagnosticsWatcher::LinkPerformanceText()
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (!builder)
        return QString();
    bool busy = builder->IsBusy();
    QString command;
    if (busy)
    {
        sParameterLinkingCommand current;
        builder->GetCurrentLinkCommand(current);
        command = QString("\nHead: mSourcePath: \"%1\", mDestinationPath:\"%2\"")
                      .arg(QString::fromLatin1(current.mSourcePath), QString::fromLatin1(current.mDestinationPath));
        command += QString("\nSourceParam: %1,  DestParam: %2,  Remove: %3,  Sync: %4,  Bidirect: %5,  DataGram: %6")
                       .arg(current.mSourceParameter)
                       .arg(current.mDestinationParameter)
                       .arg(current.mRemove ? "True" : "False")
                       .arg(current.mSync ? "True" : "False")
                       .arg(current.mBidirectional ? "True" : "False")
                       .arg(current.mDatagram ? "True" : "False");
    }
    return QString("\r\nLinkPerformance:-  Requested: %1   Made: %2   Queued: %3   Busy: %4%5")
        .arg(builder->GetRequested())
        .arg(builder->GetMade())
        .arg(builder->GetQueued())
        .arg(busy ? "True" : "False")
        .arg(command);
}

void cDiagnosticsWatcher::LogDiagnosticEvent(const QString& text)
{
    QString line = QString("%1  --  %2").arg(CurrentTimeText(), text);
    {
        QMutexLocker lock(&mMutex);
        mLoggedEvents << line;
    }
    // With a file requested nothing is written anywhere, as the file is never created.
    if (!mPrintToFile)
    {
        std::fputs(("*&* LogEvent:  " + line + "\n").toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
}

QStringList cDiagnosticsWatcher::GetLoggedEvents()
{
    QMutexLocker lock(&mMutex);
    return mLoggedEvents;
}

void cDiagnosticsWatcher::PingCaught()
{
    QMutexLocker lock(&mMutex);
    mPingCaughtTime = QTime::currentTime();
    mPingCaught = true;
}

void cDiagnosticsWatcher::run()
{
    mThrower = new cEventThrower;
    connect(mThrower, &cEventThrower::EventPing, mCatcher, &cEventCatcher::CatchPing, Qt::QueuedConnection);
    while (mRunning.load())
    {
        Check();
        QMutexLocker lock(&mMutex);
        if (mRunning.load())
            mWake.wait(&mMutex, static_cast<unsigned long>(mPingPeriodMs));
    }
    mFinished = true;
}

void cDiagnosticsWatcher::Check()
{
    if (mPingCaught.load())
    {
        QTime sent;
        QTime caught;
        {
            QMutexLocker lock(&mMutex);
            mPingCaught = false;
            mPingOutstanding = false;
            sent = mPingSentTime;
            caught = mPingCaughtTime;
        }
        ++mPingsEvaluated;
        if (IsSlowPing(sent, caught))
            LogDiagnosticEvent(QString("EventThread ping took: %1  ping called at %2")
                                   .arg(DurationText(sent.msecsTo(caught)), TimeText(sent)));
    }
    if (!mPingOutstanding.load())
    {
        {
            QMutexLocker lock(&mMutex);
            mPingSentTime = QTime::currentTime();
            mPingOutstanding = true;
        }
        emit mThrower->EventPing();
    }
}
