#include "KQXCommon/TouchScreen/GUIMeteringUtility.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/MeteringSourcePointNames.h"

#include <QCoreApplication>

QString cGUIMeteringUtility::GetMeterSourceDescription(eMeterType type)
{
    for (const sMeteringSourcePointName& entry : METERING_SOURCE_POINT_NAMES)
        if (entry.mType == type)
            return QCoreApplication::translate("Metering Source Points", entry.mName.toLocal8Bit().constData());
    LogError(JX_HERE, "Invalid Meter Type: %d", static_cast<int>(type));
    return QString();
}
