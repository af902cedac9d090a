#pragma once

#include "QtGUIComponents/Widgets/GraphicsCacheKey.h"
#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

#include <QHash>
#include <QMutex>
#include <QSet>

// The process-wide caching front end through which widgets and QML ask for styled pictures.
// It draws nothing itself: a miss goes to the same maker of gProjectGraphicsFactory, with no
// lock held, and the answer is kept until ClearCache. Every operation may be called from any
// thread.
class cGraphicsFactory : public cGraphicsFactoryInterface
{
public:
    // Created on first use; never null.
    static cGraphicsFactory* Instance();
    // Deletes the singleton; a later Instance makes a new, empty one. Only once nothing asks
    // any more: a caller still holding the old pointer would use a deleted factory.
    static void Destroy();
    // Only for tests and shut-down checks: the singleton without creating it.
    static bool Exists();

    // Also forgets which unhandled styles were reported.
    void ClearCache();

    // True the first time an operation reports a style it cannot draw since the cache was last
    // cleared: an undrawable picture is never kept, so without this every repaint would report
    // it again and flood the event log. Any thread.
    bool IsFirstReportOfStyle(const char* operation, const QString& style);

    // A width or height of 0 answers a null picture without asking anyone.
    MM_GRAPHICS_FACTORY_MAKERS(MM_GRAPHICS_MAKER_OVERRIDE)

private:
    using tMaker = sGraphicsCacheKey::tMaker;

    cGraphicsFactory() = default;
    ~cGraphicsFactory() override = default;

    QPixmap Make(tMaker maker, QSize size, const QString& style);
    QPixmap FindCachedPixmap(const sGraphicsCacheKey& key);
    void StoreCachedPixmap(const sGraphicsCacheKey& key, const QPixmap& pixmap);

    QHash<sGraphicsCacheKey, QPixmap> mCache;
    // "operation style" of every unhandled style reported since the last ClearCache.
    QSet<QString> mReportedStyles;
    QMutex mCacheLock;
};
