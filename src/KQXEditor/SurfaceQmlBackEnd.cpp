#include "KQXEditor/SurfaceQmlBackEnd.h"

cSurfaceQmlBackEnd::cSurfaceQmlBackEnd(cApplication* application)
    : QObject(nullptr)
    , mApplication(application)
{
}
