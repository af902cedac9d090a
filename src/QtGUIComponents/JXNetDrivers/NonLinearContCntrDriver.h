#pragma once

#include "JXNet/Core/audiodrv.h"
#include "JXNet/Core/JXTypes.h"

#include <atomic>

class cSortedUWORDTable;

// A controller that steps through a sorted list of values: it keeps the value (an entry, or a
// received value clamped to the list's ends) and the index of the entry the control shows.
class cNonLinearContCntrDriver : public cAudioDriver
{
public:
    // The table is not owned and must outlive the driver.
    cNonLinearContCntrDriver(const char* name, const cSortedUWORDTable* table);
    ~cNonLinearContCntrDriver() override;

    // Called after the index or the value changed; returns the index.
    virtual UWORD IndexChanged() { return mIndex; }
    // Called by the net object at the start of every tick.
    virtual void Poll() {}

    UWORD SetIndex(UWORD index);
    UWORD SetValue(UWORD value);

    UWORD GetValue() const { return mValue; }
    UWORD GetIndex() const { return mIndex; }
    UWORD GetMinimumIndex() const { return mMinimumIndex; }
    UWORD GetMaximumIndex() const { return mMaximumIndex; }
    UWORD GetMinimum() const;
    UWORD GetMaximum() const;

    void Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove, bool bidirectional);
    void ReverseLink(const char* destinationPath, UWORD destinationParameter, UBYTE remove, bool bidirectional);

protected:
    UWORD ClampIndex(UWORD index) const;
    UWORD EntryAt(UWORD index) const;

    const cSortedUWORDTable* mTable;
    // Written on the syscall thread; the index is also read by the GUI thread.
    std::atomic<UWORD> mValue;
    std::atomic<UWORD> mIndex{0};
    UWORD mMinimumIndex = 0;
    UWORD mMaximumIndex;
};
