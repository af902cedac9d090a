#include "QtGUIComponents/JXNetDrivers/HistogramDriverQObject.h"

cHistogramDriverQObject::cHistogramDriverQObject(QObject* parent, const char* name, UWORD cacheSize)
    : QObject(parent), mCache(cacheSize), mCacheSize(cacheSize)
{
    qRegisterMetaType<GAIN>("GAIN");
    SetControlName(name);
    connect(this, &cHistogramDriverQObject::NewNetworkValue, this, &cHistogramDriverQObject::NetworkValueRecieved,
            Qt::QueuedConnection);
}

void cHistogramDriverQObject::NewMeterValueLog(GAIN level, GAIN)
{
    emit NewNetworkValue(level);
}

void cHistogramDriverQObject::NetworkValueRecieved(GAIN MeterValue)
{
    mCache.Push(MeterValue);
    emit CacheUpdated(MeterValue);
}

void cHistogramDriverQObject::SetActive(bool active)
{
    if (mEnabled.exchange(active) == active)
        return;
    emit EnabledChanged(active);
}

void cHistogramDriverQObject::SetControlName(const char* name)
{
    setObjectName(QString::fromLatin1(name != nullptr ? name : ""));
}

void cHistogramDriverQObject::ClearCache()
{
    for (uint32_t i = 0; i < mCache.Capacity(); ++i)
        mCache.Push(GAIN(-32767));
}
