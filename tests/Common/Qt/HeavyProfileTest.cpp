#include "Common/Qt/HeavyProfile.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

TEST(HeavyProfile, DurationTexts)
{
    struct sCase
    {
        int mMilliseconds;
        const char* mText;
    } ms[] = {{0, "0ms"},
              {90061001, "1days 1hours 1min 1sec 1ms"},
              {604800000, "1weeks 0ms"},
              {999, "999ms"},
              {1000, "1sec 0ms"},
              {INT_MAX, "3weeks 3days 20hours 31min 23sec 647ms"}};
    for (const sCase& c : ms)
        EXPECT_EQ(QString(c.mText), FormatMilliseconds(c.mMilliseconds)) << c.mMilliseconds;

    struct sNanoCase
    {
        qint64 mNanoseconds;
        const char* mText;
    } ns[] = {{1500, "1us 500ns"}, {60000000000LL, "1min 0ns"}, {0, "0ns"}, {61001001001LL, "1min 1sec 1ms 1us 1ns"},
              {3600000000000LL, "60min 0ns"}};
    for (const sNanoCase& c : ns)
        EXPECT_EQ(QString(c.mText), FormatNanoseconds(c.mNanoseconds)) << c.mNanoseconds;
}

TEST(HeavyProfile, MeasuresDurationsPerThread)
{
    cHeavyProfile::cHeavyProfileEntry* entry = cHeavyProfile::Instance()->GetEntry("measure");
    EXPECT_EQ(entry, cHeavyProfile::Instance()->GetEntry("measure"));

    EXPECT_TRUE(entry->Start());
    entry->End(static_cast<long int>(cHeavyProfile::CurrentTime() + 40));
    EXPECT_TRUE(entry->Start());
    entry->End(static_cast<long int>(cHeavyProfile::CurrentTime() + 10));
    EXPECT_EQ(2, entry->GetStarts());
    EXPECT_EQ(2, entry->GetStartsOfThread(QThread::currentThreadId()));
    // The clock may tick between Start and the end time taken above.
    EXPECT_GE(entry->GetMinimum(), 0);
    EXPECT_LE(entry->GetMinimum(), 10);
    EXPECT_GE(entry->GetMaximum(), 30);
    EXPECT_LE(entry->GetMaximum(), 40);
    EXPECT_EQ(entry->GetMinimum() + entry->GetMaximum(), entry->GetTotal());
    EXPECT_TRUE(cHeavyProfile::Instance()->ReportText().startsWith("measure: starts 2, overlapping 0, min "));
    cHeavyProfile::DeleteInstance();
}

TEST(HeavyProfile, EndWithoutStartChangesNothing)
{
    cLogCapture log;
    cHeavyProfile::cHeavyProfileEntry* entry = cHeavyProfile::Instance()->GetEntry("unstarted");
    entry->End(static_cast<long int>(cHeavyProfile::CurrentTime()));
    EXPECT_TRUE(log.Contains("End called before start"));

    // Another thread's open measurement does not let this thread end.
    entry->Start();
    std::thread other([entry] { entry->End(static_cast<long int>(cHeavyProfile::CurrentTime())); });
    other.join();
    EXPECT_EQ(2, log.Count("End called before start"));
    EXPECT_EQ(INT_MAX, entry->GetMinimum());
    EXPECT_EQ(0, entry->GetMaximum());
    EXPECT_EQ(0, entry->GetTotal());
    cHeavyProfile::DeleteInstance();
}

TEST(HeavyProfile, TwoThreadsAtOnceCountOneOverlap)
{
    cHeavyProfile::cHeavyProfileEntry* entry = cHeavyProfile::Instance()->GetEntry("overlap");
    EXPECT_TRUE(entry->Start());
    bool otherAlone = true;
    std::thread other([entry, &otherAlone] {
        otherAlone = entry->Start();
        entry->End(static_cast<long int>(cHeavyProfile::CurrentTime()));
    });
    other.join();
    entry->End(static_cast<long int>(cHeavyProfile::CurrentTime()));
    EXPECT_FALSE(otherAlone);
    EXPECT_EQ(2, entry->GetStarts());
    EXPECT_EQ(1, entry->GetOverlappingStarts());
    EXPECT_TRUE(entry->Start());
    cHeavyProfile::DeleteInstance();
    EXPECT_EQ(0, cHeavyProfile::Instance()->GetEntry("overlap")->GetStarts());
    cHeavyProfile::DeleteInstance();
}
