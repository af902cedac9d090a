#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QDateTime>

// A source of the mixing system's date and time, used to stamp events instead of the PC's
// clock. GetDateTime is called from any reporting thread.
class cDateTimeInterface
{
public:
    virtual ~cDateTimeInterface() = default;
    virtual void SetDateTime(ULONG secondsSince1970) = 0;
    virtual QDateTime GetDateTime() = 0;
};
