#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"

#include <string>

class cFPGAInputProc;
class cNonVolatileStorageManager;
class cProcessingOrderingSelect;

// The processing order of one input channel; owns the select's net object.
class cProcessingOrderingSelectDriver : public cAudioDriver
{
public:
    cProcessingOrderingSelectDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAInputProc* inputProc,
                                    UBYTE channel);
    ~cProcessingOrderingSelectDriver() override;

    cProcessingOrderingSelect* GetProcessingOrderingSelect() const;
    UBYTE GetChannel() const { return mChannel; }

private:
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    cFPGAInputProc* mInputProc;
    UBYTE mChannel;
};
