#include "JXNet/Core/DynamicMessPool.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXNetMessagePool.h"
#include "JXNet/Core/StaticMessPool.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

TEST(JXNetMessage, FreshMessageHasTheDocumentedRouting)
{
    cJXNetMessage m;
    EXPECT_EQ(m.mLength, 0);
    EXPECT_EQ(m.mAllocatedLength, 0);
    EXPECT_EQ(m.mData, nullptr);
    EXPECT_EQ(m.mConnectionId, 0xFFFF);
    EXPECT_EQ(m.mDestination, 0xFFFF);
    EXPECT_EQ(m.mSource, 0);
    EXPECT_EQ(m.mMethod, 0);
    m.SetLength(0);
    EXPECT_EQ(m.mData, nullptr) << "a zero length allocates nothing";
}

TEST(JXNetMessage, AccessorsAreBigEndian)
{
    cJXNetMessage m(8);
    m.SetUWORD(0x1234, 0);
    EXPECT_EQ(m.mData[0], 0x12);
    EXPECT_EQ(m.mData[1], 0x34);
    m.SetULONG(0x01020304, 2);
    EXPECT_EQ((std::vector<UBYTE>(m.mData + 2, m.mData + 6)), (std::vector<UBYTE>{1, 2, 3, 4}));
    EXPECT_EQ(m.GetULONG(2), 0x01020304u);
    m.mData[6] = 0xFF;
    m.mData[7] = 0xFE;
    EXPECT_EQ(m.GetSWORD(6), -2);
    EXPECT_EQ(m.GetUWORD(6), 0xFFFE);
    m.SetSLONG(-5, 4);
    EXPECT_EQ(m.GetSLONG(4), -5);
    m.SetSBYTE(-1, 0);
    EXPECT_EQ(m.GetUBYTE(0), 0xFF);
    EXPECT_EQ(m.GetSBYTE(0), -1);
    m.SetString("ab", 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(m.GetPointer(1)), "ab");
}

TEST(JXNetMessage, SetLengthKeepsOrReplacesTheBuffer)
{
    cJXNetMessage m(4);
    m.SetULONG(0xA1B2C3D4, 0);
    UBYTE* buffer = m.mData;
    m.SetLength(2);
    EXPECT_EQ(m.mData, buffer);
    EXPECT_EQ(m.mAllocatedLength, 4);
    m.SetLength(4);
    EXPECT_EQ(m.GetULONG(0), 0xA1B2C3D4u) << "shrinking then growing within the buffer shows the old bytes";
    m.SetLength(5);
    EXPECT_EQ(m.mAllocatedLength, 5);
    EXPECT_EQ(m.mLength, 5);
}

TEST(JXNetMessage, CopyTakesRoutingAndValidBytes)
{
    cJXNetMessage empty;
    empty.mConnectionId = 3;
    empty.mDestination = 4;
    empty.mSource = 5;
    empty.mMethod = 6;
    cJXNetMessage copy(empty);
    EXPECT_EQ(copy.mData, nullptr);
    EXPECT_EQ(copy.mConnectionId, 3);
    EXPECT_EQ(copy.mDestination, 4);
    EXPECT_EQ(copy.mSource, 5);
    EXPECT_EQ(copy.mMethod, 6);

    cJXNetMessage big(16);
    UBYTE* own = big.mData;
    cJXNetMessage source(3);
    source.mData[0] = 7;
    source.mData[2] = 9;
    big = source;
    EXPECT_EQ(big.mData, own) << "a large enough buffer is reused";
    EXPECT_EQ(big.mLength, 3);
    EXPECT_EQ(big.mData[2], 9);
}

TEST(MessagePools, FrontRoutesByLengthAndReturnsToTheOrigin)
{
    cLogCapture log;
    cJXNetMessagePool pool;
    const ULONG created = pool.StaticPool().GetCreatedCount();
    EXPECT_EQ(created, 25000u);

    cJXNetMessage* small = pool.GetJXNetMessage(1280);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->mAllocatedLength, 1280);
    EXPECT_EQ(pool.StaticPool().GetFreeCount(), 24999u);
    EXPECT_EQ(pool.DynamicPool().GetOutstandingBytes(), 0u);

    cJXNetMessage* large = pool.GetJXNetMessage(1281);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(pool.DynamicPool().GetOutstandingBytes(), 1281u);

    // A static message that grew past 1280 bytes still goes home to the static pool,
    // and a dynamic one that shrank still leaves the dynamic count.
    small->SetLength(1281);
    large->SetLength(10);
    pool.ReleaseJXNetMessage(small);
    pool.ReleaseJXNetMessage(large);
    EXPECT_EQ(pool.StaticPool().GetFreeCount(), 25000u);
    EXPECT_EQ(pool.DynamicPool().GetOutstandingBytes(), 0u);
}

TEST(MessagePools, StaticPoolGrowsByItsInitialCountAndReusesLastInFirstOut)
{
    cStaticJXNetMessPool pool(1280, 25000, 0, 10);
    std::vector<cJXNetMessage*> taken;
    for (int i = 0; i < 25001; ++i)
        taken.push_back(pool.GetJXNetMessage());
    EXPECT_EQ(pool.GetCreatedCount(), 50000u);
    for (cJXNetMessage* m : taken)
        pool.ReleaseJXNetMessage(m);
    EXPECT_EQ(pool.GetJXNetMessage(), taken.back());
    pool.ReleaseJXNetMessage(taken.back());
}

TEST(MessagePools, LimitsRefuseWithTheirReports)
{
    cLogCapture log;
    cStaticJXNetMessPool bounded(16, 2, 4, 2); // grows by (4 - 2) / 2 = 1
    std::vector<cJXNetMessage*> taken;
    for (int i = 0; i < 4; ++i)
        taken.push_back(bounded.GetJXNetMessage());
    EXPECT_EQ(bounded.GetCreatedCount(), 4u);
    EXPECT_EQ(bounded.GetJXNetMessage(), nullptr);
    EXPECT_EQ(bounded.GetJXNetMessage(), nullptr);
    EXPECT_EQ(log.Count("Mess Pools Full"), 2) << "every refusal reports";
    for (cJXNetMessage* m : taken)
        bounded.ReleaseJXNetMessage(m);

    cDynamicJXNetMessPool capped(100);
    cJXNetMessage* first = capped.GetJXNetMessage(100);
    EXPECT_EQ(capped.GetJXNetMessage(1), nullptr);
    EXPECT_TRUE(log.Contains("Heap Memory Cap Reached"));
    capped.ReleaseJXNetMessage(first);
    EXPECT_EQ(capped.GetOutstandingBytes(), 0u);
}
