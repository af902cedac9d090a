#include "QtGUIComponents/qml/QMLListBoxBackend.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/qml/QQmlVariantListModel.h"

namespace
{
constexpr UWORD kDeltaParameter = 4097;
constexpr UBYTE kReadDivisor = 50;
} // namespace

cQMLListBoxBackend::cQMLListBoxBackend(const char* netObjectName, const QStringList& descriptions,
                                       const QList<UBYTE>& values, const cControlData& controlData,
                                       QObject* parent)
    : cQMLUserControl(controlData, parent)
    , mDriver(new cQtSignalSlotListBoxDriver(netObjectName, values, kReadDivisor))
    , mDescriptions(new QQmlVariantListModel(this))
{
    for (const QString& description : descriptions)
        mDescriptions->append(description);
    connect(mDriver, &cQtSignalSlotListBoxDriver::ValueChanged, this, &cQMLListBoxBackend::driverValueChanged);
    connect(mDriver, &cQtSignalSlotListBoxDriver::CurrentIndexChanged, this,
            &cQMLListBoxBackend::driverValueChanged);
}

cQMLListBoxBackend::~cQMLListBoxBackend()
{
    // Announced again by the base; holders let go at the first, while the driver is still here.
    emit AboutToBeDeleted();
    // The manager keeps the driver's name without copying it: it lets go before the name goes.
    cExternalControllerManagerBase* manager = GetExternalControllerManager();
    if (manager != nullptr && manager->GetConnectedWidget() == this)
        manager->DisconnectWidget(this);
    delete mDriver;
    mDriver = nullptr;
}

int cQMLListBoxBackend::currentIndex() const
{
    return mDriver->currentIndex();
}

QString cQMLListBoxBackend::currentDescription() const
{
    const int index = mDriver->currentIndex();
    if (index < mDescriptions->count())
        return index >= 0 ? mDescriptions->get(index).toString() : QString();
    LogError(JX_HERE, "List box index out of range");
    return QString();
}

int cQMLListBoxBackend::value() const
{
    return mDriver->GetValue();
}

void cQMLListBoxBackend::AddSourceLink(const char* sourcePath, UWORD sourceParameter, bool remove, bool sync)
{
    mDriver->Link(sourcePath, sourceParameter, remove, sync, true);
}

void cQMLListBoxBackend::AddEntry(UBYTE value, const QString& description)
{
    mDriver->AppendValue(value);
    mDescriptions->append(description);
}

void cQMLListBoxBackend::ClearEntries()
{
    mDriver->ClearValues();
    mDescriptions->clear();
}

void cQMLListBoxBackend::driverValueChanged()
{
    emit currentIndexChanged(currentIndex());
    emit currentDescriptionChanged(currentDescription());
    emit valueChanged(static_cast<UBYTE>(value()));
}

void cQMLListBoxBackend::setCurrentIndex(int arg)
{
    mDriver->SetCurrentIndex(arg);
}

void cQMLListBoxBackend::setValue(UBYTE arg)
{
    mDriver->SetValue(arg);
}

void cQMLListBoxBackend::requestToggleExternalControl()
{
    const char* name = mDriver->GetNetObjectName();
    if (name == nullptr)
        return;
    RequestToggleExternalControl(name, kDeltaParameter, 0, DELTA_CONTROL);
}

void cQMLListBoxBackend::requestDisconnectExternalControl()
{
    cExternalControllerManagerBase* manager = GetExternalControllerManager();
    if (manager != nullptr && manager->GetConnectedWidget() == this)
        manager->DisconnectWidget(this);
}
