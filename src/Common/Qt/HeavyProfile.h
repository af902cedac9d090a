#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QtGlobal>

#include <climits>
#include <map>

// A duration as text: "1days 1hours 1min 1sec 1ms".
QString FormatMilliseconds(int milliseconds);
// A duration as text down to nanoseconds: "1us 500ns".
QString FormatNanoseconds(qint64 nanoseconds);

// Elapsed-time profiling of stretches of code under investigation. Nothing in the
// system measures in normal operation; place entries around the code to look at.
class cHeavyProfile
{
public:
    // One measured stretch of code; any thread may measure it, one open measurement per thread.
    class cHeavyProfileEntry
    {
    public:
        // True when no other thread's measurement was open.
        bool Start();
        // Closes the calling thread's measurement at endTime (CurrentTime() form).
        void End(long int endTime);

        int GetStarts() const;
        int GetOverlappingStarts() const;
        int GetStartsOfThread(Qt::HANDLE thread) const;
        int GetMinimum() const;
        int GetMaximum() const;
        qint64 GetTotal() const;
        QString ReportText() const;

    private:
        mutable QMutex mMutex;
        int mStarts = 0;
        int mOverlappingStarts = 0;
        QHash<Qt::HANDLE, int> mStartsPerThread;
        QHash<Qt::HANDLE, quint32> mOpenStartTimes;
        QList<Qt::HANDLE> mOpenThreads;
        int mMinimum = INT_MAX;
        int mMaximum = 0;
        qint64 mTotal = 0;
    };

    static cHeavyProfile* Instance();
    static void DeleteInstance();

    // Milliseconds since the epoch, kept in 32 bits as the entries store them.
    static quint32 CurrentTime();

    // The entry of that name, made on first use; it lives as long as the holder.
    cHeavyProfileEntry* GetEntry(const QString& name);
    QStringList GetEntryNames() const;
    // One line per entry, in name order.
    QString ReportText() const;
    Qt::HANDLE GetFirstThread() const { return mFirstThread; }

private:
    cHeavyProfile();
    ~cHeavyProfile();
    cHeavyProfile(const cHeavyProfile&) = delete;
    cHeavyProfile& operator=(const cHeavyProfile&) = delete;

    mutable QMutex mEntriesMutex;
    std::map<QString, cHeavyProfileEntry*> mEntries;
    Qt::HANDLE mFirstThread;
};
