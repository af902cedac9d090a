#pragma once

#include "JXNet/Core/NetObjct.h"
#include "StageBox/Core/Processing/InformingObject.h"

#include <string>

// Between a channel's processing block and the screens: an intermediate stands for the
// block of a channel or stereo pair. Its first target (the left or only channel's object)
// is linked to it by name, as a rule both ways and synchronised, so that it learns the
// object's values at start; the second target (the right channel of a pair) only hears what
// the intermediate sends, so the two objects of a pair stay equal. The second name is
// empty for a mono channel.
class cChannelIntermediateBase : public cInformingObject<cNetObject>
{
public:
    cChannelIntermediateBase(const char* name, UWORD numberOfParameters, const char* firstDriverName,
                             const char* secondDriverName);
    ~cChannelIntermediateBase() override;

    const char* GetName() const { return mName.c_str(); }
    const char* GetFirstDriverName() const { return mFirstDriverName.c_str(); }
    const char* GetSecondDriverName() const { return mSecondDriverName.c_str(); }
    bool HasSecondTarget() const { return !mSecondDriverName.empty(); }

protected:
    // (first target, its parameter) -> (this, own parameter).
    void LinkFirstTarget(UWORD targetParameter, UWORD ownParameter, bool bidirectional, bool sync);
    // (source path, its parameter) -> (this, own parameter).
    void LinkFrom(const char* sourcePath, UWORD sourceParameter, UWORD ownParameter, bool bidirectional, bool sync);
    // (this, own parameter) -> (second target, its parameter), one way and unsynchronised;
    // nothing for a mono channel.
    void LinkSecondTarget(UWORD ownParameter, UWORD targetParameter);

private:
    std::string mName;
    std::string mFirstDriverName;
    std::string mSecondDriverName;
};
