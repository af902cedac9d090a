#include "KQXEditor/QmlUnit.h"

#include <QMetaObject>

cQmlUnit::cQmlUnit(const QHostAddress& address, const QString& name, const QString& findString, QObject* parent)
    : QObject(parent)
    , mAddress(address)
    , mName(name)
    , mFindString(findString)
    , mCorebox(findString == QLatin1String("KQX Find"))
{
    if (parent != nullptr && parent->metaObject()->indexOfSlot("SelectedUnitChanged()") >= 0)
        connect(this, SIGNAL(selectedChanged()), parent, SLOT(SelectedUnitChanged()));
}

cQmlUnit::~cQmlUnit()
{
    // The parent sees the selection go before the unit does.
    if (mSelected)
    {
        mSelected = false;
        emit selectedChanged();
    }
}

QString cQmlUnit::ipAddress() const
{
    return mAddress.toString().remove(QStringLiteral("::ffff:"));
}

void cQmlUnit::setSelected(bool selected)
{
    if (selected == mSelected)
        return;
    mSelected = selected;
    emit selectedChanged();
}
