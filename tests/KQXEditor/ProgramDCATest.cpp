// The running program's DCAs seen from outside: a peer on its TCP port sets a held fader and a
// mute, a MIDI program on the TCP MIDI port hears the mute, and after the program has ended the
// DCA block is in its parameter memory file.
#include "support/PeerClient.h"
#include "support/ProgramMachine.h"
#include "support/WaitFor.h"

#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/NetworkConnection.h"
#include "JXNet/QT/SyscallThread.h"

#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr quint16 kMIDIPort = 51325;
constexpr UWORD kLevel = 4096;
constexpr UWORD kMute = 4128;
constexpr UWORD kStartGuard = 6500;
constexpr UWORD kEndGuard = 25617;
constexpr int kBlockSize = 606;

bool PortIsFree(quint16 port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::Any, port);
}

// A message from the peer to the object it found.
void SendTo(cPeerClient& peer, UWORD method, const std::vector<UBYTE>& bytes)
{
    cJXNetMessage message(static_cast<UWORD>(bytes.size()));
    message.mConnectionId = peer.mConnectionId;
    message.mDestination = peer.mHandle;
    message.mSource = peer.GetHandle();
    message.mMethod = method;
    for (size_t i = 0; i < bytes.size(); ++i)
        message.SetUBYTE(bytes[i], static_cast<UWORD>(i));
    Send(message);
}

// Asks the object found to tell the peer of a parameter, under the same method; with sync it
// answers with the value at once.
void Subscribe(cPeerClient& peer, UWORD method, bool sync)
{
    SendTo(peer, M_OBJECT_ADD_TO_INFORM_LIST,
           {0, 0, static_cast<UBYTE>(peer.GetHandle() >> 8), static_cast<UBYTE>(peer.GetHandle() & 0xFF),
            static_cast<UBYTE>(method >> 8), static_cast<UBYTE>(method & 0xFF), static_cast<UBYTE>(method >> 8),
            static_cast<UBYTE>(method & 0xFF), 0, static_cast<UBYTE>(sync ? 1 : 0)});
}

std::unique_ptr<cPeerClient> FindObject(const char* peerName, const std::string& name)
{
    std::unique_ptr<cPeerClient> peer;
    {
        cRegistryLocker lock;
        peer = std::make_unique<cPeerClient>(peerName);
        peer->FindObject(("127.0.0.1/" + name).c_str());
    }
    if (!WaitFor([&] { return peer->Found(); }, 20000) || peer->mConnectionId == 0xFFFF)
    {
        cRegistryLocker lock;
        peer.reset();
    }
    return peer;
}

std::vector<std::vector<UBYTE>> Payloads(cPeerClient& peer, UWORD method)
{
    std::vector<std::vector<UBYTE>> payloads;
    for (const cJXNetMessage& m : peer.Received(method))
        payloads.emplace_back(m.mData, m.mData + m.mLength);
    return payloads;
}
} // namespace

TEST(ProgramDCATest, APeerAndAMIDIProgramReachTheDCAsAndTheBlockIsInTheMemoryFile)
{
    // The program listens on fixed ports; another program there would answer instead.
    if (!PortIsFree(cJXNetTCPServer::kPort) || !PortIsFree(kMIDIPort))
        GTEST_SKIP() << "port " << cJXNetTCPServer::kPort << " or " << kMIDIPort << " is taken on this machine";
    cProgramMachine machine;
    machine.SetSetting("Setup/ShowInitialSetup", false);
    auto program = machine.Start(QStringLiteral(MM_PROGRAM_PATH), cProgramMachine::DISPLAY_NONE);
    ASSERT_TRUE(cProgramMachine::WaitForOutput(*program, "Booted\t"))
        << cProgramMachine::Output(*program).constData();
    // A program started beside this one may have taken a port in the meantime.
    if (cProgramMachine::Output(*program).contains("cannot listen on port"))
    {
        cProgramMachine::EndWith(*program, SIGTERM);
        GTEST_SKIP() << "another program holds port " << cJXNetTCPServer::kPort << " or " << kMIDIPort;
    }

    InitSyscall(0, false);
    cSyscallThread dispatch;
    dispatch.Start();
    UWORD connectionId = 0xFFFF;
    cNetworkConnection* table = ConnectToTheProgram(&connectionId);
    ASSERT_NE(nullptr, table);
    EXPECT_NE(0xFFFF, connectionId);

    std::unique_ptr<cPeerClient> dca = FindObject("DCA Peer", "DCA Levels and Mutes");
    std::unique_ptr<cPeerClient> midi = FindObject("MIDI Peer", "MIDI Manager");
    EXPECT_NE(nullptr, dca) << cProgramMachine::Output(*program).constData();
    EXPECT_NE(nullptr, midi);
    bool bounced = false;
    std::vector<std::vector<UBYTE>> levels;
    int baseChannel = -1;
    QByteArray heard;
    QByteArray expectedNote;
    if (dca != nullptr && midi != nullptr)
    {
        // Mute group 2 (DCA 25) holds its fader at 0 dB: a lowered fader is pushed back.
        Subscribe(*dca, kLevel + 25, false);
        SendTo(*dca, kLevel + 25, {0x40, 0x00});
        bounced = WaitFor([&] { return !dca->Received(kLevel + 25).empty(); }, 10000);
        levels = Payloads(*dca, kLevel + 25);

        Subscribe(*midi, 4096, true);
        if (WaitFor([&] { return !midi->Received(4096).empty(); }, 10000))
            baseChannel = midi->Received(4096).front().GetUBYTE(0);

        // A MIDI program on the TCP MIDI port: DCA 3 is note 57 on the base channel + 4.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, kMIDIPort);
        if (baseChannel >= 0 && socket.waitForConnected(10000))
        {
            const char noteOn = static_cast<char>(0x90 | ((baseChannel + 4) & 0x0F));
            expectedNote = QByteArray(1, noteOn) + QByteArray("\x39\x7F\x39\x00", 4);
            // The client's link to the rack is made on the program's ticks: the mute is sent
            // again until the bytes come, a bounded number of times.
            for (int attempt = 0; attempt < 40 && !heard.contains(expectedNote); ++attempt)
            {
                SendTo(*dca, kMute + 3, {0x01});
                WaitFor([&] {
                    heard += socket.readAll();
                    return heard.contains(expectedNote);
                }, 500);
            }
            socket.disconnectFromHost();
        }
    }
    {
        cRegistryLocker lock;
        dca.reset();
        midi.reset();
    }
    table->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    cNetworkConnection::SetAvailable(false);
    cNetworkConnection::SetSettings(sNetworkConnectionSettings());
    dispatch.Stop();
    ShutdownSyscall();
    ASSERT_TRUE(cProgramMachine::EndWith(*program, SIGTERM));
    EXPECT_EQ(0, program->exitCode()) << cProgramMachine::Output(*program).constData();

    EXPECT_TRUE(bounced);
    ASSERT_EQ(1u, levels.size());
    EXPECT_EQ((std::vector<UBYTE>{0x80, 0x00}), levels[0]);
    EXPECT_GE(baseChannel, 0);
    EXPECT_TRUE(heard.contains(expectedNote)) << heard.toHex().constData();

    // The memory keeps every piece on an 8-byte boundary: the block starts 8 bytes after its
    // start marker, and the end marker sits at the first boundary after the block.
    QString path;
    QDirIterator it(machine.WorkFolder() + "/..", QStringList() << "Audio Core SRAM", QDir::Files,
                    QDirIterator::Subdirectories);
    if (it.hasNext())
        path = it.next();
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray memory = file.readAll();
    auto byte = [&](int i) { return static_cast<unsigned char>(memory[i]); };
    std::vector<int> blocks;
    constexpr int kEnd = 8 + ((kBlockSize + 7) & ~7);
    for (int i = 0; i + kEnd + 2 <= memory.size(); i += 8)
        if (byte(i) == (kStartGuard & 0xFF) && byte(i + 1) == (kStartGuard >> 8) && byte(i + kEnd) == (kEndGuard & 0xFF)
            && byte(i + kEnd + 1) == (kEndGuard >> 8))
            blocks.push_back(i);
    ASSERT_EQ(1u, blocks.size());
    const int block = blocks[0] + 8;
    // DCA 3's record, 18 bytes from the start: three level words, then its mute.
    EXPECT_EQ(1, byte(block + 3 * 18 + 6));
    // Mute group 2 kept 0 dB and its held fader; every bus keeps output AFL.
    EXPECT_EQ(0, byte(block + 25 * 18) | byte(block + 25 * 18 + 1));
    EXPECT_EQ(1, byte(block + 25 * 18 + 17));
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(1, byte(block + 32 * 18 + 20 + p)) << p;
}
