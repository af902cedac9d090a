#pragma once

#include "JXNet/QT/ConnectionThreadControllerBase.h"

class cServerConnectionThreadWorker;

// Runs the accepting side of one link on its own thread.
class cServerConnectionThreadController : public cConnectionThreadControllerBase
{
    Q_OBJECT
public:
    cServerConnectionThreadController(UWORD connectionId, qintptr socketDescriptor);
    ~cServerConnectionThreadController() override;

    void Start();

private:
    cServerConnectionThreadWorker* mServerWorker;
};
