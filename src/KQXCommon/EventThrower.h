#pragma once

#include <QObject>

// Sends the watcher's pings; lives on the watcher's thread.
class cEventThrower : public QObject
{
    Q_OBJECT
public:
    explicit cEventThrower(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void EventPing();
};
