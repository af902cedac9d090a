#include "StageBox/Core/USBDriverFDSP.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr UBYTE kPriority = 16;
constexpr UBYTE kPeriod = 0;
constexpr UBYTE kFPGABus = 0x5F;
constexpr UBYTE kWrite = 0x01;
constexpr UBYTE kRead = 0x00;
constexpr UBYTE kReadBackBusCode = 0x54;
constexpr UWORD kMicroCodeAddress = 0xC000;
constexpr size_t kLoadChunkWords = 84;
constexpr size_t kCheckChunkWords = 56;
constexpr uint64_t kWordMask = 0xFFFFFFFFFFFFull;

struct sProcessorInfo
{
    UWORD mBufferEntries;
    UBYTE mBusCode;
    UWORD mProgramWords;
    UWORD mProgramStart;
    UBYTE mMicroCodeBusCode; // 0: none
};

const sProcessorInfo kProcessors[NUMBER_OF_FPGA_PROCESSORS] = {
    {32768, 0x15, 1024, 0x8000, 0x01}, {32768, 0x75, 512, 0x8000, 0x65}, {16384, 0x95, 512, 0x8000, 0x85},
    {32768, 0xB5, 512, 0x8000, 0xA5},  {512, 0x55, 1472, 0x8000, 0},     {512, 0x55, 64, 0x85C0, 0},
};

const UWORD kAudioMicroCode[26] = {0, 527, 2055, 29707, 8208, 12321, 1, 0, 15, 0, 0, 0, 0,
                                   71, 128, 256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14};

// The common bus-transfer header: length, command 2, payload length, bus, direction.
void PutHeader(std::vector<UBYTE>& frame, UBYTE direction)
{
    const size_t length = frame.size();
    frame[0] = static_cast<UBYTE>(length >> 8);
    frame[1] = static_cast<UBYTE>(length);
    frame[2] = 0x02;
    frame[3] = 0;
    frame[4] = 0;
    frame[5] = static_cast<UBYTE>((length - 10) >> 8);
    frame[6] = static_cast<UBYTE>(length - 10);
    frame[7] = kFPGABus;
    frame[8] = direction;
    frame[9] = 0;
}

void PutWord48(UBYTE* at, uint64_t word)
{
    for (int b = 0; b < 6; ++b)
        at[b] = static_cast<UBYTE>(word >> (8 * (5 - b)));
}
} // namespace

cUSBDriverFDSP::cFDSPCommandBuffer::cFDSPCommandBuffer(UBYTE processor, UWORD size)
    : mProcessor(processor), mSize(size == 0 ? 1 : size), mEntries(new sFDSPCommand[mSize]())
{
}

cUSBDriverFDSP::cFDSPCommandBuffer::~cFDSPCommandBuffer()
{
    delete[] mEntries;
}

bool cUSBDriverFDSP::cFDSPCommandBuffer::Append(UWORD address, const ULONG* words, UBYTE count)
{
    sFDSPCommand& entry = mEntries[mWriteIndex];
    entry.mAddress = address;
    entry.mCount = std::min<UBYTE>(count, MAXIMUM_WORDS_PER_ENTRY);
    for (UBYTE i = 0; i < entry.mCount; ++i)
        entry.mWords[i] = words[i];
    mWriteIndex = Next(mWriteIndex);
    return mWriteIndex == mReadIndex;
}

cUSBDriverFDSP::cUSBDriverFDSP(cUSBManager* manager) : cUSBDriverBase(manager)
{
    for (UBYTE i = 0; i < NUMBER_OF_FPGA_PROCESSORS; ++i)
        mBuffers[i] = new cFDSPCommandBuffer(i, kProcessors[i].mBufferEntries);
    AddToManager(kPriority, kPeriod);
}

cUSBDriverFDSP::~cUSBDriverFDSP()
{
    RemoveFromManager();
    for (cFDSPCommandBuffer*& buffer : mBuffers)
    {
        delete buffer;
        buffer = nullptr;
    }
}

UWORD cUSBDriverFDSP::GetProgramWords(UBYTE processor)
{
    return processor < NUMBER_OF_FPGA_PROCESSORS ? kProcessors[processor].mProgramWords : 0;
}

UWORD cUSBDriverFDSP::GetProgramStartAddress(UBYTE processor)
{
    return processor < NUMBER_OF_FPGA_PROCESSORS ? kProcessors[processor].mProgramStart : 0;
}

UBYTE cUSBDriverFDSP::GetBusCode(UBYTE processor)
{
    return processor < NUMBER_OF_FPGA_PROCESSORS ? kProcessors[processor].mBusCode : 0;
}

const cUSBDriverFDSP::cFDSPCommandBuffer* cUSBDriverFDSP::GetCommandBuffer(UBYTE processor) const
{
    return processor < NUMBER_OF_FPGA_PROCESSORS ? mBuffers[processor] : nullptr;
}

ULONG cUSBDriverFDSP::GetOverflowCount(UBYTE processor)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return processor < NUMBER_OF_FPGA_PROCESSORS ? mOverflows[processor] : 0;
}

void cUSBDriverFDSP::QueueWrite(UBYTE processor, UWORD address, const ULONG* words, UBYTE count)
{
    if (processor >= NUMBER_OF_FPGA_PROCESSORS || (words == nullptr && count != 0))
    {
        LogError(JX_HERE, "Unhandled command buffer, FPGAProcessor =  %d", processor);
        return;
    }
    ULONG lapped = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        if (!mEnabled)
            return;
        // On the PC nothing drains the buffers, so laps are only worth telling with a device.
        if (mBuffers[processor]->Append(address, words, count) && IsDeviceOpen())
            lapped = ++mOverflows[processor];
    }
    if (lapped != 0)
        LogError(JX_HERE, "FPGA command buffer %d overflowed, %lu time(s)", processor,
                 static_cast<unsigned long>(lapped));
}

void cUSBDriverFDSP::SetSuspended(bool suspended)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mEnabled = !suspended;
    if (!suspended)
        mSuspended = false;
}

bool cUSBDriverFDSP::USBSetup()
{
    return IsDeviceOpen() && FlushCommandBuffers();
}

bool cUSBDriverFDSP::FlushCommandBuffers()
{
    std::unique_lock<std::recursive_mutex> managerLock;
    if (mUSBManager != nullptr)
        managerLock = std::unique_lock<std::recursive_mutex>(mUSBManager->GetMutex());
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    bool sent = false;
    for (UBYTE i = 0; i < NUMBER_OF_FPGA_PROCESSORS; ++i)
    {
        if (!mBuffers[i]->HasEntries())
            continue;
        SendAtomicTransaction(static_cast<eFPGAProcessors>(i));
        sent = true;
    }
    if (!sent && !mEnabled)
        mSuspended = true;
    return sent;
}

// One frame per transaction: after the common header, each entry taken gives the bus code,
// its word count, its address and its words, so the FPGA can place entries anywhere.
void cUSBDriverFDSP::SendAtomicTransaction(eFPGAProcessors processor)
{
    if (processor > FPGA_DELAY_UNIT)
    {
        LogError(JX_HERE, "Unhandled command buffer, FPGAProcessor =  %d", processor);
        return;
    }
    std::unique_lock<std::recursive_mutex> managerLock;
    if (mUSBManager != nullptr)
        managerLock = std::unique_lock<std::recursive_mutex>(mUSBManager->GetMutex());
    std::lock_guard<std::recursive_mutex> lock(mMutex);

    cFDSPCommandBuffer& buffer = *mBuffers[processor];
    std::vector<UBYTE> frame(10);
    size_t wordBytes = 0;
    while (buffer.HasEntries() && wordBytes <= TRANSACTION_WORD_BYTES)
    {
        const UBYTE count = buffer.GetCount();
        if (count != 0)
        {
            const UWORD address = buffer.GetAddress();
            const size_t at = frame.size();
            frame.resize(at + 4 + 6u * count);
            frame[at] = kProcessors[processor].mBusCode;
            frame[at + 1] = count;
            frame[at + 2] = static_cast<UBYTE>(address >> 8);
            frame[at + 3] = static_cast<UBYTE>(address);
            for (UBYTE w = 0; w < count; ++w)
                PutWord48(&frame[at + 4 + 6u * w], buffer.GetWord(w));
        }
        wordBytes += 6u * count;
        buffer.AdvanceReadIndex();
    }
    if (frame.size() == 10 || mUSBManager == nullptr)
        return;
    PutHeader(frame, kWrite);
    mUSBManager->WriteToDevice(frame.data(), frame.size(), "Error Tx File");
}

void cUSBDriverFDSP::WriteMixerMicroCode()
{
    static const UBYTE kFrame[19] = {0x00, 0x13, 0x02, 0x00, 0x00, 0x00, 0x09, 0x5F, 0x01, 0x00,
                                     0x01, 0x00, 0xC0, 0x00, 0x03, 0x08, 0x09, 0x12, 0x07};
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(kFrame, sizeof kFrame, "Error Tx File");
}

void cUSBDriverFDSP::WriteAudioProcessorMicroCode(eFPGAProcessors processor)
{
    if (processor < FPGA_INPUT_PROCESSOR || processor > FPGA_DYNAMICS_PROCESSOR)
    {
        LogError(JX_HERE, "Unhandled Audio FPGAProcessor = %d", processor);
        return;
    }
    std::vector<UBYTE> frame(14 + 2 * 26);
    frame[10] = kProcessors[processor].mMicroCodeBusCode;
    frame[11] = 0;
    frame[12] = static_cast<UBYTE>(kMicroCodeAddress >> 8);
    frame[13] = static_cast<UBYTE>(kMicroCodeAddress);
    for (size_t i = 0; i < 26; ++i)
    {
        frame[14 + 2 * i] = static_cast<UBYTE>(kAudioMicroCode[i] >> 8);
        frame[15 + 2 * i] = static_cast<UBYTE>(kAudioMicroCode[i]);
    }
    PutHeader(frame, kWrite);
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame.data(), frame.size(), "Error Tx File");
}

void cUSBDriverFDSP::LoadDSPProgramCode(eFPGAProcessors processor, const uint64_t* program)
{
    if (mUSBManager == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(mUSBManager->GetMutex());
    if (program == nullptr)
    {
        LogError(JX_HERE, "Pointer to the program code for the mixer must be passed into LoadDSPProgramCode");
        return;
    }
    if (processor >= NUMBER_OF_FPGA_PROCESSORS)
    {
        LogError(JX_HERE, "Unhandled FPGAProcessor = %d", processor);
        return;
    }
    if (!mUSBManager->IsDeviceOpen())
        return;
    const sProcessorInfo& info = kProcessors[processor];
    for (size_t k = 0; k < info.mProgramWords; k += kLoadChunkWords)
    {
        const size_t n = std::min<size_t>(kLoadChunkWords, info.mProgramWords - k);
        std::vector<UBYTE> frame(6 * n + 14);
        const UWORD address = static_cast<UWORD>(info.mProgramStart + k);
        frame[10] = info.mBusCode;
        frame[11] = 0;
        frame[12] = static_cast<UBYTE>(address >> 8);
        frame[13] = static_cast<UBYTE>(address);
        for (size_t i = 0; i < n; ++i)
            PutWord48(&frame[14 + 6 * i], program[k + i]);
        PutHeader(frame, kWrite);
        mUSBManager->WriteToDevice(frame.data(), frame.size(), "Error Tx File");
    }
}

bool cUSBDriverFDSP::CheckDSPProgramCode(eFPGAProcessors processor, const uint64_t* program)
{
    if (mUSBManager == nullptr || !mUSBManager->IsDeviceOpen())
        return true;
    std::lock_guard<std::recursive_mutex> lock(mUSBManager->GetMutex());
    if (program == nullptr)
    {
        LogError(JX_HERE, "Pointer to the program code for the mixer must be passed into LoadDSPProgramCode");
        return false;
    }
    if (processor <= FPGA_DYNAMICS_PROCESSOR)
    {
        LogError(JX_HERE, "Selected FPGAProcessor %d does not support read back", processor);
        return false;
    }
    if (processor >= NUMBER_OF_FPGA_PROCESSORS)
    {
        LogError(JX_HERE, "Unhandled FPGAProcessor = %d", processor);
        return false;
    }
    const sProcessorInfo& info = kProcessors[processor];
    bool matched = true;
    for (size_t k = 0; k < info.mProgramWords; k += kCheckChunkWords)
    {
        const size_t n = std::min<size_t>(kCheckChunkWords, info.mProgramWords - k);
        std::vector<UBYTE> frame(9 * n + 16);
        const UWORD address = static_cast<UWORD>(info.mProgramStart + k);
        frame[10] = kReadBackBusCode;
        frame[11] = 0;
        frame[12] = static_cast<UBYTE>(address >> 8);
        frame[13] = static_cast<UBYTE>(address);
        PutHeader(frame, kRead);
        std::vector<UBYTE> reply(9 * n + 2);
        if (!mUSBManager->WriteToDevice(frame.data(), frame.size(), "Error Tx File")
            || !mUSBManager->ReadFromDevice(reply.data(), reply.size()))
        {
            matched = false;
            continue;
        }
        for (size_t i = 0; i < n; ++i)
        {
            uint64_t word = 0;
            for (size_t b = 0; b < 6; ++b)
                word = (word << 8) | reply[9 * i + 5 + b];
            if (word != (program[k + i] & kWordMask))
                matched = false;
        }
    }
    return matched;
}
