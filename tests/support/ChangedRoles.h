#pragma once

#include <QAbstractItemModel>
#include <QVector>
#include <functional>

// The roles a model reports through dataChanged while the change runs.
inline QVector<int> ChangedRoles(QAbstractItemModel& model, const std::function<void()>& change)
{
    QVector<int> roles;
    const QMetaObject::Connection connection = QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [&roles](const QModelIndex&, const QModelIndex&, const QVector<int>& changed) { roles += changed; });
    change();
    QObject::disconnect(connection);
    return roles;
}
