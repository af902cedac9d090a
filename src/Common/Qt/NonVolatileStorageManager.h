#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QFile;

// The unit's battery-backed parameter memory, kept on the PC in a memory-mapped file.
// Objects take fixed blocks in their constructors and keep their state in them, so the
// file's layout is the order in which the objects are built.
class cNonVolatileStorageManager
{
public:
    struct sAllocation
    {
        std::string mName;
        size_t mSize;
        qint64 mOffset; // -1 when the block lies outside the file
    };

    cNonVolatileStorageManager(QString fileName, qint64 size, bool clear, bool align);
    virtual ~cNonVolatileStorageManager();
    cNonVolatileStorageManager(const cNonVolatileStorageManager&) = delete;
    cNonVolatileStorageManager& operator=(const cNonVolatileStorageManager&) = delete;

    // The next block of size bytes. A block that does not fit is reported and served from
    // zeroed memory of its own, so callers can always write it; it just does not persist.
    void* AllocateBBSRAM(size_t size, const char* name = nullptr);

    // True when both markers hold their magic words; otherwise the block from the start
    // marker up to the end marker is zeroed for the owner to write its defaults.
    bool ValidateBBSRAMBlock(UWORD* startMarker, UWORD startMagic, UWORD* endMarker, UWORD endMagic);

    static bool RunShellCommand(const QString& command, int* exitCode, QString* output, QString* error);
    static bool RunShellCommand(int* exitCode, QString* output, QString* error);

    bool HasMemory() const { return mStartAddress != nullptr; }
    qint64 GetSize() const { return mSizeOfSRAM; }
    UBYTE* GetStartAddress() const { return mStartAddress; }

    // Where the next block starts, as an offset; code that rebuilds part of a unit sets it
    // back so that the rebuilt objects find their old blocks.
    qint64 GetAllocationPosition() const { return mNextFreeOffset; }
    void SetAllocationPosition(qint64 offset);

    // Every block so far, in allocation order. Built when asked for: only diagnostics read it.
    const std::vector<sAllocation>& GetAllocationTrace() const;
    // Writes the trace as trace lines: name, size and offset of every block.
    void PrintAllocationTrace() const;

private:
    // A block of the trace; its name is an index into mTraceNames.
    struct sTraceEntry
    {
        uint32_t mName;
        size_t mSize;
        qint64 mOffset;
    };

    bool MapFile(qint64 size);
    void Trace(const char* name, size_t size, qint64 offset);

    qint64 mSizeOfSRAM;
    UBYTE* mStartAddress = nullptr;
    qint64 mNextFreeOffset = 0;
    QFile* mFile = nullptr;
    bool mAlign;
    // An engine takes thousands of blocks, most of them slots of one object under one name:
    // a name is kept once for a run of blocks that carry it.
    std::vector<std::string> mTraceNames;
    std::vector<sTraceEntry> mTrace;
    mutable std::vector<sAllocation> mTraceView;
    std::vector<std::unique_ptr<UBYTE[]>> mSpareBlocks;
    std::unique_ptr<UBYTE[]> mVolatileMemory;
};
