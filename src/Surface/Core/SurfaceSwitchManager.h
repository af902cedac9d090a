#pragma once

#include "JXNet/Core/NetObjct.h"

#include <vector>

// "Surface Switch Manager": the seven panel keys that put the surface into a mode (Setup,
// Listen, Copy, Paste, Reset, Safes, Freeze In Layers), of which at most one is active.
class cSurfaceSwitchManager : public cNetObject
{
public:
    static constexpr const char* OBJECT_NAME = "Surface Switch Manager";
    enum eMode : UBYTE
    {
        MODE_SETUP = 1,
        MODE_LISTEN,
        MODE_COPY,
        MODE_PASTE,
        MODE_RESET,
        MODE_SAFES,
        MODE_FREEZE_IN_LAYERS,
        NUMBER_OF_MODES = 7
    };

    explicit cSurfaceSwitchManager(const char* name = OBJECT_NAME);
    ~cSurfaceSwitchManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Every active mode goes off, and says so.
    void ReleaseCurrentSwitches();
    bool IsModeActive(UBYTE mode) const;

private:
    void InformMode(UBYTE mode, UBYTE value);

    std::vector<UBYTE> mActiveModes;
};
