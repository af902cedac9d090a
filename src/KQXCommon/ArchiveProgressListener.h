#pragma once

#include <QtGlobal>

// Told how far a packing run has got; the packer never owns or deletes its listener.
class cArchiveProgressListener
{
public:
    virtual void ArchiveProgress(qint64 bytesDone, qint64 bytesTotal) = 0;
    virtual void ArchiveFinished() = 0;

protected:
    ~cArchiveProgressListener() = default;
};
