#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

class cNonVolatileStorageManager;

// Attributes shared by a type of parametric EQ.
class cPEQAttributesNetObject : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager* storage, int unused);
    ~cPEQAttributesNetObject() override;

    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    int mUnused;
};
