#include "Surface/Core/SurfaceIdentification.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "Surface/Core/SurfaceHardwareDiscovery.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "Surface/Core/SurfaceTestApplication.h"
#include "KQXCommon/SubscribeHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace
{
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

std::string Text(const cJXNetMessage& m, UWORD offset, UWORD length)
{
    return std::string(reinterpret_cast<const char*>(const_cast<cJXNetMessage&>(m).GetPointer(offset)),
                       strnlen(reinterpret_cast<const char*>(const_cast<cJXNetMessage&>(m).GetPointer(offset)), length));
}

const char kInterfacesTemplate[] = "# This file describes the network interfaces available on your system\n"
                                   "# and how to activate them. For more information, see interfaces(5).\n"
                                   "# The loopback network interface\nauto lo\niface lo inet loopback\n"
                                   "# The primary network interface\nauto eth0\n";
} // namespace

class SurfaceIdentificationTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        cProgramSettings().remove("Setup/ConsoleID");
        for (const QString& path : {cFileLocations::StageBoxHostNameFilePath(),
                                    cFileLocations::StageBoxOfflineModeFilePath(),
                                    cFileLocations::NetworkInterfacesFilePath()})
            QFile::remove(path);
        mAsker = std::make_unique<cRecordingObject>("Asker", 8);
    }
    void TearDown() override
    {
        mIdentification.reset();
        mAsker.reset();
        cProgramSettings().remove("Setup/ConsoleID");
        QFile::remove(cFileLocations::NetworkInterfacesFilePath());
        cRegistryFixture::TearDown();
    }
    cSurfaceIdentification& Open(int unitType = 9)
    {
        mIdentification.reset();
        mIdentification = std::make_unique<cSurfaceIdentification>(&mApplication, unitType);
        return *mIdentification;
    }
    cJXNetMessage Ask(UWORD method, const QByteArray& payload = QByteArray())
    {
        mAsker->Clear();
        Deliver(method, payload);
        std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mAsker, M_REPLY_OK);
        EXPECT_EQ(1u, replies.size()) << "method " << method;
        return replies.empty() ? cJXNetMessage() : replies.front();
    }
    void Deliver(UWORD method, const QByteArray& payload)
    {
        cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), method, static_cast<UWORD>(payload.size()),
                                      mAsker->GetHandle(), 0);
        if (!payload.isEmpty())
            std::memcpy(m.GetPointer(0), payload.constData(), static_cast<size_t>(payload.size()));
        Send(m);
        Drain();
    }

    cLogCapture mLog;
    cSurfaceTestApplication mApplication;
    std::unique_ptr<cRecordingObject> mAsker;
    std::unique_ptr<cSurfaceIdentification> mIdentification;
};

TEST_F(SurfaceIdentificationTest, TheConsoleSettingSelectsTheModel)
{
    struct sCase
    {
        QVariant mValue; // invalid: no setting
        ULONG mType;
        UBYTE mBanks;
        UBYTE mStrips;
    };
    const sCase cases[] = {
        {QVariant(), 9, 2, 20},  {QVariant(0), 9, 2, 20},   {QVariant(8), 9, 2, 20},   {QVariant(15), 9, 2, 20},
        {QVariant("abc"), 9, 2, 20}, {QVariant(10), 10, 3, 28}, {QVariant(11), 11, 3, 36}, {QVariant(12), 12, 1, 12},
        {QVariant(13), 13, 2, 20}, {QVariant(14), 14, 2, 24},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mValue.toString().toStdString());
        if (c.mValue.isValid())
            cProgramSettings().setValue("Setup/ConsoleID", c.mValue);
        else
            cProgramSettings().remove("Setup/ConsoleID");
        cSurfaceHardwareDiscovery model(nullptr);
        EXPECT_EQ(c.mType, model.GetUnitType());
        EXPECT_EQ(c.mBanks, model.GetNumberOfBanks());
        EXPECT_EQ(c.mBanks, model.GetBanks().size());
        EXPECT_EQ(c.mStrips, model.GetNumberOfStrips());
    }
}

TEST_F(SurfaceIdentificationTest, TheUnitTypeTextNamesTheModelOrAnUnknownSurface)
{
    Open(12);
    const cJXNetMessage reply = Ask(cSurfaceIdentification::M_GET_BOX_TYPE);
    const std::string expected = "MVK1200Surface V1.72 - Rev. 44700";
    ASSERT_EQ(expected.size() + 1, reply.mLength);
    EXPECT_EQ(expected, Text(reply, 0, reply.mLength));
    EXPECT_EQ(0, const_cast<cJXNetMessage&>(reply).GetUBYTE(static_cast<UWORD>(expected.size())));

    Open(0);
    const cJXNetMessage unknown = Ask(cSurfaceIdentification::M_GET_BOX_TYPE);
    EXPECT_EQ("KQXUnknownSurface V1.72 - Rev. 44700", Text(unknown, 0, unknown.mLength));
    EXPECT_TRUE(mLog.Contains("Unknown UnitType: 0"));

    // Command 257 answers 16 until the application sets it.
    EXPECT_EQ(16, Ask(257).GetUBYTE(0));
    mIdentification->SetCommand257Value(0);
    EXPECT_EQ(0, Ask(257).GetUBYTE(0));
}

TEST_F(SurfaceIdentificationTest, AFreshDataFolderGetsAnEmptyHostNameAndOfflineModeOff)
{
    Open();
    EXPECT_EQ(QByteArray(), ReadFile(cFileLocations::StageBoxHostNameFilePath()));
    EXPECT_EQ(QByteArray("off"), ReadFile(cFileLocations::StageBoxOfflineModeFilePath()));
    EXPECT_STREQ("", mIdentification->GetStageBoxHostName());
    EXPECT_FALSE(mIdentification->IsStageBoxOffline());

    // Remembered for the next life.
    WriteFile(cFileLocations::StageBoxHostNameFilePath(), "rack-17.local.example");
    WriteFile(cFileLocations::StageBoxOfflineModeFilePath(), "offline\n");
    Open();
    EXPECT_STREQ("rack-17.local.ex", mIdentification->GetStageBoxHostName());
    EXPECT_TRUE(mIdentification->IsStageBoxOffline());
}

TEST_F(SurfaceIdentificationTest, APeerSetsTheRackHostAndOfflineModeWithoutAShutdown)
{
    Open();
    cRecordingObject listener("Host Listener", 1);
    SubscribeLocal(*mIdentification, listener, cSurfaceIdentification::P_STAGEBOX_HOST);
    Drain();
    Deliver(cSurfaceIdentification::P_STAGEBOX_HOST, QByteArray("\x00\x01", 2) + "rack2");
    EXPECT_EQ(QByteArray("rack2"), ReadFile(cFileLocations::StageBoxHostNameFilePath()));
    EXPECT_EQ(QByteArray("offline"), ReadFile(cFileLocations::StageBoxOfflineModeFilePath()));
    EXPECT_TRUE(mApplication.mShutdowns.empty());
    EXPECT_EQ(1u, ReceivedWithMethod(listener, cSurfaceIdentification::P_STAGEBOX_HOST).size());

    // A new subscriber reads 36 bytes: 0, the offline flag, the name.
    cRecordingObject late("Late Listener", 1);
    SubscribeLocal(*mIdentification, late, cSurfaceIdentification::P_STAGEBOX_HOST, true);
    Drain();
    const std::vector<cJXNetMessage> synced = ReceivedWithMethod(late, cSurfaceIdentification::P_STAGEBOX_HOST);
    ASSERT_EQ(1u, synced.size());
    ASSERT_EQ(36, synced[0].mLength);
    EXPECT_EQ(0, synced[0].GetUBYTE(0));
    EXPECT_EQ(1, synced[0].GetUBYTE(1));
    EXPECT_EQ("rack2", Text(synced[0], 2, 17));

    // The shutdown flag asks for a safe shutdown; a short message is refused.
    Deliver(cSurfaceIdentification::P_STAGEBOX_HOST, QByteArray("\x01\x00", 2) + "rack3");
    EXPECT_EQ(std::vector<bool>{true}, mApplication.mShutdowns);
    Deliver(cSurfaceIdentification::P_STAGEBOX_HOST, QByteArray("\x01", 1));
    EXPECT_EQ(1u, mApplication.mShutdowns.size());
    EXPECT_EQ(QByteArray("rack3"), ReadFile(cFileLocations::StageBoxHostNameFilePath()));

    // Command 268 asks with its byte.
    Deliver(cSurfaceIdentification::M_SHUTDOWN_REQUEST, QByteArray("\x00", 1));
    EXPECT_EQ((std::vector<bool>{true, false}), mApplication.mShutdowns);
}

TEST_F(SurfaceIdentificationTest, NetworkSettingsDefaultAndAreSetWithoutTouchingTheFile)
{
    Open();
    const cJXNetMessage reply = Ask(cSurfaceIdentification::M_GET_NETWORK_SETTINGS);
    ASSERT_EQ(49, reply.mLength);
    EXPECT_EQ(0, reply.GetUBYTE(0));
    EXPECT_EQ("192.168.1.71", Text(reply, 1, 16));
    EXPECT_EQ("255.255.255.0", Text(reply, 17, 16));
    EXPECT_EQ("192.168.1.254", Text(reply, 33, 16));

    QByteArray settings(49, '\0');
    settings.replace(1, 16, QByteArray("10.0.0.5        ", 16));
    settings.replace(17, 16, QByteArray("255.0.0.0", 9) + QByteArray(7, ' '));
    settings.replace(33, 16, QByteArray("10.0.0.1234567890", 16));
    Deliver(cSurfaceIdentification::M_EXTRA_REQUEST, settings);
    EXPECT_FALSE(mIdentification->IsDHCP());
    EXPECT_STREQ("10.0.0.5", mIdentification->GetIPAddress());
    EXPECT_STREQ("255.0.0.0", mIdentification->GetNetmask());
    EXPECT_STREQ("10.0.0.12345678", mIdentification->GetGateway()); // the 16th character ends the field

    // DHCP on changes nothing else; a short message changes nothing.
    QByteArray dhcp(49, '\0');
    dhcp[0] = 1;
    Deliver(cSurfaceIdentification::M_EXTRA_REQUEST, dhcp);
    EXPECT_TRUE(mIdentification->IsDHCP());
    EXPECT_STREQ("10.0.0.5", mIdentification->GetIPAddress());
    Deliver(cSurfaceIdentification::M_EXTRA_REQUEST, QByteArray(48, '\0'));
    EXPECT_TRUE(mIdentification->IsDHCP());
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::NetworkInterfacesFilePath()));
}

TEST_F(SurfaceIdentificationTest, TheInterfacesFileIsReadNeverWritten)
{
    struct sCase
    {
        const char* mBody;
        bool mDHCP;
        const char* mIP;
        const char* mNetmask;
        const char* mGateway;
    };
    const sCase cases[] = {
        {"iface eth0 inet dhcp\naddress 10.1.2.3\nnetmask 255.255.0.0\ngateway 10.1.0.1\n", true, "10.1.2.3",
         "255.255.0.0", "10.1.0.1"},
        {"iface eth0 inet static\n\taddress 172.16.0.9 # desk\n\tnetmask 255.255.255.0\n", false, "172.16.0.9 # de",
         "255.255.255.0", "192.168.1.254"},
        {"", false, "192.168.1.71", "255.255.255.0", "192.168.1.254"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mBody);
        const QByteArray content = QByteArray(kInterfacesTemplate) + c.mBody;
        WriteFile(cFileLocations::NetworkInterfacesFilePath(), content);
        Open();
        EXPECT_EQ(c.mDHCP, mIdentification->IsDHCP());
        EXPECT_STREQ(c.mIP, mIdentification->GetIPAddress());
        EXPECT_STREQ(c.mNetmask, mIdentification->GetNetmask());
        EXPECT_STREQ(c.mGateway, mIdentification->GetGateway());
        QByteArray settings(49, '\0');
        settings.replace(1, 8, "10.9.9.9");
        Deliver(cSurfaceIdentification::M_EXTRA_REQUEST, settings);
        mIdentification.reset();
        EXPECT_EQ(content, ReadFile(cFileLocations::NetworkInterfacesFilePath()));
    }
}

TEST_F(SurfaceIdentificationTest, ApplicationStateIsInformedAndRefusedFromPeers)
{
    Open();
    cRecordingObject listener("State Listener", 1);
    SubscribeLocal(*mIdentification, listener, cSurfaceIdentification::P_APPLICATION_STATE);
    Drain();
    mIdentification->SetApplicationState(3, 7);
    Drain();
    const std::vector<cJXNetMessage> informed =
        ReceivedWithMethod(listener, cSurfaceIdentification::P_APPLICATION_STATE);
    ASSERT_EQ(1u, informed.size());
    ASSERT_EQ(2, informed[0].mLength);
    EXPECT_EQ(3, informed[0].GetUBYTE(0));
    EXPECT_EQ(7, informed[0].GetUBYTE(1));

    Deliver(cSurfaceIdentification::P_APPLICATION_STATE, QByteArray("\x01\x01", 2));
    EXPECT_EQ(1u, ReceivedWithMethod(listener, cSurfaceIdentification::P_APPLICATION_STATE).size());
    EXPECT_TRUE(mLog.Contains("Application state of Surface Identification is not set by a message"));

    Deliver(cSurfaceIdentification::P_SURFACE_HOOK, QByteArray());
    EXPECT_EQ(1, mApplication.mHookCalls);
}
