#pragma once

#include "JXNet/Core/JXTypes.h"

#include <functional>

class cJXNetMessage;
class QIODevice;

// The statuses of a scene: packed entries, one per object, each a big-endian UWORD length L,
// then the object's name with its terminating zero and its status payload (L bytes in all).
// The buffer is allocated once with the record; copies take only the bytes in use.
class cSceneData
{
public:
    static constexpr ULONG BUFFER_SIZE = 450000;
    static constexpr ULONG MAXIMUM_LENGTH = BUFFER_SIZE - 1;
    // Scene data travels between net objects as its length, then chunks of at most this.
    static constexpr UWORD CHUNK_SIZE = 35000;
    static constexpr UBYTE STREAM_VERSION = 1;
    static constexpr char STREAM_SENTINEL = 'I';
    static constexpr const char* EMBEDDED_SCENE_RECALL = "Embedded Scene Recall";
    static constexpr const char* SCENE_CUSTOM_MIDI = "Scene Custom MIDI";

    cSceneData();
    cSceneData(const cSceneData& other);
    cSceneData& operator=(const cSceneData& other);
    virtual ~cSceneData();

    // Length 0; the bytes stay where they are.
    void Clear() { mLength = 0; }
    ULONG GetLength() const { return mLength; }
    // Refuses, and reports, a length beyond the largest scene.
    bool SetLength(ULONG length);
    UBYTE* GetBuffer() { return mBuffer; }
    const UBYTE* GetBuffer() const { return mBuffer; }

    // Equal lengths and equal bytes in use.
    bool operator==(const cSceneData& other) const;
    bool operator!=(const cSceneData& other) const { return !(*this == other); }

    // Stream form: version, ULONG length, the bytes, the sentinel "I". The reader answers
    // whether it read a whole record. A wrong version reads nothing more and leaves the
    // record as it was; a length beyond the largest scene is refused before anything is
    // read, and every later failure leaves length 0.
    bool Write(QIODevice& device) const;
    bool Read(QIODevice& device);

    // Sends the data as a transfer: the message's routing and method stay as the caller set
    // them; its payload becomes the length, then each chunk in turn.
    void SendData(cJXNetMessage& message, const std::function<void(const cJXNetMessage&)>& send) const;
    // Through the registry, as net objects send.
    void SendData(cJXNetMessage& message) const;

    // Receiving a transfer: position is the receiver's running position. A length above the
    // largest scene, or a chunk that would pass the announced length, is refused and
    // reported before anything is copied, and leaves length 0.
    enum eTransferState
    {
        TRANSFER_FAILED,
        TRANSFER_INCOMPLETE,
        TRANSFER_COMPLETE,
    };
    eTransferState ReceiveLength(const cJXNetMessage& message, ULONG& position);
    eTransferState ReceiveChunk(const cJXNetMessage& message, ULONG& position);

    // Entries, walked in order; whatever follows the last whole entry is left alone.
    int CountEntries(const char* name) const;
    // Removes every entry the test picks by name, keeping the others in order; answers
    // how many went.
    int RemoveEntries(const std::function<bool(const char* name)>& remove);
    // Before a whole scene is stored again its embedded recalls and custom MIDI go.
    void StripEmbeddedAndMIDIEntries();

private:
    UBYTE* mBuffer;
    ULONG mLength = 0;
};

QIODevice& operator<<(QIODevice& device, const cSceneData& data);
QIODevice& operator>>(QIODevice& device, cSceneData& data);
