#include "QtGUIComponents/qml/QMLContinuousControllerBackend.h"

#include "JXNet/Core/NetObjct.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotContinuousControllerDriver.h"

namespace
{
constexpr UWORD kValueParameter = 4096;
constexpr UWORD kRangeParameter = 4098;
constexpr UWORD kUnityValue = 0x8000;
constexpr UBYTE kReadDivisor = 50;
} // namespace

cQMLContinuousControllerBackend::cQMLContinuousControllerBackend(const char* netObjectName,
                                                                 const cControlData& controlData, UWORD min,
                                                                 UWORD max, bool levelType)
    : cQMLUserControl(controlData, nullptr)
    , mDriver(new cQtSignalSlotContinuousControllerDriver(netObjectName, min, max, levelType ? 1 : 0, kReadDivisor))
{
    typedef cQtSignalSlotContinuousControllerDriver cDriver;
    connect(mDriver, QOverload<float>::of(&cDriver::ValueChanged), this,
            &cQMLContinuousControllerBackend::ValueChanged);
    connect(mDriver, &cDriver::ValuePropertyChanged, this, &cQMLContinuousControllerBackend::ValuePropertyChanged);
    connect(mDriver, &cDriver::rangeChanged, this, &cQMLContinuousControllerBackend::rangeChanged);
    // The unity point moves with the range; QML bindings on zeroValue must hear of it.
    connect(mDriver, &cDriver::rangeChanged, this, [this]() { emit zeroValueChanged(zeroValue()); });
}

cQMLContinuousControllerBackend::~cQMLContinuousControllerBackend()
{
    // Announced again by the base; holders let go at the first, while the driver is still here.
    emit AboutToBeDeleted();
    ReleaseDriver();
}

double cQMLContinuousControllerBackend::value() const
{
    return mDriver != nullptr ? mDriver->value() : 0.0;
}

int cQMLContinuousControllerBackend::networkValue() const
{
    return mDriver != nullptr ? mDriver->networkValue() : 0;
}

double cQMLContinuousControllerBackend::zeroValue() const
{
    return mDriver != nullptr ? mDriver->NormalisedValueOf(kUnityValue) : 0.0;
}

UWORD cQMLContinuousControllerBackend::range() const
{
    return mDriver != nullptr ? static_cast<UWORD>(mDriver->range()) : 0;
}

const char* cQMLContinuousControllerBackend::GetNetObjectName() const
{
    if (mDriver == nullptr || mDriver->GetAudioObject() == nullptr)
        return nullptr;
    return mDriver->GetAudioObject()->GetObjectName();
}

void cQMLContinuousControllerBackend::Link(const char* sourcePath, UWORD sourceParameter, bool remove,
                                           bool bidirectional)
{
    if (mDriver != nullptr)
        mDriver->Link(sourcePath, sourceParameter, remove, bidirectional);
}

void cQMLContinuousControllerBackend::LinkRange(const char* sourcePath, UWORD sourceParameter, bool remove)
{
    if (mDriver != nullptr)
        mDriver->LinkRange(sourcePath, sourceParameter, remove);
}

void cQMLContinuousControllerBackend::ReverseLink(const char* destinationPath, UWORD destinationParameter,
                                                  bool remove, bool bidirectional)
{
    if (mDriver != nullptr)
        mDriver->ReverseLink(destinationPath, destinationParameter, remove, bidirectional);
}

void cQMLContinuousControllerBackend::ReverseLinkRange(const char* destinationPath, UWORD destinationParameter,
                                                       bool remove)
{
    if (mDriver != nullptr)
        mDriver->ReverseLinkRange(destinationPath, destinationParameter, remove);
}

void cQMLContinuousControllerBackend::ReleaseDriver()
{
    if (mDriver == nullptr)
        return;
    // The manager keeps the driver's name without copying it: it must let go before the name
    // goes, or its next disconnection would read freed memory.
    cExternalControllerManagerBase* manager = GetExternalControllerManager();
    if (manager != nullptr && manager->GetConnectedWidget() == this)
        manager->DisconnectWidget(this);
    delete mDriver;
    mDriver = nullptr;
}

void cQMLContinuousControllerBackend::requestToggleExternalControl()
{
    const char* name = GetNetObjectName();
    if (name == nullptr)
        return;
    RequestToggleExternalControl(name, kValueParameter, kRangeParameter, CONTINUOUS_CONTROL);
}

void cQMLContinuousControllerBackend::setValue(double arg)
{
    if (mDriver != nullptr)
        mDriver->setValue(static_cast<float>(arg));
}

void cQMLContinuousControllerBackend::SetValue(double arg)
{
    setValue(arg);
}

void cQMLContinuousControllerBackend::SetNetworkValue(int arg)
{
    if (mDriver != nullptr)
        mDriver->SetNetworkValue(arg);
}

void cQMLContinuousControllerBackend::setRange(UWORD Min, UWORD Max, bool LevelType)
{
    if (mDriver != nullptr)
        mDriver->setRange(Min, Max, LevelType);
}

void cQMLContinuousControllerBackend::requstDisplayAsConnectedToExternalControl()
{
    if (!IsExternalControlEnabled())
        DisplayAsConnectedToExternalControl();
}

void cQMLContinuousControllerBackend::requstDisplayAsDisconnectedFromExternalControl()
{
    if (!IsExternalControlEnabled())
        DisplayAsDisconnectedFromExternalControl();
}
