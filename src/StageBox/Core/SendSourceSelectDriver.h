#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

class cInputMixerDriver;
class cNonVolatileStorageManager;

// Where the send of one mix channel takes its signal.
class cSendSourceSelectDriver : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cSendSourceSelectDriver(const char* name, UBYTE sendNumber, cNonVolatileStorageManager* storage, cInputMixerDriver* inputMixerDriver, bool unusedTail);
    ~cSendSourceSelectDriver() override;

    void ResetSource() { ++mSourceResets; }
    int GetSourceResets() const { return mSourceResets; }
    void SetSceneSafe(bool safe) { mSceneSafe = safe; }
    bool GetSceneSafe() const { return mSceneSafe; }

    const char* GetName() const { return mName.c_str(); }
    UBYTE GetSendNumber() const { return mSendNumber; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cInputMixerDriver* GetInputMixerDriver() const { return mInputMixerDriver; }
    bool GetUnusedTail() const { return mUnusedTail; }

private:
    std::string mName;
    UBYTE mSendNumber;
    cNonVolatileStorageManager* mStorage;
    cInputMixerDriver* mInputMixerDriver;
    bool mUnusedTail;
    int mSourceResets = 0;
    bool mSceneSafe = false;
};
