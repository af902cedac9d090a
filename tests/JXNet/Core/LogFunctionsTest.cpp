#include "JXNet/Core/LogFunctions.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{
const char* Empty()
{
    return ""; // through a function so the empty format is not a compile-time warning
}
} // namespace

TEST(LogFunctions, ConsoleLinesAndEventTypes)
{
    cLogCapture log;
    testing::internal::CaptureStdout();
    LogError("src/x.cpp", 12, "void f()", "bad %d", 7);
    LogWarning("w.cpp", 1, "", "same");
    LogEvent("w.cpp", 1, "", "same");
    LogNotification("n.cpp", 2, "", "quiet");
    LogTrace("t.cpp", 3, "", "trace %s", "me");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "ERROR: bad 7\t(src/x.cpp:12)\n"
                   "Notification: same\t(w.cpp:1)\n"
                   "Notification: same\t(w.cpp:1)\n"
                   "trace me\t(t.cpp:3)\n");
    const auto reports = log.Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].mType, 2);
    EXPECT_EQ(reports[0].mText, "ERROR: bad 7\t(src/x.cpp:12)");
    EXPECT_EQ(reports[1].mType, 1);
    EXPECT_EQ(reports[1].mText, "same");
    EXPECT_EQ(reports[2].mType, 0);
    EXPECT_EQ(reports[3].mType, 3);
    EXPECT_EQ(reports[3].mText, "quiet");
}

TEST(LogFunctions, TextStopsAt511CharactersAndEmptyFormatsStillCarryThePosition)
{
    cLogCapture log;
    const std::string longText(600, 'x');
    testing::internal::CaptureStdout();
    LogEvent("f.cpp", 5, "", "%s", longText.c_str());
    LogError("f.cpp", 6, "", Empty(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.Reports()[0].mText, std::string(511, 'x'));
    EXPECT_NE(out.find("ERROR: \t(f.cpp:6)\n"), std::string::npos);
    EXPECT_EQ(log.Reports()[1].mText, "ERROR: \t(f.cpp:6)");
}

TEST(LogFunctions, WithoutALoggerNotificationsStayOffTheConsole)
{
    SetEventLogger(nullptr);
    testing::internal::CaptureStdout();
    LogNotification("n.cpp", 1, "", "nobody listens");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(LogFunctions, LinesFromTwoThreadsStayWhole)
{
    cLogCapture log;
    testing::internal::CaptureStdout();
    auto writer = [](char c) {
        const std::string text(200, c);
        for (int i = 0; i < 200; ++i)
            LogTrace("t.cpp", 1, "", "%s", text.c_str());
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    const std::string out = testing::internal::GetCapturedStdout();
    size_t lines = 0;
    size_t start = 0;
    while (start < out.size())
    {
        const size_t end = out.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = out.substr(start, end - start);
        EXPECT_TRUE(line == std::string(200, 'a') + "\t(t.cpp:1)" || line == std::string(200, 'b') + "\t(t.cpp:1)");
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, 400u);
}
