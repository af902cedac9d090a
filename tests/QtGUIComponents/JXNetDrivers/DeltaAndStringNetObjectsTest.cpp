#include "JXNet/Core/RegRoutr.h"
#include "QtGUIComponents/JXNetDrivers/InfiniteDeltaDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/StringNetObject.h"
#include "QtGUIComponents/Widgets/ControlContext.h"
#include "QtGUIComponents/Widgets/InfiniteRotaryWidget.h"
#include "QtGUIComponents/Widgets/RotaryImages.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"
#include "QtGUIComponents/JXNetDrivers/DriverTestSupport.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{
sRotaryImages PlainImages()
{
    QImage base(40, 40, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::gray);
    QImage pointer(20, 20, QImage::Format_ARGB32_Premultiplied);
    pointer.fill(Qt::transparent);
    return sRotaryImages(base, base, base, pointer, 0, 45, 10, 10, 2);
}

std::string Text(const cJXNetMessage& m)
{
    std::string s;
    for (UWORD i = 0; i < m.mLength; ++i)
        s.push_back(char(m.GetUBYTE(i)));
    return s;
}

std::vector<std::string> Texts(cRecordingObject& recorder)
{
    std::vector<std::string> texts;
    for (const cJXNetMessage& m : recorder.Received())
        if (m.mMethod == PARAMETER_BASE)
            texts.push_back(Text(m));
    return texts;
}

cJXNetMessage Bytes(cNetObject* to, const std::string& bytes, UWORD source)
{
    cJXNetMessage m = MakeMessage(to->GetHandle(), PARAMETER_BASE, UWORD(bytes.size()), source);
    for (size_t i = 0; i < bytes.size(); ++i)
        m.SetUBYTE(UBYTE(bytes[i]), UWORD(i));
    return m;
}

using DeltaDriverTest = cDriverFixture;
using StringNetObjectTest = cDriverFixture;

TEST_F(DeltaDriverTest, DeltasTurnTheRotaryAndStopHere)
{
    sRotaryImages images = PlainImages();
    sControlContext context;
    context.mWidgetFlags = 1;
    cControlData data(&context);
    cInfiniteRotaryWidget rotary(&images, 0, true, nullptr);
    auto* driver = new cInfiniteDeltaDriverQObject(&rotary, "Ch 1 Left Delay Delta", data);
    EXPECT_EQ(rotary.objectName(), "Ch 1 Left Delay Delta");
    EXPECT_TRUE(rotary.IsDragDisabled());
    cNetObject* object = driver->GetAudioObject();
    cRecordingObject other("Other", 1);
    Drain();
    Subscribe(object, PARAMETER_BASE, other);
    Drain();

    SendUWORD(object, PARAMETER_BASE, UWORD(SWORD(-5)));
    cJXNetMessage tooShort = MakeMessage(object->GetHandle(), PARAMETER_BASE, 1);
    cLogCapture log;
    Send(tooShort);
    Drain();
    EXPECT_EQ(rotary.GetAngle(), 350);
    for (const cJXNetMessage& m : other.Received())
        EXPECT_NE(m.mMethod, PARAMETER_BASE);
    EXPECT_TRUE(log.Contains("Message too short"));

    // Without a manager the connection slots do nothing.
    emit rotary.ConnectionRequested();
    emit rotary.ToggleConnection();
    emit rotary.DisconnectionRequested();
    EXPECT_TRUE(TakeLinks().empty());
    delete driver;
}

TEST_F(DeltaDriverTest, ConnectsThroughTheManager)
{
    sRotaryImages images = PlainImages();
    cInfiniteRotaryWidget rotary(&images, 1, true, nullptr);
    cTestControllerManager manager;
    {
        cInfiniteDeltaDriverQObject driver(&rotary, "Ch 1 Right Delay Delta", cControlData(nullptr));
        EXPECT_FALSE(rotary.IsDragDisabled());
        driver.SetManager(&manager);
        emit rotary.ToggleConnection();
        EXPECT_EQ(manager.GetConnectedWidget(), &rotary);
        const std::vector<sQueuedLink> links = TakeLinks();
        ASSERT_FALSE(links.empty());
        EXPECT_EQ(links.back(), (sQueuedLink{"Ch 1 Right Delay Delta", PARAMETER_BASE, "Pr TFT Encoder",
                                             PARAMETER_BASE + 4, 0, 0, 1}));
    }
    // The driver told the manager the rotary is gone.
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr);
}

TEST_F(StringNetObjectTest, SendsOwnChangesAndTakesOthersWithoutEcho)
{
    cStringNetObject text("Ch 1 Name");
    cRecordingObject a("A", 1), b("B", 1);
    Drain();
    Subscribe(&text, PARAMETER_BASE, a);
    Subscribe(&text, PARAMETER_BASE, b);
    Drain();
    QSignalSpy changed(&text, &cStringNetObject::StringChanged);

    text.SetValue(QString::fromLatin1("Kick \xe9"));
    text.SetValue(QString::fromLatin1("Kick \xe9"));
    Drain();
    EXPECT_EQ(Texts(a), std::vector<std::string>({std::string("Kick \xe9", 6) + '\0'}));
    EXPECT_EQ(changed.count(), 0);

    // From A: B hears nothing, A nothing back; the same text again is no change.
    Send(Bytes(&text, std::string("Snare\0junk", 10), a.GetHandle()));
    Send(Bytes(&text, std::string("Snare\0", 6), a.GetHandle()));
    Drain();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Snare");
    EXPECT_EQ(Texts(a).size(), 1u);
    EXPECT_EQ(Texts(b).size(), 1u);

    // No zero byte: read to the end of the payload; Latin-1 on the way in.
    Send(Bytes(&text, "Tom \xfc", 0));
    Drain();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toString(), QString::fromLatin1("Tom \xfc"));

    text.SetValue(QString());
    Drain();
    EXPECT_EQ(Texts(b).back(), std::string(1, '\0'));
}

TEST_F(StringNetObjectTest, NewSubscriberGetsTheCurrentText)
{
    cStringNetObject text("Scene Name");
    cRecordingObject late("Late", 1);
    Drain();
    text.SetValue("Intro");
    Drain();
    Subscribe(&text, PARAMETER_BASE, late, true);
    Drain();
    EXPECT_EQ(Texts(late), std::vector<std::string>({std::string("Intro", 5) + '\0'}));

    cLogCapture log;
    text.UpdateNewObject(0, late.GetHandle(), PARAMETER_BASE, PARAMETER_BASE + 1);
    EXPECT_TRUE(log.Contains("Method undefined at this level"));
}

TEST_F(StringNetObjectTest, TextsCrossFromTheDispatchThread)
{
    cStringNetObject text("Ch 2 Name");
    cRecordingObject peer("Peer", 1);
    Drain();
    Subscribe(&text, PARAMETER_BASE, peer);
    Drain();
    StartDispatch();
    QStringList seen;
    QObject receiver;
    QObject::connect(&text, &cStringNetObject::StringChanged, &receiver, [&](const QString& s) { seen << s; },
                     Qt::QueuedConnection);
    for (int i = 0; i < 50; ++i)
    {
        Send(Bytes(&text, "Net " + std::to_string(i), peer.GetHandle()));
        text.SetValue(QString("Gui %1").arg(i));
    }
    ASSERT_TRUE(WaitFor([&] {
        QCoreApplication::processEvents();
        return Texts(peer).size() == 50u && !seen.isEmpty() && seen.back() == "Net 49";
    }));
    const QString last = text.GetValue();
    EXPECT_TRUE(last == "Net 49" || last == "Gui 49") << last.toStdString();
}
} // namespace
