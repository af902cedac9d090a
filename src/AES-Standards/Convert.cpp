#include "AES-Standards/Convert.h"

#include "JXNet/Core/LogFunctions.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr double kLog10Of2 = 0.3010299956639812;
constexpr double kStepsPerOctave = 4608.0;
constexpr double kTimeFactor = 0.0001678466796875; // 11 / 65536
constexpr double kMicrosecond = 1e-6;
} // namespace

bool UBYTEToBool(UBYTE value)
{
    if (value > 1)
        LogError(JX_HERE, "Bad conversion to boolean for UBYTE with value 0x%X", value);
    return value != 0;
}

UBYTE BoolToUBYTE(bool value)
{
    return value ? 1 : 0;
}

SWORD UWORDToSWORD(UWORD value)
{
    if (value == 0)
        return -32767;
    return static_cast<SWORD>(static_cast<int>(value) - 32768);
}

UWORD SWORDToUWORD(SWORD value)
{
    if (value == -32767)
        return 0;
    return static_cast<UWORD>((static_cast<int>(value) + 32768) & 0xFFFF);
}

double UWORDToFrequency(UWORD code)
{
    return 4.0 * std::pow(2.0, code / kStepsPerOctave);
}

long FrequencyToUWORD(double hertz)
{
    return static_cast<long>(std::log10(hertz * 0.25) / kLog10Of2 * kStepsPerOctave);
}

double UWORDToTime(UWORD code)
{
    if (code == 0)
        return 0.0;
    return kMicrosecond * std::pow(10.0, (code - 1) * kTimeFactor);
}

long TimeToUWORD(double seconds)
{
    if (seconds == 0.0)
        return 0;
    return static_cast<long>(std::log10(seconds / kMicrosecond) / kTimeFactor + 1.0);
}

size_t strlcpy(char* destination, const char* source, size_t size)
{
    const size_t length = std::strlen(source);
    if (size != 0)
    {
        const size_t copied = length < size - 1 ? length : size - 1;
        std::memcpy(destination, source, copied);
        destination[copied] = '\0';
    }
    return length;
}

size_t strlcat(char* destination, const char* source, size_t size)
{
    size_t used = 0;
    while (used < size && destination[used] != '\0')
        ++used;
    const size_t length = std::strlen(source);
    if (used == size)
        return size + length;
    const size_t room = size - used - 1;
    const size_t copied = length < room ? length : room;
    std::memcpy(destination + used, source, copied);
    destination[used + copied] = '\0';
    return used + length;
}
