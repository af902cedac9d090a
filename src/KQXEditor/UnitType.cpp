#include "KQXEditor/UnitType.h"

#include "KQXCommon/Surface/UnitTypes.h"

cUnitType::cUnitType(int type, QObject* parent)
    : QObject(parent), mType(type), mName(QString::fromLatin1(UnitTypeName(type)))
{
}
