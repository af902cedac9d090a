#pragma once

#include <QObject>

// The object that does a thread's work. It is moved to its controller's thread by
// cThreadController::Start and deleted there when the thread finishes; nobody else deletes it.
class cThreadWorker : public QObject
{
    Q_OBJECT
public:
    explicit cThreadWorker(QObject* parent = nullptr);
    ~cThreadWorker() override;

protected slots:
    // Runs on the worker's thread as soon as it starts: objects created here (sockets,
    // timers) belong to that thread.
    virtual void InitOnThread();

private:
    friend class cThreadController;
};
