#include "QtGUIComponents/Widgets/GraphicsFactory.h"

#include <QMutex>
#include <atomic>

cGraphicsFactoryInterface* gProjectGraphicsFactory = nullptr;

namespace
{
QMutex gGraphicsFactoryLock;
std::atomic<cGraphicsFactory*> gGraphicsFactory{nullptr};
} // namespace

cGraphicsFactory* cGraphicsFactory::Instance()
{
    cGraphicsFactory* factory = gGraphicsFactory.load();
    if (factory != nullptr)
        return factory;
    QMutexLocker lock(&gGraphicsFactoryLock);
    factory = gGraphicsFactory.load();
    if (factory == nullptr)
    {
        factory = new cGraphicsFactory();
        gGraphicsFactory.store(factory);
    }
    return factory;
}

void cGraphicsFactory::Destroy()
{
    cGraphicsFactory* factory;
    {
        QMutexLocker lock(&gGraphicsFactoryLock);
        factory = gGraphicsFactory.exchange(nullptr);
    }
    delete factory;
}

bool cGraphicsFactory::Exists()
{
    return gGraphicsFactory.load() != nullptr;
}

void cGraphicsFactory::ClearCache()
{
}
