#include "Common/Qt/NonVolatileStorageManager.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>

namespace
{
constexpr qint64 kSize = 4096;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

class NonVolatileStorage : public ::testing::Test
{
protected:
    QString Path() const { return mDir.path() + "/SRAM/Nested/Test SRAM"; }
    QTemporaryDir mDir;
    cLogCapture mLog;
};
} // namespace

TEST_F(NonVolatileStorage, MissingFileIsCreatedFullSizeAndZero)
{
    {
        cNonVolatileStorageManager manager(Path(), kSize, false, true);
        ASSERT_TRUE(manager.HasMemory());
        auto* block = static_cast<UBYTE*>(manager.AllocateBBSRAM(kSize));
        for (qint64 i = 0; i < kSize; ++i)
            ASSERT_EQ(block[i], 0);
        block[10] = 0x5A;
    }
    const QByteArray content = ReadAll(Path());
    ASSERT_EQ(content.size(), kSize);
    EXPECT_EQ(static_cast<UBYTE>(content[10]), 0x5A);
}

TEST_F(NonVolatileStorage, RightSizeFileKeepsContentUnlessCleared)
{
    {
        cNonVolatileStorageManager manager(Path(), kSize, false, true);
        std::memset(manager.AllocateBBSRAM(16), 0xAB, 16);
    }
    {
        cNonVolatileStorageManager manager(Path(), kSize, false, true);
        EXPECT_EQ(static_cast<UBYTE*>(manager.AllocateBBSRAM(16))[15], 0xAB);
    }
    {
        cNonVolatileStorageManager manager(Path(), kSize, true, true);
        EXPECT_EQ(static_cast<UBYTE*>(manager.AllocateBBSRAM(16))[15], 0);
    }
    // A longer file is accepted as it is: only the first size bytes are used.
    WriteAll(Path(), QByteArray(kSize * 2, '\x11'));
    cNonVolatileStorageManager manager(Path(), kSize, false, true);
    EXPECT_EQ(static_cast<UBYTE*>(manager.AllocateBBSRAM(1))[0], 0x11);
}

TEST_F(NonVolatileStorage, ShortFileIsGrownAndZeroedWhole)
{
    cNonVolatileStorageManager(Path(), 8, false, true); // creates the folder
    WriteAll(Path(), QByteArray(100, '\x7F'));
    {
        cNonVolatileStorageManager manager(Path(), kSize, false, true);
        EXPECT_EQ(static_cast<UBYTE*>(manager.AllocateBBSRAM(1))[0], 0);
    }
    EXPECT_EQ(ReadAll(Path()), QByteArray(kSize, '\0'));
}

TEST_F(NonVolatileStorage, AlignmentAndRepeatableLayout)
{
    auto layout = [&](bool align) {
        cNonVolatileStorageManager manager(Path(), kSize, false, align);
        manager.AllocateBBSRAM(3, "three");
        manager.AllocateBBSRAM(4, "four");
        manager.AllocateBBSRAM(2, "marker");
        manager.AllocateBBSRAM(100, "block");
        manager.PrintAllocationTrace();
        std::vector<qint64> offsets;
        for (const auto& a : manager.GetAllocationTrace())
            offsets.push_back(a.mOffset);
        EXPECT_EQ(manager.GetAllocationTrace()[1].mName, "four");
        return offsets;
    };
    EXPECT_EQ(layout(true), (std::vector<qint64>{0, 8, 16, 24}));
    EXPECT_EQ(layout(true), (std::vector<qint64>{0, 8, 16, 24})); // the same on the next start
    EXPECT_EQ(layout(false), (std::vector<qint64>{0, 3, 7, 9}));

    cNonVolatileStorageManager manager(Path(), kSize, false, true);
    manager.AllocateBBSRAM(40);
    const qint64 position = manager.GetAllocationPosition();
    void* first = manager.AllocateBBSRAM(10);
    manager.SetAllocationPosition(position);
    EXPECT_EQ(manager.AllocateBBSRAM(10), first);
    manager.SetAllocationPosition(kSize + 1);
    EXPECT_TRUE(mLog.Contains("Allocation position"));
}

TEST_F(NonVolatileStorage, MarkerMismatchZeroesTheBlockOnly)
{
    cNonVolatileStorageManager manager(Path(), kSize, false, true);
    auto* start = static_cast<UWORD*>(manager.AllocateBBSRAM(sizeof(UWORD)));
    auto* data = static_cast<UBYTE*>(manager.AllocateBBSRAM(32));
    auto* end = static_cast<UWORD*>(manager.AllocateBBSRAM(sizeof(UWORD)));

    *start = 0x1234;
    std::memset(data, 0xEE, 32);
    *end = 0x5678;
    EXPECT_TRUE(manager.ValidateBBSRAMBlock(start, 0x1234, end, 0x5678));
    EXPECT_EQ(data[31], 0xEE);

    EXPECT_FALSE(manager.ValidateBBSRAMBlock(start, 0x1234, end, 0x9999));
    EXPECT_EQ(*start, 0); // not rewritten
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[31], 0);
    EXPECT_EQ(*end, 0x5678); // the end marker itself is outside the zeroed range
}

TEST_F(NonVolatileStorage, AllocationThatDoesNotFitGetsMemoryOfItsOwn)
{
    cNonVolatileStorageManager manager(Path(), 64, false, true);
    manager.AllocateBBSRAM(60);
    auto* block = static_cast<UBYTE*>(manager.AllocateBBSRAM(1000, "too big"));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(mLog.Contains("Alloccation out of range. Size = 1000"));
    EXPECT_TRUE(mLog.Contains("mNextFreeAddress = "));
    const UBYTE* start = manager.GetStartAddress();
    EXPECT_TRUE(block < start || block >= start + 64);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(block[i], 0);
    std::memset(block, 0xFF, 1000); // writable in full
    EXPECT_EQ(manager.GetAllocationTrace().back().mOffset, -1);
}

TEST_F(NonVolatileStorage, FileThatCannotBeCreatedLeavesWritableBlocks)
{
    WriteAll(mDir.path() + "/NotAFolder", "x");
    cNonVolatileStorageManager manager(mDir.path() + "/NotAFolder/SRAM", kSize, false, true);
    EXPECT_FALSE(manager.HasMemory());
    EXPECT_TRUE(mLog.Contains("Could not create SRAM File: "));
    auto* block = static_cast<UBYTE*>(manager.AllocateBBSRAM(16));
    ASSERT_NE(block, nullptr);
    block[15] = 1;
}

TEST(RunShellCommand, NeverRunsAndReportsUnsupported)
{
    EXPECT_FALSE(cNonVolatileStorageManager::RunShellCommand("touch /tmp/x", nullptr, nullptr, nullptr));
    int exitCode = 0;
    QString output = "stale";
    QString error;
    EXPECT_FALSE(cNonVolatileStorageManager::RunShellCommand("echo hi", &exitCode, &output, &error));
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_EQ(error, "RunShellCommand only supported on Linux");
    exitCode = 0;
    EXPECT_FALSE(cNonVolatileStorageManager::RunShellCommand(&exitCode, nullptr, nullptr));
    EXPECT_EQ(exitCode, 1);
}
