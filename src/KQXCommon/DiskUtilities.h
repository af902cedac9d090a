#pragma once

#include <QString>
#include <QtGlobal>

// Deletes a folder with everything in it, then each parent it leaves empty. Symbolic links
// inside are removed as links; what they point to is left alone.
void RecursivelyRemoveDirectory(QString folder);

// Bytes available to the user on the volume that holds the path (or its nearest existing
// parent); 0 when there is none.
qint64 GetAvailableDiskSpace(QString path);

// Flushes written files to the medium; the PC's file system needs nothing from us.
void SyncFileSystem();
