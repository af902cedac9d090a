#include "QtGUIComponents/JXNetDrivers/NonLinearContCntrDriver.h"

#include "Common/MIDI/MIDIMatch/SortedUWORDTable.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/NonLinearContCntrNetObject.h"

namespace
{
// An empty list behaves as a single entry of 0.
const cSortedUWORDTable kEmptyTable;

void QueueLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
               UWORD destinationParameter, UBYTE remove, bool bidirectional)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr)
    {
        LogError(JX_HERE, "No system builder for the link %s -> %s", sourcePath ? sourcePath : "",
                 destinationPath ? destinationPath : "");
        return;
    }
    sParameterLinkingCommand command(sourcePath, sourceParameter, destinationPath, destinationParameter,
                                     bidirectional, false, false);
    command.mSync = 255;
    command.mRemove = remove;
    builder->AddLinkCommandToList(command, bidirectional);
}
} // namespace

cNonLinearContCntrDriver::cNonLinearContCntrDriver(const char* name, const cSortedUWORDTable* table)
    : mTable(table != nullptr ? table : &kEmptyTable)
    , mValue(mTable->GetEntry(0))
    , mMaximumIndex(mTable->GetLastIndex())
{
    if (table == nullptr)
        LogError(JX_HERE, "Non-linear controller %s without a table", name ? name : "");
    if (name != nullptr)
        mAudioObject = new cNonLinearContCntrNetObject(name, this);
}

cNonLinearContCntrDriver::~cNonLinearContCntrDriver()
{
    DestroyAudioObject();
}

UWORD cNonLinearContCntrDriver::ClampIndex(UWORD index) const
{
    if (index < mMinimumIndex)
        return mMinimumIndex;
    if (index > mMaximumIndex)
        return mMaximumIndex;
    return index;
}

UWORD cNonLinearContCntrDriver::EntryAt(UWORD index) const
{
    const UWORD entry = mTable->GetEntry(static_cast<UBYTE>(index));
    const UWORD first = GetMinimum();
    const UWORD last = GetMaximum();
    if (entry < first)
        return first;
    if (entry > last)
        return last;
    return entry;
}

UWORD cNonLinearContCntrDriver::GetMinimum() const
{
    return mTable->GetEntry(0);
}

UWORD cNonLinearContCntrDriver::GetMaximum() const
{
    return mTable->GetEntry(static_cast<UBYTE>(mMaximumIndex));
}

UWORD cNonLinearContCntrDriver::SetIndex(UWORD index)
{
    index = ClampIndex(index);
    if (index == mIndex)
        return mIndex;
    mValue = EntryAt(index);
    mIndex = index;
    IndexChanged();
    return mIndex;
}

UWORD cNonLinearContCntrDriver::SetValue(UWORD value)
{
    const UWORD first = GetMinimum();
    const UWORD last = GetMaximum();
    if (value < first)
        value = first;
    if (value > last)
        value = last;
    mValue = value;
    UWORD index = mTable->FindIndex(value);
    if (index == mIndex)
    {
        IndexChanged();
        return mValue;
    }
    index = ClampIndex(index);
    if (index == mIndex)
        return mValue;
    mIndex = index;
    IndexChanged();
    return mValue;
}

void cNonLinearContCntrDriver::Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove, bool bidirectional)
{
    const char* own = mAudioObject != nullptr && mAudioObject->GetObjectName() ? mAudioObject->GetObjectName() : "";
    QueueLink(sourcePath, sourceParameter, own, PARAMETER_BASE, remove, bidirectional);
}

void cNonLinearContCntrDriver::ReverseLink(const char* destinationPath, UWORD destinationParameter, UBYTE remove,
                                           bool bidirectional)
{
    const char* own = mAudioObject != nullptr && mAudioObject->GetObjectName() ? mAudioObject->GetObjectName() : "";
    QueueLink(own, PARAMETER_BASE, destinationPath, destinationParameter, remove, bidirectional);
}
