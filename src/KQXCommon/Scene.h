#pragma once

#include "KQXCommon/SceneData.h"
#include "KQXCommon/SceneHeader.h"

class QIODevice;

// A scene: its header and its statuses. The rack and surface kinds add their recall filter,
// which the scene stream carries between header and data.
class cScene
{
public:
    cScene() = default;
    virtual ~cScene() = default;

    virtual bool WriteRecallFilter(QIODevice& device) const = 0;
    virtual bool ReadRecallFilter(QIODevice& device) = 0;

    // The header and the data; a recall filter stays as it is.
    void Clear();
    // The header, the data and the kind's recall filter: what an unstored scene holds.
    virtual void FullClear() { Clear(); }
    // The embedded recalls of other units go, and the header says so.
    void StripEmbeddedEntries();

    // Scene stream: version 1, the header, the recall filter, the data. The reader reads
    // every part it can and answers whether all of them were whole and valid.
    static constexpr UBYTE STREAM_VERSION = 1;
    bool Write(QIODevice& device) const;
    bool Read(QIODevice& device);

    cSceneHeader mHeader;
    cSceneData mData;

protected:
    // Copies belong to the kinds, which copy their filter with the rest.
    cScene(const cScene&) = default;
    cScene& operator=(const cScene&) = default;
};

QIODevice& operator<<(QIODevice& device, const cScene& scene);
QIODevice& operator>>(QIODevice& device, cScene& scene);
