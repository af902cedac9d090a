#pragma once

#include "JXNet/QT/ConnectionThreadControllerBase.h"

class cClientConnectionThreadWorker;

// Runs the connecting side of one link on its own thread.
class cClientConnectionThreadController : public cConnectionThreadControllerBase
{
    Q_OBJECT
public:
    cClientConnectionThreadController(UWORD connectionId, const std::string& hostName);
    ~cClientConnectionThreadController() override;

    void Start();

    bool IsConnected() const;
    bool IsAddressResolved() const;
    int GetAttemptErrorCode() const;
    // True when the attempt ended within the time given.
    bool WaitForAttempt(int timeoutMs);

signals:
    void FinishedAttemptingConnection();

private:
    cClientConnectionThreadWorker* mClientWorker;
};
