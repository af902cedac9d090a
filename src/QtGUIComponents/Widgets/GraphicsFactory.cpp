#include "QtGUIComponents/Widgets/GraphicsFactory.h"

#include "JXNet/Core/LogFunctions.h"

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
    QHash<sGraphicsCacheKey, QPixmap> old;
    {
        QMutexLocker lock(&mCacheLock);
        old.swap(mCache);
        mReportedStyles.clear();
    }
    // The pictures are released here, outside the lock.
}

bool cGraphicsFactory::IsFirstReportOfStyle(const char* operation, const QString& style)
{
    const QString key = QLatin1String(operation) + QLatin1Char(' ') + style;
    QMutexLocker lock(&mCacheLock);
    if (mReportedStyles.contains(key))
        return false;
    mReportedStyles.insert(key);
    return true;
}

QPixmap cGraphicsFactory::FindCachedPixmap(const sGraphicsCacheKey& key)
{
    QMutexLocker lock(&mCacheLock);
    return mCache.value(key);
}

void cGraphicsFactory::StoreCachedPixmap(const sGraphicsCacheKey& key, const QPixmap& pixmap)
{
    QMutexLocker lock(&mCacheLock);
    mCache.insert(key, pixmap);
}

QPixmap cGraphicsFactory::Make(tMaker maker, QSize size, const QString& style)
{
    if (size.width() == 0 || size.height() == 0)
        return QPixmap();
    const sGraphicsCacheKey key{size.width(), size.height(), style, maker};
    QPixmap pixmap = FindCachedPixmap(key);
    // A stored null picture counts as a miss: its style is asked for again.
    if (!pixmap.isNull())
        return pixmap;
    cGraphicsFactoryInterface* project = gProjectGraphicsFactory;
    if (project == nullptr)
    {
        LogError(JX_HERE, "gProjectGraphicsFactory is NULL");
        return QPixmap();
    }
    // Drawn without a lock, so one slow picture never holds up the lookups of other threads.
    pixmap = (project->*maker)(size, style);
    StoreCachedPixmap(key, pixmap);
    return pixmap;
}

// Each maker forwards a miss to the maker of the same name.
#define MM_CACHED_MAKER(name)                                                                                          \
    QPixmap cGraphicsFactory::name(QSize size, QString style)                                                         \
    {                                                                                                                  \
        return Make(&cGraphicsFactoryInterface::name, size, style);                                                    \
    }

MM_GRAPHICS_FACTORY_MAKERS(MM_CACHED_MAKER)

#undef MM_CACHED_MAKER
