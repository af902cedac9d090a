#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QDir>

// The interface of a show module: it writes its feature's data into a show folder and reads
// it back. The show file manager calls Archive or Restore once and then polls the completion
// and progress queries until the module is done, so a module may finish after messages to and
// from live objects.
class cArchiverRestorerBase
{
public:
    cArchiverRestorerBase() = default;
    virtual ~cArchiverRestorerBase() {}

    virtual bool IsArchiveComplete() { return true; }
    virtual bool IsRestoreComplete() { return true; }
    // The progress units this module stands for in the show file manager's total.
    virtual UWORD GetProgressSteps() { return 1; }
    virtual UWORD GetArchiveProgress() { return IsArchiveComplete() ? 1 : 0; }
    virtual UWORD GetRestoreProgress() { return IsRestoreComplete() ? 1 : 0; }
    virtual void Archive(QDir showFolder) = 0;
    // showVersion: the show's layout version (2 to 10), so older shows can be read.
    virtual void Restore(QDir showFolder, UBYTE showVersion) = 0;
    // True when a partial recall, which leaves the configuration and rack side alone, restores it.
    virtual bool TakesPartInPartialRecall() { return false; }
    // Asked once the archive is complete: true when the module could not write all of its
    // data, so that the show store does not report a show that lacks it as good.
    virtual bool HasArchiveFailed() { return false; }

protected:
    cArchiverRestorerBase(const cArchiverRestorerBase&) = default;
    cArchiverRestorerBase& operator=(const cArchiverRestorerBase&) = default;
};
