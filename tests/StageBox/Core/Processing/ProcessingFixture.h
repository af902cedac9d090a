#pragma once

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/USBDriverDSP.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include "../RecordingRack.h"

#include <QTemporaryDir>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A payload written big-endian, as the engine reads it.
class cPayload
{
public:
    cPayload& Byte(int value)
    {
        mBytes.push_back(static_cast<UBYTE>(value));
        return *this;
    }
    cPayload& Word(int value)
    {
        Byte((value >> 8) & 0xFF);
        return Byte(value & 0xFF);
    }
    cPayload& Long(int64_t value)
    {
        Word(static_cast<int>((value >> 16) & 0xFFFF));
        return Word(static_cast<int>(value & 0xFFFF));
    }
    const std::vector<UBYTE>& Bytes() const { return mBytes; }

private:
    std::vector<UBYTE> mBytes;
};

// The processing blocks on a recording rack: the FPGA input processor and monitor DSP 1
// write to the recording device, the blocks keep their memory in a file of the test's own,
// and the system builder makes the links the intermediates queue.
class cProcessingFixture : public cRegistryFixture
{
protected:
    static constexpr UBYTE INPUT_BUS = 0x75;
    static constexpr UBYTE MONITOR_BUS = 0x61;
    static constexpr UBYTE MONITOR_RING = 1;

    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        OpenStorage();
    }
    void TearDown() override
    {
        while (!mOwned.empty())
            mOwned.pop_back();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }

    // Kept until the test ends, then deleted newest first.
    template <typename T, typename... tArguments> T* Make(tArguments&&... arguments)
    {
        std::shared_ptr<T> made = std::make_shared<T>(std::forward<tArguments>(arguments)...);
        mOwned.push_back(made);
        return made.get();
    }
    void Destroy(const void* object)
    {
        for (auto it = mOwned.begin(); it != mOwned.end(); ++it)
            if (it->get() == object)
            {
                mOwned.erase(it);
                return;
            }
    }

    // The same memory file again, as after a restart.
    void OpenStorage()
    {
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Processing SRAM"), 0x10000, false,
                                                                true);
    }

    static void Deliver(cNetObject& target, UWORD method, const cPayload& payload, UWORD source = 0)
    {
        const std::vector<UBYTE>& bytes = payload.Bytes();
        cJXNetMessage message = MakeMessage(target.GetHandle(), method, static_cast<UWORD>(bytes.size()), source);
        for (size_t i = 0; i < bytes.size(); ++i)
            message.SetUBYTE(bytes[i], static_cast<UWORD>(i));
        Send(message);
        Drain();
    }
    static void Deliver(cNetObject& target, UWORD method, UWORD source = 0)
    {
        Deliver(target, method, cPayload(), source);
    }

    // Everything written so far reaches the device; what was there before is forgotten.
    void ClearDevice()
    {
        mRack.mManager.ServiceDrivers();
        mRack.mDevice.Clear();
    }
    // The last word written at an address of the input processor, or -1.
    int64_t InputWord(UWORD address)
    {
        mRack.mManager.ServiceDrivers();
        uint64_t word = 0;
        if (!mRack.mDevice.FindFPGAWord(INPUT_BUS, address, &word))
            return -1;
        return static_cast<int64_t>(word & 0xFFFFFFFFu);
    }
    std::vector<cRecordingUSBDevice::sFPGAWord> InputWrites()
    {
        mRack.mManager.ServiceDrivers();
        return mRack.mDevice.FPGAWrites(INPUT_BUS);
    }
    // Monitor DSP 1's commands, in order.
    std::vector<std::pair<ULONG, ULONG>> DSPWrites()
    {
        mRack.mManager.ServiceDrivers();
        std::vector<std::pair<ULONG, ULONG>> writes;
        for (const cRecordingUSBDevice::sDSPCommand& c : mRack.mDevice.DSPCommands(MONITOR_BUS))
            if (c.mRing == MONITOR_RING)
                writes.emplace_back(c.mCommand, c.mValue);
        return writes;
    }
    // A Q28 coefficient as the FPGA keeps it: the low four bits cleared.
    static int64_t Masked(SLONG word) { return static_cast<int64_t>(static_cast<ULONG>(word) & ~0xFu); }

    cLogCapture mLog;
    QTemporaryDir mFolder;
    sRecordingRack mRack;
    cUSBDriverFDSP mFDSP{&mRack.mManager};
    cFPGAInputProc mInputProc{&mFDSP};
    cUSBDriverDSP mMonitorBus{&mRack.mManager, MONITOR_BUS};
    cDSPM5637x mMonitorDSP{&mMonitorBus, MONITOR_RING};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::shared_ptr<void>> mOwned;
};
