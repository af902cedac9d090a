#pragma once

#include "JXNet/Core/NetObjct.h"
#include "StageBox/Core/ChannelSourcePoints.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;
class cSendSourceSelectDriver;

// The tap point all inputs' sends to one mix take, and the alternate tap the PAFL mixes use for
// inputs on the automatic mic mixer. An inactive object stores and reports but drives nothing.
class cSendSourceSelect : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 2;
    static constexpr UWORD START_GUARD = 0xA125;
    static constexpr UWORD END_GUARD = 0x3212;
    static constexpr UBYTE STATUS_VERSION = 2;
    static constexpr ULONG DEFAULT_SEND_SOURCE = INPUT_SOURCE_POST_DELAY;
    static constexpr ULONG DEFAULT_ALTERNATE_SEND_SOURCE = INPUT_SOURCE_POST_PREAMP;
    enum : UWORD
    {
        P_SEND_SOURCE = PARAMETER_BASE,
        P_ALTERNATE_SEND_SOURCE = PARAMETER_BASE + 1,
    };

    cSendSourceSelect(cSendSourceSelectDriver* driver, const char* name, cNonVolatileStorageManager* storage,
                      bool inactive);
    ~cSendSourceSelect() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ResetToDefaults();
    void SetSafe(bool safe) { SetSceneSafe(safe ? 1 : 0); }
    bool IsSafe() const { return GetSceneSafe() != 0; }
    bool IsInactive() const { return mInactive; }
    ULONG GetSendSource() const { return *mSendSource; }
    ULONG GetAlternateSendSource() const { return *mAlternateSendSource; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override;
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void Apply(ULONG value, bool alternate);

    cSendSourceSelectDriver* mDriver;
    const bool mInactive;
    cNonVolatileBlock mBlock;
    ULONG* mSendSource;
    ULONG* mAlternateSendSource;
};
