#include "QtGUIComponents/Widgets/SwitchImageFactory.h"

#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QMutex>
#include <atomic>

cSwitchImageFactoryInterface* gProjectSwitchImageFactory = nullptr;

namespace
{
QMutex gSwitchImageFactoryLock;
std::atomic<cSwitchImageFactory*> gSwitchImageFactory{nullptr};
} // namespace

cSwitchImageFactory* cSwitchImageFactory::Instance()
{
    cSwitchImageFactory* factory = gSwitchImageFactory.load();
    if (factory != nullptr)
        return factory;
    QMutexLocker lock(&gSwitchImageFactoryLock);
    factory = gSwitchImageFactory.load();
    if (factory == nullptr)
    {
        factory = new cSwitchImageFactory();
        gSwitchImageFactory.store(factory);
    }
    return factory;
}

void cSwitchImageFactory::Destroy()
{
    cSwitchImageFactory* factory;
    {
        QMutexLocker lock(&gSwitchImageFactoryLock);
        factory = gSwitchImageFactory.exchange(nullptr);
    }
    delete factory;
}

bool cSwitchImageFactory::Exists()
{
    return gSwitchImageFactory.load() != nullptr;
}

UBYTE cSwitchImageFactory::GetDefaultNumberOfSwitchStates(QString style) const
{
    return gProjectSwitchImageFactory != nullptr ? gProjectSwitchImageFactory->GetDefaultNumberOfSwitchStates(style) : 0;
}

cSwitchImages* cSwitchImageFactory::CreateSwitchImages(int width, int height, QString style)
{
    const tKey key(qMakePair(width, height), style);
    cSwitchImages*& images = mCache[key];
    if (images == nullptr && gProjectSwitchImageFactory != nullptr)
        images = gProjectSwitchImageFactory->CreateSwitchImages(width, height, style);
    return images;
}

void cSwitchImageFactory::ClearCache()
{
    for (cSwitchImages* images : qAsConst(mCache))
        if (images != nullptr)
            mRetired.append(images);
    mCache.clear();
}

cSwitchImageFactory::~cSwitchImageFactory()
{
    qDeleteAll(mCache);
    qDeleteAll(mRetired);
}
