// The running program seen from a peer on its TCP port: the rack's engine objects answer a
// request for their whole status, and none of the engine's links lacks an end.
#include "support/PeerClient.h"
#include "support/ProgramMachine.h"
#include "support/WaitFor.h"

#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/NetworkConnection.h"
#include "JXNet/QT/SyscallThread.h"
#include "KQXCommon/DynamicsProgramDefines.h"

#include <QTcpServer>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace
{
class cMachine : public cProgramMachine
{
public:
    std::unique_ptr<QProcess> Start()
    {
        return cProgramMachine::Start(QStringLiteral(MM_PROGRAM_PATH), DISPLAY_NONE);
    }
};

// A fresh dynamics unit: version, type 0, every key its own, then the default points.
std::vector<UBYTE> DefaultDynamicsStatus()
{
    std::vector<UBYTE> bytes = {0x01, 0x00, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (ULONG p = 0; p < BRENIX_NUMBER_OF_PARAM_POINTS; ++p)
    {
        const UWORD value = cDynamicsProgramDefines::GetDefaultValueForParamPoint(
            DYNAMICS_TYPE_MULTIBAND_FOUR, static_cast<eBrenixParamPoint>(p));
        bytes.push_back(static_cast<UBYTE>(value >> 8));
        bytes.push_back(static_cast<UBYTE>(value & 0xFF));
    }
    return bytes;
}

// The automatic mic mixer's status as a fresh parameter memory gives it.
std::vector<UBYTE> DefaultAutoMicMixerStatus()
{
    std::vector<UBYTE> s(673, 0);
    s[0] = 1;
    for (int n = 0; n < 4; ++n)
    {
        s[129 + 2 * n] = s[130 + 2 * n] = 0xFF; // no solo
        s[662 + n] = 1;                         // best mic on
    }
    s[137] = 2;
    for (int i = 138; i < 266; ++i)
        s[i] = 0xFF; // every slot empty
    s[266] = 1;
    const int words[][2] = {{267, 10699}, {269, 56622}, {271, 0x5800}, {273, 300}, {660, 0x7600}, {666, 0x8050}};
    for (const auto& w : words)
    {
        s[w[0]] = static_cast<UBYTE>(w[1] >> 8);
        s[w[0] + 1] = static_cast<UBYTE>(w[1]);
    }
    for (int i = 0; i < 128; ++i)
        s[276 + 2 * i] = 0x80; // priorities 0 dB
    s[672] = 1;
    return s;
}

std::vector<UBYTE> Payload(const cJXNetMessage& message)
{
    std::vector<UBYTE> bytes;
    for (UWORD i = 0; i < message.mLength; ++i)
        bytes.push_back(message.GetUBYTE(i));
    return bytes;
}
} // namespace

TEST(ProgramPeerStatusTest, ThePeerGetsTheStatusOfStripAndEngineObjects)
{
    {
        // The program listens on its fixed port; another program there would answer instead.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::Any, cJXNetTCPServer::kPort))
            GTEST_SKIP() << "port " << cJXNetTCPServer::kPort << " is taken on this machine";
    }
    cMachine machine;
    machine.SetSetting("Setup/ShowInitialSetup", false);
    auto program = machine.Start();
    ASSERT_TRUE(cProgramMachine::WaitForOutput(*program, "Booted\t"))
        << cProgramMachine::Output(*program).constData();

    InitSyscall(0, false);
    cSyscallThread dispatch;
    dispatch.Start();
    UWORD connectionId = 0xFFFF;
    cNetworkConnection* table = ConnectToTheProgram(&connectionId);
    ASSERT_NE(nullptr, table);
    EXPECT_NE(0xFFFF, connectionId);

    struct sCase
    {
        const char* mName;
        std::vector<UBYTE> mStatus;
    };
    const std::vector<sCase> cases = {
        {"Processing Ordering Select, Input Channel 01", {0x01, 0x01}},
        {"Stereo Image Input Channel 01", {0x01, 0x00, 0x64, 0x00}},
        {"Delay Settings", {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x94, 0x00}},
        {"Dynamics Unit 01", DefaultDynamicsStatus()},
        {"AutoMicMixer", DefaultAutoMicMixerStatus()},
    };
    std::vector<std::vector<UBYTE>> answers;
    std::vector<bool> found;
    for (const sCase& c : cases)
    {
        std::unique_ptr<cPeerClient> peer;
        {
            cRegistryLocker lock;
            peer = std::make_unique<cPeerClient>();
            peer->FindObject(("127.0.0.1/" + std::string(c.mName)).c_str());
        }
        found.push_back(WaitFor([&] { return peer->Found(); }, 20000) && peer->mConnectionId != 0xFFFF);
        std::vector<UBYTE> answer;
        if (found.back())
        {
            peer->Request(M_ALL_GET_CURRENT_STORE, 0);
            if (WaitFor([&] { return !peer->Received(M_REPLY_OK).empty(); }, 10000))
                answer = Payload(peer->Received(M_REPLY_OK).front());
        }
        answers.push_back(answer);
        cRegistryLocker lock;
        peer.reset();
    }
    table->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    cNetworkConnection::SetAvailable(false);
    cNetworkConnection::SetSettings(sNetworkConnectionSettings());
    dispatch.Stop();
    ShutdownSyscall();

    for (size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_TRUE(found[i]) << cases[i].mName;
        EXPECT_EQ(cases[i].mStatus, answers[i]) << cases[i].mName;
    }
    ASSERT_TRUE(cProgramMachine::EndWith(*program, SIGTERM));
    EXPECT_EQ(0, program->exitCode()) << cProgramMachine::Output(*program).constData();
    // Every link the engine queued at start found both its ends.
    EXPECT_FALSE(cProgramMachine::Output(*program).contains("Can't find = "))
        << cProgramMachine::Output(*program).constData();
}
