#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QString>

class cJXNetMessage;
class QIODevice;

// What a scene is called and how it behaves, apart from the statuses it holds. Names and
// descriptions travel as 8-bit text in fields of 20 and 300 bytes; the setters and every
// writer cut a longer text at a character boundary so that it fits its field.
class cSceneHeader
{
public:
    static constexpr int NAME_SIZE = 20;
    static constexpr int DESCRIPTION_SIZE = 300;
    static constexpr UWORD MESSAGE_SIZE = 328;
    // Stream form: the version byte, then a record of 327 bytes ending in the sentinel.
    static constexpr UBYTE STREAM_VERSION = 1;
    static constexpr int STREAM_RECORD_SIZE = 327;
    static constexpr char STREAM_SENTINEL = ';';

    // Both texts empty, no cross-fade, every flag false.
    cSceneHeader();
    void Clear();

    void SetName(const QString& name) { mName = FitText(name, NAME_SIZE); }
    void SetDescription(const QString& description) { mDescription = FitText(description, DESCRIPTION_SIZE); }

    bool operator==(const cSceneHeader& other) const;
    bool operator!=(const cSceneHeader& other) const { return !(*this == other); }

    // The 328-byte header message from payload offset 0. The reader refuses, and reports,
    // a message too short to hold it.
    void PackJXNetMessage(cJXNetMessage& message) const;
    bool UnpackJXNetMessage(const cJXNetMessage& message);

    // Stream form: the writer answers whether every write was taken, the reader whether it
    // read a whole header with its sentinel.
    bool Write(QIODevice& device) const;
    bool Read(QIODevice& device);

    QString mName;
    QString mDescription;
    UWORD mCrossFadeTime; // 1/256 s; 0 is none
    bool mLocked;         // may not be stored over, renamed, described or deleted
    bool mStored;         // holds stored statuses
    bool mRecallFilter;   // the recall filter names at least one group
    bool mEmbeddedRecall; // the data holds at least one embedded recall of another unit

private:
    static QString FitText(const QString& text, int fieldSize);
};

QIODevice& operator<<(QIODevice& device, const cSceneHeader& header);
QIODevice& operator>>(QIODevice& device, cSceneHeader& header);
