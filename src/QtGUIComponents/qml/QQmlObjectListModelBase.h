#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QObject>

// The non-template part of the QML list model of QObject items: what QML sees.
class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit QQmlObjectListModelBase(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    virtual int count() const = 0;
    Q_INVOKABLE virtual QObject* get(int index) const = 0;

signals:
    void countChanged();
};
