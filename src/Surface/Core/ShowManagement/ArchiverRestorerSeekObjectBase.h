#pragma once

#include "JXNet/Core/SeekObject.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

// A show module that first finds one live net object by name and then exchanges status
// messages with it. The derived constructor starts the search with FindObject.
class cArchiverRestorerSeekObjectBase : public cArchiverRestorerBase, public cSeekObject
{
public:
    explicit cArchiverRestorerSeekObjectBase(const char* objectName);
    ~cArchiverRestorerSeekObjectBase() override;

protected:
    // A not-found answer (connection id 0xFFFF) keeps what an earlier answer found.
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    bool mObjectFound = false;
    UWORD mObjectConnectionId = 0;
    UWORD mObjectHandle = 0;
};
