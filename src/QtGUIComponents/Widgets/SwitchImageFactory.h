#pragma once

#include "QtGUIComponents/Widgets/SwitchImageFactoryInterface.h"

#include <QHash>
#include <QList>
#include <QPair>

// The process-wide cache of switch image sets; asks gProjectSwitchImageFactory on a miss and
// keeps what it gets for the life of the program, so switches of one style and size share a
// set. Instance and Destroy are safe from any thread; the cache is used on the GUI thread.
class cSwitchImageFactory : public cSwitchImageFactoryInterface
{
public:
    // Created on first call.
    static cSwitchImageFactory* Instance();
    // Called once at shut-down.
    static void Destroy();
    static bool Exists();

    UBYTE GetDefaultNumberOfSwitchStates(QString style) const override;
    // A shared set the cache owns; callers never delete it. Null for an unknown style, which
    // is asked for again next time.
    cSwitchImages* CreateSwitchImages(int width, int height, QString style) override;
    // The next request of every set is built anew (after a change of scale). Sets already
    // handed out stay valid for the switches that hold them, until Destroy.
    void ClearCache();

private:
    // (width, height), style
    using tKey = QPair<QPair<int, int>, QString>;

    cSwitchImageFactory() = default;
    ~cSwitchImageFactory() override;

    QHash<tKey, cSwitchImages*> mCache;
    // Sets cleared from the cache that switches may still paint with.
    QList<cSwitchImages*> mRetired;
};
