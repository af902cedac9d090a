#pragma once

#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;
class cStereoImageDriver;

// The width and mode of one channel of an input pair: each channel hears a mix of its own
// input and its partner's. A channel whose pair is not a stereo channel passes its own input
// only, whatever is stored.
class cStereoImage : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 2;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0x2B55;
    static constexpr UWORD END_GUARD = 0x9771;
    static constexpr UWORD MAXIMUM_WIDTH = 100;
    enum : UWORD
    {
        P_WIDTH = PARAMETER_BASE,
        P_MODE = PARAMETER_BASE + 1,
    };
    enum eStereoImageMode : UBYTE
    {
        MODE_LEFT_RIGHT = 0,
        MODE_RIGHT_LEFT,
        MODE_LEFT_INVERTED_RIGHT,
        MODE_RIGHT_INVERTED_LEFT,
        MODE_MONO,
        MODE_LEFT_LEFT,
        MODE_RIGHT_RIGHT,
        MODE_MID_SIDE,
        LAST_MODE = MODE_MID_SIDE,
    };

    cStereoImage(cStereoImageDriver* driver, const char* name, UBYTE channel, cNonVolatileStorageManager* storage);
    ~cStereoImage() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void LoadDefaults();
    // The input configuration changed: a channel whose pair changed between mono and stereo
    // starts again from the defaults.
    void Reconfigure();

    UWORD GetWidth() const { return *mWidth; }
    UBYTE GetMode() const { return *mMode; }
    bool IsPaired() const { return mPaired; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaults(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    bool ReadPaired() const;
    void Apply();

    cStereoImageDriver* mDriver;
    UBYTE mChannel;
    bool mPaired;
    cNonVolatileBlock mBlock;
    UWORD* mWidth;
    UBYTE* mMode;
};
