#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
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

    const std::vector<sAllocation>& GetAllocationTrace() const { return mTrace; }
    // Writes the trace as trace lines: name, size and offset of every block.
    void PrintAllocationTrace() const;

private:
    bool MapFile(qint64 size);

    qint64 mSizeOfSRAM;
    UBYTE* mStartAddress = nullptr;
    qint64 mNextFreeOffset = 0;
    QFile* mFile = nullptr;
    bool mAlign;
    std::vector<sAllocation> mTrace;
    std::vector<std::unique_ptr<UBYTE[]>> mSpareBlocks;
    std::unique_ptr<UBYTE[]> mVolatileMemory;
};
