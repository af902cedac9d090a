#include "JXNet/QT/ThreadWorker.h"
#include "JXNet/QT/ThreadHandOff.h"

cThreadWorker::cThreadWorker(QObject* parent)
    : QObject(parent)
{
}

cThreadWorker::~cThreadWorker()
{
    // The last of this thread's work: whoever waits for the thread to finish comes after.
    HandOff(thread());
}

void cThreadWorker::InitOnThread()
{
}
