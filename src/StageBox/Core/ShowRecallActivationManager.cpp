#include "StageBox/Core/ShowRecallActivationManager.h"

cShowRecallActivationManager::cShowRecallActivationManager(cSystemBusyStatusManager* busyStatus)
    : cNetObject("Show Recall Activation Manager", NUMBER_OF_PARAMETERS, true), mBusyStatus(busyStatus)
{
}

cShowRecallActivationManager::~cShowRecallActivationManager()
{
    UnregisterNetworkObject();
}

void cShowRecallActivationManager::SetEditorMode(bool on, const char* unitPrefix, bool requestAtOnce)
{
    mEditorMode = on;
    mRequestAtOnce = on && requestAtOnce;
    mUnitPrefix = on && unitPrefix != nullptr ? unitPrefix : "";
}

// Preparations and releases that a busy system holds back are retried from the tick; with
// no activation requested yet there is nothing to retry.
void cShowRecallActivationManager::ActionTick()
{
}
