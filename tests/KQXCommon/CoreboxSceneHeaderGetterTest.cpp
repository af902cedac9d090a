// The header copy against a stand-in rack scene manager that the test answers by hand.
#include "KQXCommon/CoreboxSceneHeaderGetter.h"

#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"

#include <gtest/gtest.h>
#include <memory>

class CoreboxSceneHeaderGetterTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mRack = std::make_unique<cSceneClient>("StageBox Scene Manager");
    }
    void TearDown() override
    {
        mGetter.reset();
        mRack.reset();
        cRegistryFixture::TearDown();
    }

    // The scene numbers the rack was asked for, in order.
    std::vector<UWORD> Requests()
    {
        std::vector<UWORD> scenes;
        for (const cJXNetMessage& m : mRack->Received(cCoreboxSceneHeaderGetter::M_GET_SCENE_HEADER))
            scenes.push_back(m.GetUWORD(0));
        return scenes;
    }
    // Answers the getter with a header of that name, as the rack would.
    void Answer(const QString& name)
    {
        cSceneHeader header;
        header.SetName(name);
        cJXNetMessage answer = MakeMessage(mGetter->GetHandle(), M_REPLY_OK, 0, mRack->GetHandle(), 0);
        header.PackJXNetMessage(answer);
        Send(answer);
        Drain();
    }
    void Notice(UWORD sceneNumber)
    {
        cJXNetMessage notice =
            MakeMessage(mGetter->GetHandle(), cCoreboxSceneHeaderGetter::M_SCENE_CHANGED, 2, mRack->GetHandle(), 0);
        notice.SetUWORD(sceneNumber, 0);
        Send(notice);
    }

    std::unique_ptr<cSceneClient> mRack;
    std::unique_ptr<cCoreboxSceneHeaderGetter> mGetter;
};

TEST_F(CoreboxSceneHeaderGetterTest, FillsOneHeaderAtATimeThenFollowsNoticesInTurn)
{
    mGetter = std::make_unique<cCoreboxSceneHeaderGetter>("Scene Header Getter", "");
    EXPECT_STREQ("StageBox Scene Manager", mGetter->GetSceneManagerPath());
    ASSERT_NE(nullptr, mGetter->GetSceneHeader(499));
    EXPECT_TRUE(mGetter->GetSceneHeader(0)->mName.isEmpty());
    EXPECT_EQ(nullptr, mGetter->GetSceneHeader(500));
    Drain();
    for (UWORD n = 0; n < cCoreboxSceneHeaderGetter::NUMBER_OF_SCENES; ++n)
    {
        ASSERT_EQ(n + 1u, Requests().size());
        ASSERT_EQ(n, Requests().back());
        if (n == 250)
        {
            // Not fetched yet: still empty.
            EXPECT_EQ(QString("Name 249"), mGetter->GetSceneHeader(249)->mName);
            EXPECT_TRUE(mGetter->GetSceneHeader(251)->mName.isEmpty());
        }
        Answer(QString("Name %1").arg(n));
    }
    EXPECT_TRUE(mGetter->IsFillComplete());
    EXPECT_EQ(QString("Name 499"), mGetter->GetSceneHeader(499)->mName);
    EXPECT_EQ(500u, Requests().size());

    // Three notices in a row: one request at a time, each after the previous answer.
    Notice(5);
    Notice(6);
    Notice(700); // no such scene: not asked for
    Notice(7);
    Drain();
    for (UWORD n : {5, 6, 7})
    {
        EXPECT_EQ(n, Requests().back());
        Answer(QString("Changed %1").arg(n));
    }
    EXPECT_EQ(503u, Requests().size());
    EXPECT_EQ(QString("Changed 6"), mGetter->GetSceneHeader(6)->mName);
    EXPECT_EQ(QString("Changed 7"), mGetter->GetSceneHeader(7)->mName);

    // An answer nobody asked for changes nothing.
    Answer("Stray");
    EXPECT_EQ(QString("Name 499"), mGetter->GetSceneHeader(499)->mName);
    EXPECT_EQ(QString("Changed 7"), mGetter->GetSceneHeader(7)->mName);
    EXPECT_EQ(503u, Requests().size());
}

TEST_F(CoreboxSceneHeaderGetterTest, ARackThatDoesNotAnswerIsReportedOnce)
{
    cLogCapture log;
    mGetter = std::make_unique<cCoreboxSceneHeaderGetter>("Scene Header Getter", "");
    mGetter->SetReplyTimeoutTicks(3);
    Drain();
    for (int tick = 0; tick < 10; ++tick)
        mGetter->ActionTick();
    EXPECT_EQ(1, log.Count("Scene Header Getter: no answer from \"StageBox Scene Manager\" for scene 1"));
    // A late answer is still taken.
    Answer("Late");
    EXPECT_EQ(QString("Late"), mGetter->GetSceneHeader(0)->mName);
    EXPECT_EQ(2u, Requests().size());
}

TEST_F(CoreboxSceneHeaderGetterTest, ARackThatIsNotThereIsNeverAsked)
{
    mGetter = std::make_unique<cCoreboxSceneHeaderGetter>("Scene Header Getter", "Other Rack/");
    EXPECT_STREQ("Other Rack/StageBox Scene Manager", mGetter->GetSceneManagerPath());
    Drain();
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(mGetter->IsFillComplete());
}
