#include "JXNet/QT/ThreadWorker.h"

cThreadWorker::cThreadWorker(QObject* parent)
    : QObject(parent)
{
}

cThreadWorker::~cThreadWorker() = default;

void cThreadWorker::InitOnThread()
{
}
