#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "support/CountingGraphicsFactory.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"

#include <QPixmap>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
class GraphicsFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cGraphicsFactory::Destroy();
        gProjectGraphicsFactory = &mProject;
    }
    void TearDown() override
    {
        cGraphicsFactory::Destroy();
        gProjectGraphicsFactory = nullptr;
    }
    static QPixmap Background(int width, int height, const QString& style)
    {
        return cGraphicsFactory::Instance()->GetPanelBackground(QSize(width, height), style);
    }

    cCountingGraphicsFactory mProject;
};

TEST_F(GraphicsFactoryTest, EveryMakerForwardsAMissToItsNamesake)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    QStringList expected;
    for (const sGraphicsFactoryMaker& maker : AllGraphicsFactoryMakers())
    {
        const QPixmap pixmap = (factory->*maker.mMaker)(QSize(3, 4), QStringLiteral("DEFAULT"));
        EXPECT_EQ(QSize(3, 4), pixmap.size()) << maker.mName;
        expected << QStringLiteral("%1 3x4 DEFAULT").arg(QLatin1String(maker.mName));
    }
    // One style asked of every maker is 33 pictures, each drawn by its own maker.
    EXPECT_EQ(expected, mProject.Requests());
    for (const sGraphicsFactoryMaker& maker : AllGraphicsFactoryMakers())
        EXPECT_FALSE((factory->*maker.mMaker)(QSize(3, 4), QStringLiteral("DEFAULT")).isNull());
    EXPECT_EQ(33, mProject.Calls());
}

TEST_F(GraphicsFactoryTest, ZeroSizesAreAnsweredNullWithoutAsking)
{
    EXPECT_TRUE(Background(0, 10, "DEFAULT").isNull());
    EXPECT_TRUE(Background(10, 0, "DEFAULT").isNull());
    EXPECT_EQ(0, mProject.Calls());
    EXPECT_FALSE(Background(10, 10, "DEFAULT").isNull());
    EXPECT_TRUE(Background(0, 0, "DEFAULT").isNull());
    EXPECT_FALSE(Background(10, 10, "DEFAULT").isNull());
    EXPECT_EQ(1, mProject.Calls());
}

TEST_F(GraphicsFactoryTest, EachSizeAndStyleIsDrawnOnce)
{
    const QPixmap first = Background(20, 10, "DEFAULT");
    EXPECT_EQ(first.cacheKey(), Background(20, 10, "DEFAULT").cacheKey());
    EXPECT_EQ(1, mProject.Calls());
    Background(20, 10, "Default");
    Background(21, 10, "DEFAULT");
    Background(20, 11, "DEFAULT");
    EXPECT_EQ(4, mProject.Calls());
    // Sizes no picture can have are not filtered: they are asked for and kept like any other.
    Background(-5, 10, "DEFAULT");
    Background(-5, 10, "DEFAULT");
    EXPECT_EQ(5, mProject.Calls());
    EXPECT_EQ("GetPanelBackground -5x10 DEFAULT", mProject.Requests().last());
}

TEST_F(GraphicsFactoryTest, NullAnswersAreAskedForAgain)
{
    mProject.SetAnswerNull(true);
    EXPECT_TRUE(Background(20, 10, "UNKNOWN").isNull());
    EXPECT_TRUE(Background(20, 10, "UNKNOWN").isNull());
    EXPECT_EQ(2, mProject.Calls());
    mProject.SetAnswerNull(false);
    EXPECT_FALSE(Background(20, 10, "UNKNOWN").isNull());
    Background(20, 10, "UNKNOWN");
    EXPECT_EQ(3, mProject.Calls());
}

TEST_F(GraphicsFactoryTest, ClearCacheAndANewFactoryDrawAgain)
{
    Background(20, 10, "DEFAULT");
    cGraphicsFactory::Instance()->ClearCache();
    Background(20, 10, "DEFAULT");
    EXPECT_EQ(2, mProject.Calls());

    cGraphicsFactory::Destroy();
    EXPECT_FALSE(cGraphicsFactory::Exists());
    Background(20, 10, "DEFAULT");
    EXPECT_TRUE(cGraphicsFactory::Exists());
    EXPECT_EQ(3, mProject.Calls());
}

TEST_F(GraphicsFactoryTest, WithoutAProjectFactoryTheAnswerIsNull)
{
    gProjectGraphicsFactory = nullptr;
    cLogCapture log;
    EXPECT_TRUE(Background(20, 10, "DEFAULT").isNull());
    EXPECT_TRUE(log.Contains("gProjectGraphicsFactory is NULL"));
}

// Threads asking for the same pictures all get them; each thread misses a key at most once.
TEST_F(GraphicsFactoryTest, ManyThreadsOnTheSameKeys)
{
    constexpr int kThreads = 8;
    const QStringList styles = {"A", "B", "C", "D"};
    const QSize sizes[] = {QSize(8, 6), QSize(6, 8)};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 400; ++i)
            {
                const QSize size = sizes[(i + t) % 2];
                const QPixmap pixmap = cGraphicsFactory::Instance()->GetIconPixmap(size, styles[i % styles.size()]);
                if (pixmap.size() != size)
                    ++wrong;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_GE(mProject.Calls(), 8);
    EXPECT_LE(mProject.Calls(), kThreads * 8);

    // Clearing while others ask stays sound.
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
            {
                if (t == 0 && i % 20 == 0)
                    cGraphicsFactory::Instance()->ClearCache();
                cGraphicsFactory::Instance()->GetIconPixmap(sizes[i % 2], styles[(i + t) % styles.size()]);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
}

// A maker that asks the cache for another picture while it draws, as button makers ask for
// their icons.
class cNestingGraphicsFactory : public cCountingGraphicsFactory
{
public:
    QPixmap GetButtonPixmap(QSize size, QString style) override
    {
        const QPixmap icon = cGraphicsFactory::Instance()->GetIconPixmap(QSize(4, 4), style + " ICON");
        return icon.isNull() ? QPixmap() : cCountingGraphicsFactory::GetButtonPixmap(size, style);
    }
};

TEST_F(GraphicsFactoryTest, FourThreadsWithNestedRequestsFinish)
{
    cNestingGraphicsFactory nesting;
    gProjectGraphicsFactory = &nesting;
    constexpr int kThreads = 4;
    std::atomic<int> finished{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i)
            {
                if (t == 0 && i % 50 == 0)
                    cGraphicsFactory::Instance()->ClearCache();
                const QString style = QStringLiteral("RED_RECT_BUTTON %1").arg(i % 3);
                if (cGraphicsFactory::Instance()->GetButtonPixmap(QSize(10, 6), style).size() != QSize(10, 6))
                    ++wrong;
            }
            ++finished;
        });
    const bool done = WaitFor([&] { return finished.load() == kThreads; }, 20000);
    if (!done)
    {
        // A deadlock: leave the stuck threads behind rather than hang the run.
        for (std::thread& thread : threads)
            thread.detach();
        FAIL() << "threads asking nested pictures did not finish";
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    // Each nested icon is cached like any other picture.
    EXPECT_TRUE(nesting.Requests().filter(QStringLiteral("GetIconPixmap 4x4 RED_RECT_BUTTON 0 ICON")).size() >= 1);
    gProjectGraphicsFactory = &mProject;
}

TEST_F(GraphicsFactoryTest, EachUnhandledStyleIsReportedOncePerOperationUntilCleared)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    EXPECT_TRUE(factory->IsFirstReportOfStyle("GetTabBackground", "TABX"));
    EXPECT_FALSE(factory->IsFirstReportOfStyle("GetTabBackground", "TABX"));
    EXPECT_TRUE(factory->IsFirstReportOfStyle("GetButtonPixmap", "TABX"));
    EXPECT_TRUE(factory->IsFirstReportOfStyle("GetTabBackground", "TABY"));
    factory->ClearCache();
    EXPECT_TRUE(factory->IsFirstReportOfStyle("GetTabBackground", "TABX"));
}
} // namespace
