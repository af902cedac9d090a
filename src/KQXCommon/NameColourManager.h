#pragma once

#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;

// Short names and colour numbers of every channel strip of one kind, kept in parameter
// memory and published as parameters: channel i's name is 4096 + i, its colour 4096 + n + i.
class cNameColourManager : public cNetObject
{
public:
    static constexpr int NAME_LENGTH = 8;
    static constexpr int NAME_SIZE = NAME_LENGTH + 1;
    static constexpr UWORD START_MAGIC = 0xC1D6;
    static constexpr UWORD END_MAGIC = 0xD2C8;
    static constexpr UBYTE STATUS_VERSION = 1;

    cNameColourManager(const char* name, UBYTE channels, UBYTE defaultColour, const char* defaultPrefix,
                       cNonVolatileStorageManager* storage, UBYTE firstNumber);
    ~cNameColourManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetNumberOfChannels() const { return mChannels; }
    // Empty for a channel number not below the count.
    const char* GetName(UBYTE channel) const;
    void SetName(UBYTE channel, const char* name);
    UBYTE GetColour(UBYTE channel) const;
    void SetColour(UBYTE channel, UBYTE colour);
    void SetColourQuietly(UBYTE channel, UBYTE colour);

    void SetSafe(UBYTE channel, bool safe);
    void SetSceneUpdateFilter(UBYTE channel, bool filter);
    void ClearSceneUpdateFilters();
    bool HasChanges() const;
    bool IsTrackingChanges() const { return mTracking; }

    bool GetNameSkipFlag(bool update, UBYTE channel) const;
    bool GetColourSkipFlag(bool update, UBYTE channel) const;

    UWORD GetStatusLength() const { return static_cast<UWORD>(10 * mChannels + 1); }

private:
    struct sNameSlot
    {
        char mText[NAME_SIZE];
    };

    // Loads a status message into the given names and colours (the live ones or a copy).
    void LoadStatus(const cJXNetMessage& message, sNameSlot* const* names, UBYTE* colours, bool force, bool update);
    void PackStatus(cJXNetMessage& message, const sNameSlot* const* names, const UBYTE* colours) const;
    void AbsoluteUpdate(const cJXNetMessage& message);
    void SendName(UBYTE channel);
    void SendColour(UBYTE channel);
    void SendParameter(UWORD method, const void* data, UWORD length);
    void ReplyStatus(const cJXNetMessage& request, UWORD method, const sNameSlot* const* names,
                     const UBYTE* colours);
    static void StoreName(char* target, const cJXNetMessage& message, UWORD offset, UWORD available);

    UBYTE mChannels;
    UWORD* mStartMarker = nullptr;
    sNameSlot** mNames = nullptr;
    UBYTE* mColours = nullptr;
    UWORD* mEndMarker = nullptr;
    bool* mSafe = nullptr;
    bool* mFilter = nullptr;
    bool* mNameChanged = nullptr;
    bool* mColourChanged = nullptr;
    bool mTracking = false;
    // Stands in for parameter memory when there is none.
    UBYTE* mFallback = nullptr;
};
