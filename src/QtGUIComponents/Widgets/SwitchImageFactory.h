#pragma once

#include "QtGUIComponents/Widgets/SwitchImageFactoryInterface.h"

#include <QHash>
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

private:
    // (width, height), style
    using tKey = QPair<QPair<int, int>, QString>;

    cSwitchImageFactory() = default;
    ~cSwitchImageFactory() override;

    QHash<tKey, cSwitchImages*> mCache;
};
