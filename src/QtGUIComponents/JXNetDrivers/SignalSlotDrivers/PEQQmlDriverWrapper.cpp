#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/PEQQmlDriverWrapper.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cPEQQmlDriverWrapper::cPEQQmlDriverWrapper(QObject* parent, int bands, const char* name)
    : QObject(parent)
    , mNumberOfBands(bands)
{
    if (name != nullptr && name[0] != '\0')
        setNetObjectName(QString::fromLocal8Bit(name));
}

cPEQQmlDriverWrapper::~cPEQQmlDriverWrapper()
{
    cPEQNetObject* driver = mDriver;
    mDriver = nullptr;
    emit driverChanged();
    if (driver != nullptr)
    {
        // No message may be inside the object while it goes.
        cRegistryLocker lock;
        delete driver;
    }
}

void cPEQQmlDriverWrapper::setNumberOfBands(int n)
{
    if (mDriver != nullptr)
    {
        LogError(JX_HERE, "Cannot change number of bands once net object has been created");
        return;
    }
    mNumberOfBands = n;
    if (!mNetObjectName.isEmpty())
        CreateNetObject();
}

void cPEQQmlDriverWrapper::setNetObjectName(const QString& name)
{
    if (mDriver != nullptr)
    {
        LogError(JX_HERE, "Cannot change net object name once set");
        return;
    }
    mNetObjectName = name;
    emit netObjectNameChanged();
    if (mNumberOfBands != 0)
        CreateNetObject();
}

void cPEQQmlDriverWrapper::CreateNetObject()
{
    if (mNetObjectName.isEmpty() || mNumberOfBands <= 0)
        return;
    {
        cRegistryLocker lock;
        mDriver = new cPEQNetObject(nullptr, mNetObjectName.toLocal8Bit().constData(), mNumberOfBands);
    }
    emit driverChanged();
}
