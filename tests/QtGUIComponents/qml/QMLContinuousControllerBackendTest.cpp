#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/QMLBackendTestSupport.h"
#include "QtGUIComponents/qml/QMLContinuousControllerBackend.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
typedef cQMLContinuousControllerBackend cBackend;

class QMLContinuousControllerBackendTest : public cQMLBackendFixture
{
protected:
    std::unique_ptr<cBackend> Make(const char* name = "Pr Send 01", UWORD min = 0, UWORD max = 0xFFFF)
    {
        return std::make_unique<cBackend>(name, mControlData, min, max, false);
    }
};
} // namespace

TEST_F(QMLContinuousControllerBackendTest, RequestsAreSilentWhereTheScreenHasNoExternalControl)
{
    auto backend = Make();
    QSignalSpy toggle(backend.get(), &cQMLUserControl::ToggleConnection);
    QSignalSpy connect(backend.get(), &cQMLUserControl::ConnectionRequested);
    QSignalSpy disconnect(backend.get(), &cQMLUserControl::DisconnectionRequested);

    mContext.mExternalControlFlags = 2; // bit 0 clear
    backend->PublicToggleConnection();
    backend->PublicRequestConnection();
    backend->PublicRequestDisconnection();
    EXPECT_EQ(0, toggle.count() + connect.count() + disconnect.count());

    mContext.mExternalControlFlags = 1;
    backend->PublicToggleConnection();
    backend->PublicRequestConnection();
    backend->PublicRequestDisconnection();
    EXPECT_EQ(1, toggle.count());
    EXPECT_EQ(1, connect.count());
    EXPECT_EQ(1, disconnect.count());
}

TEST_F(QMLContinuousControllerBackendTest, ConnectionAndLookChangeOnlyOnChange)
{
    auto backend = Make();
    QSignalSpy changed(backend.get(), &cQMLUserControl::ConnectionChanged);
    QSignalSpy look(backend.get(), &cQMLUserControl::displayAsConnectedChanged);

    backend->ConnectedToExternalControl();
    backend->ConnectedToExternalControl();
    ASSERT_EQ(1, changed.count());
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(1, look.count());
    EXPECT_TRUE(backend->displayAsConnected());

    backend->DisconnectedFromExternalControl();
    backend->DisconnectedFromExternalControl();
    ASSERT_EQ(2, changed.count());
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    EXPECT_EQ(2, look.count());
    EXPECT_FALSE(backend->displayAsConnected());

    // Already shown as connected: the connection is announced, the look is not.
    backend->DisplayAsConnectedToExternalControl();
    backend->DisplayAsConnectedToExternalControl();
    EXPECT_EQ(3, look.count());
    backend->ConnectedToExternalControl();
    EXPECT_EQ(3, changed.count());
    EXPECT_EQ(3, look.count());
}

TEST_F(QMLContinuousControllerBackendTest, LookRequestsOnlyWhereTheConnectionCannotDriveIt)
{
    auto backend = Make();
    backend->requstDisplayAsConnectedToExternalControl();
    EXPECT_FALSE(backend->displayAsConnected());

    mContext.mExternalControlFlags = 0;
    backend->requstDisplayAsConnectedToExternalControl();
    EXPECT_TRUE(backend->displayAsConnected());
    backend->requstDisplayAsDisconnectedFromExternalControl();
    EXPECT_FALSE(backend->displayAsConnected());
}

TEST_F(QMLContinuousControllerBackendTest, ToggleConnectsValueAndRangeToTheEncoder)
{
    auto backend = Make("Pr Fader 07");
    QSignalSpy changed(backend.get(), &cQMLUserControl::ConnectionChanged);
    backend->requestToggleExternalControl();
    ASSERT_EQ(1u, mManager.mRequests.size());
    EXPECT_EQ(backend.get(), mManager.mRequests[0].mObject);
    EXPECT_EQ("Pr Fader 07", mManager.mRequests[0].mName);
    EXPECT_EQ(4096, mManager.mRequests[0].mValueParameter);
    EXPECT_EQ(4098, mManager.mRequests[0].mRangeParameter);
    EXPECT_EQ(0, mManager.mRequests[0].mControlType);
    ASSERT_EQ(1, changed.count());
    EXPECT_TRUE(backend->IsConnectedToExternalControl());
    EXPECT_EQ(backend.get(), mManager.GetConnectedWidget());

    backend->requestToggleExternalControl();
    EXPECT_EQ(1u, mManager.mRequests.size());
    EXPECT_EQ(2, changed.count());
    EXPECT_FALSE(backend->IsConnectedToExternalControl());
    EXPECT_EQ(nullptr, mManager.GetConnectedWidget());

    // A screen without an encoder: nothing to ask.
    mContext.mExternalControllerManager = nullptr;
    backend->requestToggleExternalControl();
    EXPECT_EQ(1u, mManager.mRequests.size());
    EXPECT_EQ(2, changed.count());
}

TEST_F(QMLContinuousControllerBackendTest, ZeroValueIsUnityInTheRange)
{
    auto send = Make("Pr Send 02", 0x5800, 0x8A00);
    EXPECT_NEAR(0.8, send->zeroValue(), 1e-6);
    EXPECT_EQ(0x8A00 - 0x5800, send->range());

    QSignalSpy zero(send.get(), &cBackend::zeroValueChanged);
    QSignalSpy range(send.get(), &cBackend::rangeChanged);
    send->setRange(0x0000, 0x8000, false);
    EXPECT_EQ(1, range.count());
    ASSERT_EQ(1, zero.count());
    EXPECT_NEAR(1.0, zero.at(0).at(0).toDouble(), 1e-6);
    EXPECT_NEAR(1.0, send->zeroValue(), 1e-6);
}

TEST_F(QMLContinuousControllerBackendTest, ValuesComeBackThroughTheDriver)
{
    auto backend = Make("Pr Send 03", 0, 1000);
    QSignalSpy value(backend.get(), &cBackend::ValueChanged);
    QSignalSpy property(backend.get(), &cBackend::ValuePropertyChanged);

    backend->setValue(0.25);
    ASSERT_EQ(1, value.count());
    EXPECT_FLOAT_EQ(0.25f, value.at(0).at(0).toFloat());
    EXPECT_EQ(250, backend->networkValue());
    backend->SetValue(0.5);
    EXPECT_EQ(500, backend->networkValue());
    backend->SetNetworkValue(1000);
    EXPECT_DOUBLE_EQ(1.0, backend->value());
    EXPECT_EQ(3, property.count());

    // From the network: set on another thread, announced on the GUI thread.
    QThread* gui = QThread::currentThread();
    QThread* seenOn = nullptr;
    QObject::connect(backend.get(), &cBackend::ValueChanged, backend.get(),
                     [&](float) { seenOn = QThread::currentThread(); }, Qt::DirectConnection);
    cQtSignalSlotContinuousControllerDriver* driver = backend->GetDriver();
    std::thread([driver]() { static_cast<cContinuousControllerDriver*>(driver)->SetValue(UWORD(100)); }).join();
    ASSERT_TRUE(WaitFor([&]() { return value.count() == 4; }));
    EXPECT_EQ(gui, seenOn);
    EXPECT_FLOAT_EQ(0.1f, value.at(3).at(0).toFloat());
}

TEST_F(QMLContinuousControllerBackendTest, ReleasedDriverReadsZeroAndForwardsNothing)
{
    auto backend = Make("Pr Send 04", 0x5800, 0x8A00);
    backend->SetNetworkValue(0x8000);
    backend->requestToggleExternalControl();
    ASSERT_EQ(backend.get(), mManager.GetConnectedWidget());
    TakeLinks();

    backend->ReleaseDriver();
    EXPECT_EQ(nullptr, backend->GetDriver());
    // The encoder let go while the driver's name was still there.
    EXPECT_EQ(nullptr, mManager.GetConnectedWidget());
    EXPECT_FALSE(backend->IsConnectedToExternalControl());
    EXPECT_EQ(2u, TakeLinks().size());

    EXPECT_EQ(0.0, backend->value());
    EXPECT_EQ(0.0, backend->zeroValue());
    EXPECT_EQ(0, backend->networkValue());
    EXPECT_EQ(0, backend->range());
    QSignalSpy value(backend.get(), &cBackend::ValueChanged);
    backend->setValue(0.5);
    backend->SetNetworkValue(3);
    backend->setRange(0, 10, false);
    backend->Link("Pr Channel", 4096, false, true);
    backend->requestToggleExternalControl();
    EXPECT_EQ(0, value.count());
    EXPECT_TRUE(TakeLinks().empty());
    EXPECT_EQ(1u, mManager.mRequests.size());
    backend->ReleaseDriver();
}

TEST_F(QMLContinuousControllerBackendTest, LinksGoToTheDriversValueAndRange)
{
    auto backend = Make("Pr Send 05");
    TakeLinks();
    backend->Link("Engine Send", 4100, false, true);
    backend->LinkRange("Engine Send", 4101, false);
    backend->ReverseLink("Engine Meter", 4096, true, false);
    backend->ReverseLinkRange("Engine Meter", 4098, false);
    const std::vector<sQueuedLink> links = TakeLinks();
    ASSERT_EQ(4u, links.size());
    EXPECT_EQ("Engine Send", links[0].mSource);
    EXPECT_EQ(4100, links[0].mSourceParameter);
    EXPECT_EQ("Pr Send 05", links[0].mDestination);
    EXPECT_EQ(4096, links[0].mDestinationParameter);
    EXPECT_EQ(4098, links[1].mDestinationParameter);
    EXPECT_EQ("Pr Send 05", links[2].mSource);
    EXPECT_EQ(4096, links[2].mSourceParameter);
    EXPECT_EQ("Engine Meter", links[2].mDestination);
    EXPECT_NE(0, links[2].mRemove);
    EXPECT_EQ(4098, links[3].mSourceParameter);
}

TEST_F(QMLContinuousControllerBackendTest, AnnouncesDeletionWhileStillWhole)
{
    cBackend* backend = Make("Pr Send 06").release();
    backend->requestToggleExternalControl();
    int announcements = 0;
    bool driverThere = false;
    QObject::connect(backend, &cQMLUserControl::AboutToBeDeleted, [&]() {
        if (announcements++ == 0)
            driverThere = backend->GetDriver() != nullptr && backend->GetNetObjectName() != nullptr;
    });
    delete backend;
    EXPECT_GE(announcements, 1);
    EXPECT_TRUE(driverThere);
    EXPECT_EQ(nullptr, mManager.GetConnectedWidget());
}

TEST_F(QMLContinuousControllerBackendTest, QmlReadsAndWritesTheBackend)
{
    RegisterJXDriversQmlTypes();
    qRegisterMetaType<cBackend*>("cQMLContinuousControllerBackend*");
    auto backend = Make("Pr Send 07", 0x5800, 0x8A00);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("backend", backend.get());
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "QtObject {\n"
                      "  property real zero: backend.zeroValue\n"
                      "  property real level: backend.value\n"
                      "  property bool lit: backend.displayAsConnected\n"
                      "  function move() { backend.value = 0.5 }\n"
                      "  function toggle() { backend.requestToggleExternalControl() }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(nullptr, root) << component.errorString().toStdString();
    EXPECT_NEAR(0.8, root->property("zero").toDouble(), 1e-6);
    QMetaObject::invokeMethod(root.get(), "move");
    EXPECT_NEAR(0.5, root->property("level").toDouble(), 1e-3);
    QMetaObject::invokeMethod(root.get(), "toggle");
    EXPECT_TRUE(root->property("lit").toBool());
}
