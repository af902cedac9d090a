#include "Common/Qt/HeavyProfile.h"

#include "JXNet/Core/LogFunctions.h"

#include <QDateTime>
#include <QMutexLocker>

namespace
{
struct sUnit
{
    qint64 mSize;
    const char* mFormat;
};

// Appends each unit that the remaining value reaches, then always the last, smallest unit.
QString FormatDuration(qint64 value, const sUnit* units, int count, const char* lastFormat)
{
    QString text;
    for (int i = 0; i < count; ++i)
    {
        if (value >= units[i].mSize)
        {
            text += QString(units[i].mFormat).arg(value / units[i].mSize);
            value %= units[i].mSize;
        }
    }
    return text + QString(lastFormat).arg(value);
}

QMutex gInstanceMutex;
cHeavyProfile* gInstance = nullptr;
} // namespace

QString FormatMilliseconds(int milliseconds)
{
    static const sUnit kUnits[] = {
        {604800000, "%1weeks "}, {86400000, "%1days "}, {3600000, "%1hours "}, {60000, "%1min "}, {1000, "%1sec "}};
    return FormatDuration(milliseconds, kUnits, 5, "%1ms");
}

QString FormatNanoseconds(qint64 nanoseconds)
{
    static const sUnit kUnits[] = {
        {60000000000LL, "%1min "}, {1000000000LL, "%1sec "}, {1000000LL, "%1ms "}, {1000LL, "%1us "}};
    return FormatDuration(nanoseconds, kUnits, 4, "%1ns");
}

bool cHeavyProfile::cHeavyProfileEntry::Start()
{
    Qt::HANDLE thread = QThread::currentThreadId();
    QMutexLocker lock(&mMutex);
    ++mStarts;
    ++mStartsPerThread[thread];
    bool alone = true;
    for (Qt::HANDLE open : mOpenThreads)
        if (open != thread)
            alone = false;
    if (!mOpenThreads.isEmpty())
        ++mOverlappingStarts;
    // A thread restarting its own measurement keeps one place in the open list.
    mOpenThreads.removeAll(thread);
    mOpenThreads.append(thread);
    mOpenStartTimes[thread] = CurrentTime();
    return alone;
}

void cHeavyProfile::cHeavyProfileEntry::End(long int endTime)
{
    Qt::HANDLE thread = QThread::currentThreadId();
    QMutexLocker lock(&mMutex);
    if (mOpenThreads.isEmpty() || !mOpenStartTimes.contains(thread))
    {
        LogError(JX_HERE, "End called before start");
        return;
    }
    // Both times are 32-bit millisecond counts; the difference survives their wrap.
    int duration = static_cast<int>(static_cast<quint32>(endTime) - mOpenStartTimes.value(thread));
    if (duration < mMinimum)
        mMinimum = duration;
    if (duration > mMaximum)
        mMaximum = duration;
    mTotal += duration;
    mOpenThreads.removeAll(thread);
    mOpenStartTimes.remove(thread);
}

int cHeavyProfile::cHeavyProfileEntry::GetStarts() const
{
    QMutexLocker lock(&mMutex);
    return mStarts;
}

int cHeavyProfile::cHeavyProfileEntry::GetOverlappingStarts() const
{
    QMutexLocker lock(&mMutex);
    return mOverlappingStarts;
}

int cHeavyProfile::cHeavyProfileEntry::GetStartsOfThread(Qt::HANDLE thread) const
{
    QMutexLocker lock(&mMutex);
    return mStartsPerThread.value(thread, 0);
}

int cHeavyProfile::cHeavyProfileEntry::GetMinimum() const
{
    QMutexLocker lock(&mMutex);
    return mMinimum;
}

int cHeavyProfile::cHeavyProfileEntry::GetMaximum() const
{
    QMutexLocker lock(&mMutex);
    return mMaximum;
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetTotal() const
{
    QMutexLocker lock(&mMutex);
    return mTotal;
}

QString cHeavyProfile::cHeavyProfileEntry::ReportText() const
{
    QMutexLocker lock(&mMutex);
    QString text = QString("starts %1, overlapping %2").arg(mStarts).arg(mOverlappingStarts);
    if (mMinimum <= mMaximum)
        text += QString(", min %1 ms, max %2 ms, total %3 ms").arg(mMinimum).arg(mMaximum).arg(mTotal);
    return text;
}

cHeavyProfile::cHeavyProfile() : mFirstThread(QThread::currentThreadId())
{
}

cHeavyProfile::~cHeavyProfile()
{
    for (auto& entry : mEntries)
        delete entry.second;
}

cHeavyProfile* cHeavyProfile::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance)
        gInstance = new cHeavyProfile;
    return gInstance;
}

void cHeavyProfile::DeleteInstance()
{
    QMutexLocker lock(&gInstanceMutex);
    delete gInstance;
    gInstance = nullptr;
}

quint32 cHeavyProfile::CurrentTime()
{
    return static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
}

cHeavyProfile::cHeavyProfileEntry* cHeavyProfile::GetEntry(const QString& name)
{
    QMutexLocker lock(&mEntriesMutex);
    cHeavyProfileEntry*& entry = mEntries[name];
    if (!entry)
        entry = new cHeavyProfileEntry;
    return entry;
}

QStringList cHeavyProfile::GetEntryNames() const
{
    QMutexLocker lock(&mEntriesMutex);
    QStringList names;
    for (const auto& entry : mEntries)
        names << entry.first;
    return names;
}

QString cHeavyProfile::ReportText() const
{
    QMutexLocker lock(&mEntriesMutex);
    QString text;
    for (const auto& entry : mEntries)
        text += entry.first + ": " + entry.second->ReportText() + "\n";
    return text;
}
