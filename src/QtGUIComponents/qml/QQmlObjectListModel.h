#pragma once

#include "QtGUIComponents/qml/QQmlObjectListModelBase.h"

#include <QHash>
#include <QList>
#include <QMetaProperty>

// A QML list model of items of one QObject class; the item class's properties are the
// roles, and the role "qtObject" gives the item itself. Items are not owned unless parented.
template <typename T> class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    explicit QQmlObjectListModel(QObject* parent = nullptr, const QByteArray& displayRole = QByteArray(),
                                 const QByteArray& uidRole = QByteArray())
        : QQmlObjectListModelBase(parent), mDisplayRole(displayRole), mUidRole(uidRole)
    {
        const QMetaObject& meta = T::staticMetaObject;
        int role = Qt::UserRole;
        mRoles.insert(role++, QByteArrayLiteral("qtObject"));
        for (int i = 0; i < meta.propertyCount(); ++i)
            mRoles.insert(role++, QByteArray(meta.property(i).name()));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : mItems.count();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= mItems.count())
            return QVariant();
        T* item = mItems.at(index.row());
        const QByteArray name = role == Qt::DisplayRole ? mDisplayRole : mRoles.value(role);
        if (name.isEmpty())
            return QVariant();
        if (name == "qtObject")
            return QVariant::fromValue(static_cast<QObject*>(item));
        return item->property(name.constData());
    }
    QHash<int, QByteArray> roleNames() const override { return mRoles; }

    int count() const override { return mItems.count(); }
    QObject* get(int index) const override
    {
        return index >= 0 && index < mItems.count() ? mItems.at(index) : nullptr;
    }
    T* at(int index) const { return index >= 0 && index < mItems.count() ? mItems.at(index) : nullptr; }

    void append(T* item)
    {
        if (item == nullptr)
            return;
        const int row = mItems.count();
        beginInsertRows(QModelIndex(), row, row);
        mItems.append(item);
        endInsertRows();
        emit countChanged();
    }
    void clear()
    {
        if (mItems.isEmpty())
            return;
        beginResetModel();
        mItems.clear();
        endResetModel();
        emit countChanged();
    }
    const QList<T*>& toList() const { return mItems; }

private:
    QByteArray mDisplayRole;
    QByteArray mUidRole;
    QHash<int, QByteArray> mRoles;
    QList<T*> mItems;
};
