#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

// Virtual sound check switching of one input or stereo pair.
class cVirtualSoundCheckIntermediate : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cVirtualSoundCheckIntermediate(const char* name, UBYTE channel, bool stereo);
    ~cVirtualSoundCheckIntermediate() override;

    const char* GetName() const { return mName.c_str(); }
    UBYTE GetChannel() const { return mChannel; }
    bool GetStereo() const { return mStereo; }

private:
    std::string mName;
    UBYTE mChannel;
    bool mStereo;
};
