#include "KQXCommon/InputConfigurationSettings.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

#include <QString>
#include <QTextStream>
#include <cstring>

sInputConfigurationSettings& sInputConfigurationSettings::operator=(const sInputConfigurationSettings& other)
{
    if (this != &other)
        std::memcpy(mStereo, other.mStereo, sizeof mStereo);
    return *this;
}

bool sInputConfigurationSettings::operator==(const sInputConfigurationSettings& other) const
{
    return std::memcmp(mStereo, other.mStereo, sizeof mStereo) == 0;
}

UWORD sInputConfigurationSettings::PackJXNetMessage(cJXNetMessage& message, UWORD offset) const
{
    for (int i = 0; i < NUMBER_OF_PAIRS; ++i)
        message.SetUBYTE(mStereo[i], static_cast<UWORD>(offset + i));
    return static_cast<UWORD>(offset + NUMBER_OF_PAIRS);
}

UWORD sInputConfigurationSettings::UnpackJXNetMessage(const cJXNetMessage& message, UWORD offset)
{
    for (int i = 0; i < NUMBER_OF_PAIRS; ++i)
        mStereo[i] = message.GetUBYTE(static_cast<UWORD>(offset + i));
    return static_cast<UWORD>(offset + NUMBER_OF_PAIRS);
}

QTextStream& operator<<(QTextStream& stream, const sInputConfigurationSettings& settings)
{
    stream << sInputConfigurationSettings::TEXT_VERSION << '\n';
    stream.flush();
    for (int i = 0; i < sInputConfigurationSettings::NUMBER_OF_PAIRS; ++i)
    {
        stream << static_cast<int>(settings.mStereo[i]) << '\n';
        stream.flush();
    }
    return stream;
}

QTextStream& operator>>(QTextStream& stream, sInputConfigurationSettings& settings)
{
    // A line that is not a number reads as 0, as does a missing line at the end of the text.
    if (stream.readLine().toInt(nullptr, 10) != sInputConfigurationSettings::TEXT_VERSION)
    {
        LogError(JX_HERE, "Invalid Version Number");
        return stream;
    }
    for (int i = 0; i < sInputConfigurationSettings::NUMBER_OF_PAIRS; ++i)
        settings.mStereo[i] = static_cast<UBYTE>(stream.readLine().toInt(nullptr, 10) & 0xFF);
    return stream;
}

ULONG PackMADIControlByte(ULONG flags, UBYTE number)
{
    ULONG result = flags | (static_cast<ULONG>(number) << 4);
    if (((flags >> 8) & 0xFF) != 0)
        result |= 2;
    if (((flags >> 16) & 0xFF) != 0)
        result |= 4;
    if (((flags >> 24) & 0xFF) != 0)
        result |= 8;
    return result;
}

void UnpackMADIStatusWord(sMADIStatusRecord& record, ULONG word)
{
    for (int i = 0; i < 9; ++i)
        record.mBytes[i] = static_cast<UBYTE>((word >> (7 + i)) & 1);
    record.mBytes[9] = static_cast<UBYTE>((word >> 16) & 1);
    record.mBytes[10] = static_cast<UBYTE>((word >> 17) & 1);
    record.mBytes[11] = static_cast<UBYTE>(word & 0x7F);
}
