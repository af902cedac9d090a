#pragma once

#include <QObject>
#include <QQmlIncubationController>

// Gives asynchronous QML object creation 2 ms of every pass of the GUI event loop while
// objects are pending, and no timer at all while nothing is.
class cQMLIncubationController : public QObject, public QQmlIncubationController
{
    Q_OBJECT
public:
    explicit cQMLIncubationController(QObject* parent = nullptr);

    bool IsTimerRunning() const { return mTimerId != 0; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void incubatingObjectCountChanged(int count) override;

private:
    int mTimerId = 0;
};
