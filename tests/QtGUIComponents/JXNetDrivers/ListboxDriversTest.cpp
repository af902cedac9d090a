#include "QtGUIComponents/JXNetDrivers/ComboBoxSwitchDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/ListboxCCDeltaDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/JXNetDrivers/ListboxSwitchDriverQObject.h"
#include "QtGUIComponents/Widgets/ComboBoxWidget.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "support/CountingGraphicsFactory.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"
#include "QtGUIComponents/JXNetDrivers/DriverTestSupport.h"

#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class ListboxDriversTest : public cDriverFixture
{
protected:
    void SetUp() override
    {
        cDriverFixture::SetUp();
        SetScreenScalingFactor(1.0);
        cFontManager::Destroy();
        cFontManager::Init(1.0f);
        cGraphicsFactory::Destroy();
        gProjectGraphicsFactory = &mFactory;
    }
    void TearDown() override
    {
        mLists.clear();
        cGraphicsFactory::Destroy();
        gProjectGraphicsFactory = nullptr;
        cFontManager::Destroy();
        cDriverFixture::TearDown();
    }
    cListboxWidget* MakeList(int count)
    {
        mLists.push_back(std::make_unique<cListboxWidget>(1, nullptr));
        for (int i = 0; i < count; ++i)
            mLists.back()->AddTextItem(QStringLiteral("Entry %1").arg(i));
        return mLists.back().get();
    }
    static void SendState(cNetObject* object, UBYTE state)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), PARAMETER_BASE, 1);
        message.SetUBYTE(state, 0);
        Send(message);
    }

    cCountingGraphicsFactory mFactory;
    std::vector<std::unique_ptr<cListboxWidget>> mLists;
};

TEST_F(ListboxDriversTest, SwitchDriverFollowsStatesAndDetents)
{
    struct sCase
    {
        int mEntries;
        int mStartIndex;
        std::vector<int> mDeltas;
        int mIndex;
        int mFine;
    };
    const sCase cases[] = {
        {5, 0, std::vector<int>(21, 1), 0, 252},
        {5, 0, std::vector<int>(22, 1), 1, 264},
        {100, 0, {1, 1, 1}, 3, 768},
        {100, 2, {-1, -1, -1, -1}, 0, 0},
        {300, 0, {1000}, 255, 255 * 256},
        {1, 0, {5}, 0, 0},
        // A large delta times the multiplier stays in the list.
        {5, 0, {32767}, 4, 1024},
        {5, 4, {-32768}, 0, 0},
    };
    for (const sCase& c : cases)
    {
        cListboxWidget* list = MakeList(c.mEntries);
        cListboxSwitchDriverQObject driver(list, "Ch 1 Mode", nullptr);
        list->SelectIndex(c.mStartIndex, true);
        for (int d : c.mDeltas)
            driver.ApplyDelta(SWORD(d));
        EXPECT_EQ(driver.GetState(), c.mIndex) << c.mEntries << " entries";
        EXPECT_EQ(list->GetSelectedIndex(), c.mIndex) << c.mEntries << " entries";
        EXPECT_EQ(driver.GetFinePosition(), c.mFine) << c.mEntries << " entries";
    }
}

TEST_F(ListboxDriversTest, EntriesAddedWithoutUpdateAreReachable)
{
    cListboxWidget* list = MakeList(0);
    cListboxSwitchDriverQObject driver(list, "Ch 1 Mode", nullptr);
    driver.SetState(3);
    EXPECT_EQ(driver.GetState(), 0);
    for (int i = 0; i < 4; ++i)
        list->AddTextItemWithoutUpdate(QStringLiteral("Entry %1").arg(i));
    list->UpdateList();
    driver.SetState(3);
    EXPECT_EQ(list->GetSelectedIndex(), 3);
}

TEST_F(ListboxDriversTest, SwitchDriverOnTheNetwork)
{
    cListboxWidget* list = MakeList(5);
    cListboxSwitchDriverQObject driver(list, "Ch 1 Mode", nullptr);
    EXPECT_EQ(list->objectName(), "Ch 1 Mode");
    cRecordingObject recorder("Recorder", 1);
    Drain();
    Subscribe(driver.GetAudioObject(), PARAMETER_BASE, recorder);
    SendTick();
    Drain();

    SendState(driver.GetAudioObject(), 200);
    Drain();
    EXPECT_EQ(list->GetSelectedIndex(), 4);
    EXPECT_EQ(driver.GetFinePosition(), 1024);

    // The user picks an entry: the fine position starts from it, and the tick reports it.
    list->SelectIndex(1, true);
    EXPECT_EQ(driver.GetFinePosition(), 256);
    SendTick();
    SendUWORD(driver.GetAudioObject(), PARAMETER_BASE + 1, UWORD(SWORD(-1)));
    Drain();
    EXPECT_EQ(driver.GetFinePosition(), 244);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    std::vector<int> states;
    for (const cJXNetMessage& m : recorder.Received())
        if (m.mMethod == PARAMETER_BASE && m.mLength >= 1)
            states.push_back(m.GetUBYTE(0));
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), 1);
}

TEST_F(ListboxDriversTest, DeltaDriverMovesOneEntryShareAStep)
{
    cListboxWidget* list = MakeList(3);
    cListboxCCDeltaDriverQObject driver(list, "Ch 1 Source", nullptr);
    EXPECT_EQ(driver.GetValue(), 0);
    // Three entries: ten detents per step, 21845 units a step.
    for (int i = 0; i < 9; ++i)
        driver.ApplyDelta(1);
    EXPECT_EQ(driver.GetValue(), 0);
    driver.ApplyDelta(1);
    EXPECT_EQ(driver.GetValue(), 21845);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    driver.ApplyDelta(30);
    EXPECT_EQ(driver.GetValue(), 0xFFFF);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    driver.ApplyDelta(-32768);
    EXPECT_EQ(driver.GetValue(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);

    // A long list takes the accelerated path: one detent, one entry.
    cListboxWidget* longList = MakeList(200);
    cListboxCCDeltaDriverQObject longDriver(longList, "Ch 2 Source", nullptr);
    longDriver.ApplyDelta(1);
    EXPECT_EQ(longDriver.GetValue(), 0xFFFF / 200);

    cListboxWidget* empty = MakeList(0);
    cListboxCCDeltaDriverQObject none(empty, "Ch 3 Source", nullptr);
    none.ApplyDelta(5);
    EXPECT_EQ(none.GetValue(), 0);
}

TEST_F(ListboxDriversTest, ConnectionSlotsGoThroughTheManager)
{
    cListboxWidget* list = MakeList(4);
    cTestControllerManager manager;
    {
        cListboxSwitchDriverQObject driver(list, "Ch 1 Mode", &manager);
        emit list->ToggleConnection();
        EXPECT_EQ(manager.GetConnectedWidget(), list);
        const std::vector<sQueuedLink> links = TakeLinks();
        ASSERT_FALSE(links.empty());
        EXPECT_EQ(links.back(), (sQueuedLink{"Ch 1 Mode", PARAMETER_BASE + 1, "Pr TFT Encoder", PARAMETER_BASE + 4,
                                             0, 0, 1}));
        emit list->DisconnectionRequested();
        EXPECT_EQ(manager.GetConnectedWidget(), nullptr);
    }
    {
        cListboxCCDeltaDriverQObject driver(list, "Ch 1 Source", &manager);
        emit list->ConnectionRequested();
        const std::vector<sQueuedLink> links = TakeLinks();
        ASSERT_FALSE(links.empty());
        EXPECT_EQ(links.back(), (sQueuedLink{"Ch 1 Source", PARAMETER_BASE + 4, "Pr TFT Encoder",
                                             PARAMETER_BASE + 4, 0, 0, 1}));
    }
    // The driver's destructor told the manager.
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr);
}

TEST_F(ListboxDriversTest, ComboBoxChangesOnlyOnTheGuiThread)
{
    cTestControllerManager manager;
    cComboBoxWidget combo(nullptr);
    combo.addItems({"A", "B", "C", "D", "E"});
    auto* driver = new cComboBoxSwitchDriverQObject(&combo, "Ch 1 Combo", &manager);
    EXPECT_EQ(combo.objectName(), "Ch 1 Combo");
    std::vector<Qt::HANDLE> threads;
    QObject::connect(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged), &combo,
                     [&](int) { threads.push_back(QThread::currentThreadId()); }, Qt::DirectConnection);
    Drain();
    StartDispatch();

    SendState(driver->GetAudioObject(), 200);
    ASSERT_TRUE(WaitFor([&] { return combo.currentIndex() == 4; }));
    for (int i = 0; i < 22; ++i)
        SendUWORD(driver->GetAudioObject(), PARAMETER_BASE + 1, UWORD(SWORD(-1)));
    ASSERT_TRUE(WaitFor([&] { return combo.currentIndex() == 2 && driver->GetFinePosition() == 1024 - 264; }));
    ASSERT_FALSE(threads.empty());
    for (Qt::HANDLE t : threads)
        EXPECT_EQ(t, QThread::currentThreadId());

    // The user picks on the screen: the next detent counts from there.
    combo.setCurrentIndex(0);
    EXPECT_EQ(driver->GetState(), 0);
    EXPECT_EQ(driver->GetFinePosition(), 0);

    // Opening the list offers the box to the encoder.
    emit combo.UserControl(true);
    EXPECT_EQ(manager.GetConnectedWidget(), &combo);
    mDispatch->Stop();
    mDispatch.reset();
    LockRegistry();
    delete driver;
    UnlockRegistry();
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr);
}

TEST_F(ListboxDriversTest, ListFollowsDetentsFromTheDispatchThread)
{
    cListboxWidget* list = MakeList(5);
    cListboxSwitchDriverQObject driver(list, "Ch 1 Mode", nullptr);
    Drain();
    StartDispatch();
    SendState(driver.GetAudioObject(), 4);
    for (int i = 0; i < 22; ++i)
        SendUWORD(driver.GetAudioObject(), PARAMETER_BASE + 1, UWORD(SWORD(-1)));
    // The list's own selection signals, arriving late, must not reset the fine position.
    ASSERT_TRUE(WaitFor([&] { return list->GetSelectedIndex() == 2 && driver.GetFinePosition() == 1024 - 264; }));
    mDispatch->Stop();
    mDispatch.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(driver.GetFinePosition(), 760);
}

TEST_F(ListboxDriversTest, WrapperOwnsTheDriverOfItsType)
{
    cLogCapture log;
    cListboxWidget* list = MakeList(5);
    {
        cListboxControlDriverWrapper wrapper(list, "Ch 1 Mode", nullptr, 0);
        ASSERT_NE(wrapper.GetSwitchDriver(), nullptr);
        EXPECT_EQ(wrapper.GetSwitchDriver()->parent(), nullptr);
        wrapper.Link("Rack/Ch 1/Mode", PARAMETER_BASE, 0);
        EXPECT_EQ(TakeLinks(), std::vector<sQueuedLink>({{"Rack/Ch 1/Mode", PARAMETER_BASE, "Ch 1 Mode",
                                                          PARAMETER_BASE, 1, 0, 1}}));
        wrapper.PostValue(0x0102);
        EXPECT_EQ(list->GetSelectedIndex(), 2);
    }
    {
        cListboxControlDriverWrapper wrapper(list, "Ch 1 Source", nullptr, 1);
        ASSERT_NE(wrapper.GetDeltaDriver(), nullptr);
        wrapper.Link("Rack/Ch 1/Source", PARAMETER_BASE, 1);
        const std::vector<sQueuedLink> links = TakeLinks();
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].mDestination, "Ch 1 Source");
        EXPECT_EQ(links[0].mRemove, 1);
        cRecordingObject recorder("Recorder", 1);
        Drain();
        Subscribe(wrapper.GetDeltaDriver()->GetAudioObject(), PARAMETER_BASE, recorder);
        wrapper.PostValue(40000);
        Drain();
        EXPECT_EQ(Values(recorder, PARAMETER_BASE), std::vector<UWORD>({40000}));
    }
    {
        cListboxControlDriverWrapper wrapper(list, "Ch 1 Other", nullptr, 7);
        EXPECT_EQ(wrapper.GetSwitchDriver(), nullptr);
        EXPECT_EQ(wrapper.GetDeltaDriver(), nullptr);
        wrapper.PostValue(1);
        wrapper.Link("Rack/Ch 1/Other", PARAMETER_BASE, 0);
        EXPECT_TRUE(TakeLinks().empty());
        EXPECT_TRUE(log.Contains("Unknown list-box driver type 7"));
    }
    // The list goes first: the wrapper (its child) has dropped the driver by then.
    auto* wrapper = new cListboxControlDriverWrapper(list, "Ch 1 Mode", nullptr, 0);
    QPointer<cListboxControlDriverWrapper> watch(wrapper);
    Drain();
    mLists.back().reset();
    EXPECT_TRUE(watch.isNull());
    Drain();
}
} // namespace
