#include "StageBox/Core/DateTimeUSBDriver.h"

#include "KQXCommon/USBManager.h"

#include <QDateTime>

namespace
{
constexpr UBYTE kFrameLength = 12;
constexpr UBYTE kClockCommand = 0x12;

void PutLittleEndian(UBYTE* at, ULONG value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<UBYTE>(value >> (8 * i));
}

ULONG GetLittleEndian(const UBYTE* at)
{
    ULONG value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}
} // namespace

cDateTimeUSBDriver::cDateTimeUSBDriver(cUSBManager* manager) : cUSBDriverBase(manager)
{
    AddToManager(PRIORITY, 0);
}

cDateTimeUSBDriver::~cDateTimeUSBDriver()
{
    RemoveFromManager();
}

void cDateTimeUSBDriver::SetTime(ULONG secondsSinceEpoch)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(secondsSinceEpoch)).toLocalTime();
    const QTime time = local.time();
    const QDate date = local.date();
    mTime = (static_cast<ULONG>(time.hour()) << 16) | (static_cast<ULONG>(time.minute()) << 8)
          | static_cast<ULONG>(time.second());
    mDate = (static_cast<ULONG>(date.year()) << 16) | (static_cast<ULONG>(date.month()) << 8)
          | static_cast<ULONG>(date.day());
    mDateTimeRequest = REQUEST_WRITE;
}

bool cDateTimeUSBDriver::USBSetup()
{
    if (mDateTimeRequest == REQUEST_NONE)
        return false;
    UBYTE frame[kFrameLength] = {0x00, kFrameLength, kClockCommand};
    if (mDateTimeRequest == REQUEST_READ)
        frame[3] = 1;
    else
    {
        frame[3] = 0;
        PutLittleEndian(frame + 4, mTime);
        PutLittleEndian(frame + 8, mDate);
        mDateTimeRequest = REQUEST_NONE;
    }
    if (mUSBManager != nullptr && mUSBManager->IsDeviceOpen())
        mUSBManager->WriteToDevice(frame, sizeof frame);
    return true;
}

void cDateTimeUSBDriver::USBReturn()
{
    if (mDateTimeRequest != REQUEST_READ || mUSBManager == nullptr || !mUSBManager->IsDeviceOpen())
        return;
    UBYTE reply[8] = {};
    if (mUSBManager->ReadFromDevice(reply, sizeof reply))
    {
        mTime = GetLittleEndian(reply);
        mDate = GetLittleEndian(reply + 4);
    }
    mDateTimeRequest = REQUEST_NONE;
}
