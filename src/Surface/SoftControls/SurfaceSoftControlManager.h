#pragma once

#include "JXNet/Core/NetObjct.h"

#include <vector>

class cNonVolatileStorageManager;

// The surface's user keys: their soft settings, the live controls that carry them out and
// their part in scenes. The surface core owns it and tells it of configuration, role and
// scene-safe changes; the controls are rebuilt from the next tick.
class cSurfaceSoftControlManager : public cNetObject
{
public:
    static constexpr const char* OBJECT_NAME = "Surface Soft Controls";
    static constexpr int NUMBER_OF_SOFT_KEYS = 26;
    // Key presses on 4096 + key; the switch settings from 4148, the LED settings from 4174.
    static constexpr UWORD NUMBER_OF_PARAMETERS = 104;

    cSurfaceSoftControlManager(cNonVolatileStorageManager& storage, const UBYTE* updateFilters);
    ~cSurfaceSoftControlManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    // inputFollows: the rack sends its input configuration next; both then reach the
    // controls together.
    void MixerConfigurationChanged(bool inputFollows);
    void InputConfigurationChanged();
    void RecreateAllSoftControls();
    // The 26 key flags of the safes in force for a recall.
    void SetSoftKeySafes(const UBYTE* safes);

    bool IsSoftKeySafe(int key) const { return key >= 0 && key < NUMBER_OF_SOFT_KEYS && mSoftKeySafes[key] != 0; }
    bool IsMixerConfigurationPending() const { return mMixerConfigurationPending; }
    bool IsMixerConfigurationChanged() const { return mMixerConfigurationChanged; }
    bool IsInputConfigurationChanged() const { return mInputConfigurationChanged; }
    int GetRecreateAllCount() const { return mRecreateAllCount; }
    const std::vector<UBYTE>& GetSceneStatus() const { return mSceneStatus; }

private:
    void AnswerStatus(const cJXNetMessage& request);

    cNonVolatileStorageManager& mStorage;
    const UBYTE* mUpdateFilters;
    UBYTE mSoftKeySafes[NUMBER_OF_SOFT_KEYS] = {};
    bool mMixerConfigurationPending = false;
    bool mMixerConfigurationChanged = false;
    bool mInputConfigurationChanged = false;
    int mRecreateAllCount = 0;
    // The keys' settings in their scene form, as last stored or recalled.
    std::vector<UBYTE> mSceneStatus;
};
