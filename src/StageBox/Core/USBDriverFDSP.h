#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <cstdint>
#include <memory>
#include <mutex>

// The processors inside the rack's FPGA, each with its own command buffer.
enum eFPGAProcessors : UBYTE
{
    FPGA_MIXER = 0,
    FPGA_INPUT_PROCESSOR = 1,
    FPGA_MIX_PROCESSOR = 2,
    FPGA_DYNAMICS_PROCESSOR = 3,
    FPGA_DELAY_UNIT = 4,
    FPGA_DELAY_UNIT_SECOND_PART = 5,
    NUMBER_OF_FPGA_PROCESSORS = 6,
};

// The FPGA: coefficient writes of its processors are queued per processor and carried to
// the device in small transactions; microcode and program images go straight to it.
class cUSBDriverFDSP : public cUSBDriverBase
{
public:
    static constexpr UBYTE MAXIMUM_WORDS_PER_ENTRY = 6;
    // Word bytes after which a drain transaction stops taking entries.
    static constexpr size_t TRANSACTION_WORD_BYTES = 482;

    struct sFDSPCommand
    {
        UWORD mAddress;
        ULONG mWords[MAXIMUM_WORDS_PER_ENTRY];
        UBYTE mCount;
    };

    class cFDSPCommandBuffer
    {
    public:
        cFDSPCommandBuffer(UBYTE processor, UWORD size);
        virtual ~cFDSPCommandBuffer();
        cFDSPCommandBuffer(const cFDSPCommandBuffer&) = delete;
        cFDSPCommandBuffer& operator=(const cFDSPCommandBuffer&) = delete;

        bool HasEntries() const { return mReadIndex != mWriteIndex; }
        UWORD GetAddress() const { return mEntries[mReadIndex].mAddress; }
        ULONG GetWord(UBYTE i) const { return i < MAXIMUM_WORDS_PER_ENTRY ? mEntries[mReadIndex].mWords[i] : 0; }
        UBYTE GetCount() const { return mEntries[mReadIndex].mCount; }
        void AdvanceReadIndex() { mReadIndex = Next(mReadIndex); }
        // Stores an entry; true when the writer caught up with the reader (a lap).
        bool Append(UWORD address, const ULONG* words, UBYTE count);

        UBYTE GetProcessor() const { return mProcessor; }
        UWORD GetSize() const { return mSize; }
        UWORD GetReadIndex() const { return mReadIndex; }
        UWORD GetWriteIndex() const { return mWriteIndex; }
        const sFDSPCommand& GetEntry(UWORD index) const { return mEntries[index % mSize]; }

    private:
        UWORD Next(UWORD index) const { return static_cast<UWORD>((index + 1) % mSize); }

        UBYTE mProcessor;
        UWORD mSize;
        sFDSPCommand* mEntries;
        UWORD mWriteIndex = 0;
        UWORD mReadIndex = 0;
    };

    explicit cUSBDriverFDSP(cUSBManager* manager);
    ~cUSBDriverFDSP() override;

    void QueueWrite(UBYTE processor, UWORD address, const ULONG* words, UBYTE count);

    void SetSuspended(bool suspended) override;
    // The buffers go to the device only when there is one; on the PC this is always false.
    bool USBSetup() override;
    void USBReturn() override {}

    bool FlushCommandBuffers();
    void SendAtomicTransaction(eFPGAProcessors processor);

    void WriteMixerMicroCode();
    void WriteAudioProcessorMicroCode(eFPGAProcessors processor);
    void LoadDSPProgramCode(eFPGAProcessors processor, const uint64_t* program);
    bool CheckDSPProgramCode(eFPGAProcessors processor, const uint64_t* program);

    bool IsEnabled() const { return mEnabled; }
    // For inspection; null above the last processor.
    const cFDSPCommandBuffer* GetCommandBuffer(UBYTE processor) const;
    ULONG GetOverflowCount(UBYTE processor);

    // Per processor: program words, program start address and bus code.
    static UWORD GetProgramWords(UBYTE processor);
    static UWORD GetProgramStartAddress(UBYTE processor);
    static UBYTE GetBusCode(UBYTE processor);

private:
    std::recursive_mutex mMutex;
    cFDSPCommandBuffer* mBuffers[NUMBER_OF_FPGA_PROCESSORS];
    bool mEnabled = true;
    ULONG mOverflows[NUMBER_OF_FPGA_PROCESSORS] = {};
};
