#pragma once

#include "JXNet/Core/JXTypes.h"

class cDCALevelsAndMutes;
class cDSPM5637x;
class cMonitorMixer;
class cNonVolatileStorageManager;

// Drives the monitor mixer on the two monitor DSPs: the wedge and IEM level words on the first,
// and each DSP's PFL trim word for its own PAFL bus.
class cMonitorMixerDriver
{
public:
    static constexpr UWORD PFL_TRIM_ADDRESS = 2221;
    static constexpr UWORD WEDGE_LEVEL_ADDRESS = 2222;
    static constexpr UWORD IEM_LEVEL_ADDRESS = 2223;
    // A level of 0 dB sits about 24 dB below full scale on the outputs.
    static constexpr int OUTPUT_OFFSET = -6164;
    // Below this the offset level leaves the coefficient table.
    static constexpr int LOWEST_OUTPUT_LEVEL = -26603;

    cMonitorMixerDriver(cDSPM5637x* firstDSP, cDSPM5637x* secondDSP, cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca);
    virtual ~cMonitorMixerDriver();
    cMonitorMixerDriver(const cMonitorMixerDriver&) = delete;
    cMonitorMixerDriver& operator=(const cMonitorMixerDriver&) = delete;

    void SetWedgeLevel(SWORD level);
    void SetIEMLevel(SWORD level);
    void SetPFLTrim(UBYTE bus, SWORD gain);

    cMonitorMixer* GetMonitorMixer() const { return mMonitorMixer; }

    cDSPM5637x* GetFirstDSP() const { return mFirstDSP; }
    cDSPM5637x* GetSecondDSP() const { return mSecondDSP; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }

private:
    void WriteOutputLevel(UWORD address, SWORD level);

    cDSPM5637x* mFirstDSP;
    cDSPM5637x* mSecondDSP;
    cNonVolatileStorageManager* mStorage;
    cDCALevelsAndMutes* mDca;
    cMonitorMixer* mMonitorMixer = nullptr;
};
