#pragma once

#include "KQXCommon/EventLog/BaseEventLogger.h"

// The event logger that keeps its events in memory only: what runs when no logger that
// writes files has been installed.
class cMemoryEventLogger : public cBaseEventLogger
{
    Q_OBJECT
public:
    explicit cMemoryEventLogger(QObject* parent = nullptr);

protected slots:
    void InitOnThread() override;
};
