#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/NetObjct.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

class cChannelMapper;
class cNonVolatileStorageManager;

// The polarity flag of every output socket of the rack, one parameter each. A change makes
// the patch bay patch that socket again with the new polarity.
class cOutputPolarity : public cNetObject
{
public:
    enum eGroup : UBYTE
    {
        GROUP_LOCAL = 0,
        GROUP_VQ12,
        GROUP_VQ34,
        GROUP_PORT_1,
        GROUP_PORT_2,
        GROUP_PORT_3,
        GROUPS,
    };

    static constexpr UWORD FLAGS = 480;
    // The three 32-flag groups come first; a version-1 status holds only them.
    static constexpr UWORD SHORT_GROUP_FLAGS = 96;
    static constexpr UBYTE STATUS_VERSION = 2;
    static constexpr UWORD STATUS_LENGTH = FLAGS + 1;
    static constexpr UWORD VERSION_1_LENGTH = SHORT_GROUP_FLAGS + 1;
    static constexpr UWORD START_GUARD = 0x3725;
    static constexpr UWORD END_GUARD = 0x6FBC;

    cOutputPolarity(const char* name, cNonVolatileStorageManager* storage, cChannelMapper* patchBay);
    ~cOutputPolarity() override;
    cOutputPolarity(const cOutputPolarity&) = delete;
    cOutputPolarity& operator=(const cOutputPolarity&) = delete;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Flag index 0..479 in parameter order.
    bool IsInverted(UWORD index) const { return index < FLAGS && *FlagAt(mFlags, index) != 0; }
    bool IsLocalInverted(UBYTE output) const { return output < 32 && IsInverted(output); }
    bool IsVQ12Inverted(UBYTE output) const { return output < 32 && IsInverted(static_cast<UWORD>(32 + output)); }
    bool IsVQ34Inverted(UBYTE output) const { return output < 32 && IsInverted(static_cast<UWORD>(64 + output)); }
    bool IsPortInverted(UBYTE slot, UBYTE output) const
    {
        return slot < 3 && output < 128 && IsInverted(static_cast<UWORD>(96 + 128 * slot + output));
    }

    // The rack's global scene safes set every entry's safe byte to one value.
    void SetSceneSafes(UBYTE safe);
    bool IsSceneSafe(UWORD index) const { return index < FLAGS && mSafes[index] != 0; }
    bool IsTracking() const { return mTracking; }
    bool HasChanged(UWORD index) const { return index < FLAGS && mChanged[index] != 0; }

private:
    static UBYTE* FlagAt(UBYTE* const* groups, UWORD index);
    void SetStatus(const cJXNetMessage& message, UBYTE* const* target, const UBYTE* safes, bool quiet,
                   bool ignoreSafes);
    void ReplyStatus(const cJXNetMessage& request, UBYTE* const* flags);
    void CopyDefaultToCurrent();
    void Reapply(UWORD index);
    void SendFlag(UWORD index, UBYTE value);

    cChannelMapper* mPatchBay;
    cNonVolatileBlock mBlock;
    UBYTE* mFlags[GROUPS] = {};
    UBYTE mSafes[FLAGS] = {};
    UBYTE mChanged[FLAGS] = {};
    bool mTracking = false;
    cJXNetMessage mOutgoing;
};
