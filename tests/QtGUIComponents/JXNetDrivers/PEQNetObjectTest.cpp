#include "AES-Standards/Convert.h"
#include "QtGUIComponents/JXNetDrivers/DriverTestSupport.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/PEQQmlDriverWrapper.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <thread>

namespace
{
constexpr UWORD kBands = 3;
// The first parameter of each block of a three-band object.
constexpr UWORD kGain = 4097;
constexpr UWORD kFreq = 4097 + kBands;
constexpr UWORD kWidth = 4097 + 2 * kBands;
constexpr UWORD kType = 4097 + 3 * kBands;
constexpr UWORD kConstQ = 4097 + 4 * kBands;
constexpr UWORD kRange = 4097 + 5 * kBands;
constexpr UWORD kQRange = 4097 + 6 * kBands;
constexpr UWORD kBypass = 4097 + 7 * kBands;

class PEQNetObjectTest : public cDriverFixture
{
protected:
    void SetUp() override
    {
        cDriverFixture::SetUp();
        RegisterJXDriversQmlTypes(); // the band types travel in the change signals
        mPEQ = std::make_unique<cPEQNetObject>(nullptr, "Ch 1 PEQ Graph", kBands);
        Drain();
    }
    void TearDown() override
    {
        mPEQ.reset();
        cDriverFixture::TearDown();
    }

    void Receive(UWORD method, std::initializer_list<UBYTE> bytes)
    {
        cJXNetMessage m = MakeMessage(mPEQ->GetHandle(), method, UWORD(bytes.size()), 0x123, 3);
        UWORD i = 0;
        for (UBYTE b : bytes)
            m.SetUBYTE(b, i++);
        mPEQ->EntrypointMessage(m);
    }

    std::unique_ptr<cPEQNetObject> mPEQ;
};

std::vector<UBYTE> Payload(const cJXNetMessage& m)
{
    std::vector<UBYTE> bytes;
    for (UWORD i = 0; i < m.mLength; ++i)
        bytes.push_back(m.GetUBYTE(i));
    return bytes;
}

TEST_F(PEQNetObjectTest, SendsEveryParameterOfItsBandsToTheSubscribers)
{
    EXPECT_EQ(mPEQ->GetNumberOfParameters(), 8 * kBands + 1);
    cRecordingObject engine("Engine", 1);
    Drain();
    for (UWORD method = 4096; method < 4097 + 8 * kBands; ++method)
        Subscribe(mPEQ.get(), method, engine);
    Drain();

    mPEQ->SetFullyBypassed(true);
    mPEQ->SetBandGain(2, -0x0300);
    mPEQ->SetBandGain(0, -32767);
    mPEQ->SetBandFreq(1, 0x6789);
    mPEQ->SetBandWidth(2, 0x1880);
    mPEQ->SetBandType(0, 4);
    mPEQ->SetBandFreqRange(1, 0x1000, 0xDD2E);
    mPEQ->SetBandBypassed(2, true);
    // A band the object does not have: reported, nothing sent.
    cLogCapture log;
    mPEQ->SetBandGain(3, 0x100);
    EXPECT_TRUE(log.Contains("Band index out of range"));
    Drain();

    struct sSent
    {
        UWORD mMethod;
        std::vector<UBYTE> mBytes;
    };
    // Words travel high byte first.
    const std::vector<sSent> expected = {
        {4096, {1}},
        {kGain + 2, {0x7D, 0x00}},
        {kGain + 0, {0x00, 0x00}},
        {kFreq + 1, {0x67, 0x89}},
        {kWidth + 2, {0x18, 0x80}},
        {kType + 0, {4}},
        {kRange + 1, {0x10, 0x00, 0xDD, 0x2E}},
        {kBypass + 2, {1}},
    };
    const std::vector<cJXNetMessage> received = engine.Received();
    std::vector<cJXNetMessage> values;
    for (const cJXNetMessage& m : received)
        if (m.mMethod >= 4096)
            values.push_back(m);
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(values[i].mMethod, expected[i].mMethod) << i;
        EXPECT_EQ(Payload(values[i]), expected[i].mBytes) << i;
    }
    EXPECT_EQ(mPEQ->GetGain(0), -32767);
    EXPECT_EQ(mPEQ->GetFreqMax(1), 0xDD2E);
}

TEST_F(PEQNetObjectTest, DecodesEveryReceivedParameterAndAnnouncesIt)
{
    cRecordingObject other("Other", 1);
    Drain();
    Subscribe(mPEQ.get(), kGain + 1, other);
    Drain();
    QSignalSpy gain(mPEQ.get(), &cPEQDriverInterface::GainChanged);
    QSignalSpy freq(mPEQ.get(), &cPEQDriverInterface::FreqChanged);
    QSignalSpy width(mPEQ.get(), &cPEQDriverInterface::WidthChanged);
    QSignalSpy type(mPEQ.get(), &cPEQDriverInterface::TypeChanged);
    QSignalSpy range(mPEQ.get(), &cPEQDriverInterface::FreqRangeChanged);
    QSignalSpy bypass(mPEQ.get(), &cPEQDriverInterface::BypassChanged);
    QSignalSpy fully(mPEQ.get(), &cPEQDriverInterface::FullyBypassedChanged);

    Receive(4096, {2});
    Receive(kGain + 1, {0x80, 0x00});
    Receive(kGain + 1, {0x80, 0x00}); // the same value is announced again
    Receive(kGain + 2, {0x00, 0x00});
    Receive(kFreq + 2, {0x29, 0xCB});
    Receive(kWidth + 0, {0x19, 0x00});
    Receive(kType + 1, {3});
    Receive(kRange + 0, {0x29, 0xCB, 0xDD, 0x2E});
    Drain();

    EXPECT_TRUE(mPEQ->IsFullyBypassed());
    ASSERT_EQ(fully.count(), 1);
    ASSERT_EQ(gain.count(), 3);
    EXPECT_EQ(gain[0][0].toUInt(), 1u);
    EXPECT_EQ(gain[0][1].value<GAIN>(), 0);
    EXPECT_EQ(gain[2][1].value<GAIN>(), -32767);
    EXPECT_EQ(mPEQ->GetGain(2), -32767);
    EXPECT_EQ(mPEQ->GetFreq(2), 0x29CB);
    EXPECT_EQ(freq[0][1].value<UWORD>(), 0x29CB);
    EXPECT_EQ(mPEQ->GetWidth(0), 0x1900);
    EXPECT_EQ(width.count(), 1);
    EXPECT_EQ(mPEQ->GetType(1), 3);
    EXPECT_EQ(type.count(), 1);
    EXPECT_EQ(mPEQ->GetFreqMin(0), 0x29CB);
    EXPECT_EQ(mPEQ->GetFreqMax(0), 0xDD2E);
    ASSERT_EQ(range.count(), 1);
    EXPECT_EQ(range[0][2].value<UWORD>(), 0xDD2E);
    EXPECT_EQ(bypass.count(), 0);
    // Received values are not passed on to the object's own subscribers.
    for (const cJXNetMessage& m : other.Received())
        EXPECT_LT(m.mMethod, 4096);

    // A bypass byte of 2 is taken as bypassed, with the conversion warning.
    cLogCapture log;
    Receive(kBypass + 1, {2});
    EXPECT_TRUE(mPEQ->IsBypassed(1));
    ASSERT_EQ(bypass.count(), 1);
    EXPECT_TRUE(bypass[0][1].toBool());
    EXPECT_TRUE(log.Contains("Bad conversion to boolean"));
}

TEST_F(PEQNetObjectTest, UnhandledAndShortMessagesLeaveTheBandsAlone)
{
    mPEQ->SetBandWidth(1, 0x1234);
    mPEQ->SetBandFreqRange(1, 10, 20);
    Drain();
    QSignalSpy any(mPEQ.get(), &cPEQDriverInterface::WidthChanged);
    QSignalSpy range(mPEQ.get(), &cPEQDriverInterface::FreqRangeChanged);
    cLogCapture log;
    Receive(kConstQ + 1, {0x12, 0x34});
    Receive(kQRange + 1, {0, 1, 0, 2});
    Receive(kWidth + 1, {0x55});           // one byte of a word
    Receive(kRange + 1, {0x00, 0x01, 0x00}); // three bytes of four
    EXPECT_TRUE(log.Contains("EQ Graph Driver ConstQ. Handling NYI"));
    EXPECT_TRUE(log.Contains("EQ Graph Driver QRanges. Handling NYI"));
    EXPECT_EQ(mPEQ->GetWidth(1), 0x1234);
    EXPECT_EQ(mPEQ->GetFreqMin(1), 10);
    EXPECT_EQ(mPEQ->GetFreqMax(1), 20);
    EXPECT_EQ(any.count(), 0);
    EXPECT_EQ(range.count(), 0);

    log.Clear();
    EXPECT_EQ(mPEQ->GetGain(3), 0);
    EXPECT_EQ(mPEQ->GetFreq(7), 0);
    EXPECT_FALSE(mPEQ->IsBypassed(3));
    EXPECT_EQ(log.Count("Band index out of range"), 3);
}

TEST_F(PEQNetObjectTest, LinksBandsOrTakesTheirDefaults)
{
    QSignalSpy gain(mPEQ.get(), &cPEQDriverInterface::GainChanged);
    QSignalSpy freq(mPEQ.get(), &cPEQDriverInterface::FreqChanged);
    QSignalSpy range(mPEQ.get(), &cPEQDriverInterface::FreqRangeChanged);
    QSignalSpy type(mPEQ.get(), &cPEQDriverInterface::TypeChanged);
    QSignalSpy bypass(mPEQ.get(), &cPEQDriverInterface::BypassChanged);
    QSignalSpy width(mPEQ.get(), &cPEQDriverInterface::WidthChanged);
    mPEQ->LinkBand(1, "Ch 1 HPF", 0, 0, 0, 0, 0, 0, false, 1, 10699, 56622, 10699, 0, 0, 4);
    EXPECT_TRUE(TakeLinks().empty());
    EXPECT_TRUE(mPEQ->IsBypassed(1));
    EXPECT_EQ(mPEQ->GetFreqMin(1), 10699);
    EXPECT_EQ(mPEQ->GetFreqMax(1), 56622);
    EXPECT_EQ(mPEQ->GetFreq(1), 10699);
    EXPECT_EQ(mPEQ->GetType(1), 4);
    // Width and gain kept their stored 0: no announcement.
    EXPECT_EQ(width.count(), 0);
    EXPECT_EQ(gain.count(), 0);
    EXPECT_EQ(bypass.count(), 1);
    EXPECT_EQ(range.count(), 1);
    EXPECT_EQ(freq.count(), 1);
    EXPECT_EQ(type.count(), 1);

    mPEQ->LinkBand(2, "Ch 1 PEQ", 11, 12, 13, 14, 15, 16, true, 0, 0, 0, 0, 0, 0, 0);
    mPEQ->LinkFullyBypassed("Ch 1 PEQ", 10, false);
    const std::string self = "Ch 1 PEQ Graph";
    const std::vector<sQueuedLink> expected = {
        {"Ch 1 PEQ", 11, self, UWORD(kBypass + 2), 255, 255, 1},
        {"Ch 1 PEQ", 12, self, UWORD(kRange + 2), 255, 255, 0},
        {"Ch 1 PEQ", 13, self, UWORD(kFreq + 2), 255, 255, 1},
        {"Ch 1 PEQ", 14, self, UWORD(kWidth + 2), 255, 255, 1},
        {"Ch 1 PEQ", 15, self, UWORD(kGain + 2), 255, 255, 1},
        {"Ch 1 PEQ", 16, self, UWORD(kType + 2), 255, 255, 0},
        {"Ch 1 PEQ", 10, self, 4096, 255, 0, 1},
    };
    EXPECT_EQ(TakeLinks(), expected);
}

TEST_F(PEQNetObjectTest, ASyncedSubscriberGetsTheCurrentValue)
{
    mPEQ->SetBandGain(1, -0x0600);
    Drain();
    cRecordingObject engine("Engine", 1);
    Drain();
    Subscribe(mPEQ.get(), kGain + 1, engine, true);
    Drain();
    std::vector<UWORD> values = Values(engine, kGain + 1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], SWORDToUWORD(-0x0600));
}

TEST_F(PEQNetObjectTest, EngineValuesAndOwnChangesCrossBetweenThreads)
{
    StartDispatch();
    cRecordingObject engine("Engine", 1);
    engine.mEchoSets = false;
    SubscribeLocally(mPEQ.get(), kGain + 0, &engine);
    ASSERT_TRUE(WaitFor([&] { return mPEQ->GetNumberOfInformListItems(kGain + 0) == 1; }));

    // The graph's side: announcements reach it queued, on its own thread.
    QObject graph;
    std::vector<GAIN> announced;
    bool offThread = false;
    QObject::connect(
        mPEQ.get(), &cPEQDriverInterface::GainChanged, &graph,
        [&](uint band, GAIN gain) {
            offThread |= QThread::currentThread() != graph.thread();
            if (band == 1)
                announced.push_back(gain);
        },
        Qt::QueuedConnection);

    constexpr int kCount = 400;
    std::thread network([&] {
        for (int i = 1; i <= kCount; ++i)
        {
            cJXNetMessage m = MakeMessage(mPEQ->GetHandle(), kGain + 1, 2, engine.GetHandle());
            m.SetUWORD(SWORDToUWORD(SWORD(i)), 0);
            Send(m);
        }
    });
    for (int i = 1; i <= kCount; ++i)
    {
        mPEQ->SetBandGain(0, GAIN(-i));
        const GAIN seen = mPEQ->GetGain(1);
        EXPECT_TRUE(seen >= 0 && seen <= kCount) << seen;
    }
    network.join();

    ASSERT_TRUE(WaitFor([&] { return announced.size() == size_t(kCount); }));
    EXPECT_FALSE(offThread);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(announced[size_t(i)], i + 1);
    EXPECT_EQ(mPEQ->GetGain(1), kCount);
    ASSERT_TRUE(WaitFor([&] { return Values(engine, kGain + 0).size() == size_t(kCount); }));
    EXPECT_EQ(Values(engine, kGain + 0).back(), SWORDToUWORD(SWORD(-kCount)));
    EXPECT_EQ(mPEQ->GetGain(0), -kCount);
}

using PEQQmlDriverWrapperTest = cDriverFixture;

TEST_F(PEQQmlDriverWrapperTest, MakesOneNetObjectInEitherOrder)
{
    for (bool nameFirst : {true, false})
    {
        cPEQQmlDriverWrapper wrapper;
        QSignalSpy driverChanged(&wrapper, &cPEQQmlDriverWrapper::driverChanged);
        QSignalSpy countChanged(&wrapper, &cPEQQmlDriverWrapper::numberOfBandsChanged);
        if (nameFirst)
            wrapper.setNetObjectName(QStringLiteral("Ch 2 PEQ Graph"));
        else
            wrapper.setNumberOfBands(4);
        EXPECT_EQ(wrapper.driver(), nullptr) << nameFirst;
        if (nameFirst)
            wrapper.setNumberOfBands(4);
        else
            wrapper.setNetObjectName(QStringLiteral("Ch 2 PEQ Graph"));
        ASSERT_NE(wrapper.driver(), nullptr) << nameFirst;
        EXPECT_EQ(driverChanged.count(), 1);
        EXPECT_EQ(countChanged.count(), 0);
        EXPECT_EQ(wrapper.driver()->GetNumberOfBands(), 4);
        EXPECT_EQ(wrapper.driver()->GetNumberOfParameters(), 33);
        EXPECT_STREQ(wrapper.driver()->GetObjectName(), "Ch 2 PEQ Graph");

        cPEQNetObject* made = wrapper.driver();
        cLogCapture log;
        wrapper.setNumberOfBands(5);
        wrapper.setNetObjectName(QStringLiteral("Other"));
        EXPECT_TRUE(log.Contains("Cannot change number of bands once net object has been created"));
        EXPECT_TRUE(log.Contains("Cannot change net object name once set"));
        EXPECT_EQ(wrapper.driver(), made);
        EXPECT_EQ(wrapper.numberOfBands(), 4);
        EXPECT_EQ(wrapper.netObjectName(), QStringLiteral("Ch 2 PEQ Graph"));
    }
}

TEST_F(PEQQmlDriverWrapperTest, QmlCreatesOnlyTheWrapper)
{
    RegisterJXDriversQmlTypes();
    QQmlEngine engine;
    QQmlComponent wrapperComponent(&engine);
    wrapperComponent.setData("import JXDrivers 1.0\n"
                             "PEQQmlDriverWrapper { netObjectName: \"Ch 3 PEQ Graph\"; numberOfBands: 8 }",
                             QUrl());
    std::unique_ptr<QObject> made(wrapperComponent.create());
    ASSERT_NE(made, nullptr) << wrapperComponent.errorString().toStdString();
    auto* wrapper = qobject_cast<cPEQQmlDriverWrapper*>(made.get());
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(wrapper->driver(), nullptr);
    EXPECT_EQ(wrapper->driver()->GetNumberOfParameters(), 65);
    EXPECT_EQ(made->property("driver").value<cPEQNetObject*>(), wrapper->driver());

    for (const auto& [type, reason] :
         {std::pair<const char*, const char*>{"PEQDriverInterface", "Cannot instantiate this abstract interface"},
          {"PEQNetObject", "Cannot instantiate this driver - use the wrapper"}})
    {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import JXDrivers 1.0\n") + type + " {}", QUrl());
        EXPECT_TRUE(component.isError()) << type;
        EXPECT_TRUE(component.errorString().contains(QLatin1String(reason))) << component.errorString().toStdString();
    }
}
} // namespace
