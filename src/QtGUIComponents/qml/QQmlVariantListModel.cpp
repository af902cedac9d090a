#include "QtGUIComponents/qml/QQmlVariantListModel.h"

namespace
{
const int kVariantRole = Qt::UserRole;
}

QQmlVariantListModel::QQmlVariantListModel(QObject* parent) : QAbstractListModel(parent) {}

int QQmlVariantListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mItems.count();
}

QVariant QQmlVariantListModel::data(const QModelIndex& index, int role) const
{
    if (role != kVariantRole || !index.isValid() || index.parent().isValid())
        return QVariant();
    return get(index.row());
}

bool QQmlVariantListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != kVariantRole || !index.isValid() || index.parent().isValid() || index.row() >= mItems.count())
        return false;
    mItems[index.row()] = value;
    emit dataChanged(index, index, {kVariantRole});
    return true;
}

QHash<int, QByteArray> QQmlVariantListModel::roleNames() const
{
    return {{kVariantRole, QByteArrayLiteral("qtVariant")}};
}

QVariant QQmlVariantListModel::get(int idx) const
{
    return idx >= 0 && idx < mItems.count() ? mItems.at(idx) : QVariant();
}

void QQmlVariantListModel::append(const QVariant& item)
{
    const int row = mItems.count();
    beginInsertRows(QModelIndex(), row, row);
    mItems.append(item);
    endInsertRows();
    emit countChanged();
}

void QQmlVariantListModel::clear()
{
    if (mItems.isEmpty())
        return;
    beginResetModel();
    mItems.clear();
    endResetModel();
    emit countChanged();
}
