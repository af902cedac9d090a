#pragma once

#include "JXNet/Core/JXTypes.h"

class cFPGAMixProc;
class cUSBDriverFDSP;

// Builds and loads the FPGA mixer microcode for the current mixer configuration.
class cFPGAMixer
{
public:
    explicit cFPGAMixer(cUSBDriverFDSP* driver);
    virtual ~cFPGAMixer();
    cFPGAMixer(const cFPGAMixer&) = delete;
    cFPGAMixer& operator=(const cFPGAMixer&) = delete;

    void SetFPGAMixProc(cFPGAMixProc* mixProc) { mMixProc = mixProc; }
    cFPGAMixProc* GetFPGAMixProc() const { return mMixProc; }
    // Rebuilds one section of the microcode from the current configuration.
    void UpdateMicroCodeSection(UBYTE section);

    cUSBDriverFDSP* GetDriver() const { return mDriver; }

private:
    cUSBDriverFDSP* mDriver;
    cFPGAMixProc* mMixProc = nullptr;
    int mSectionUpdates[4] = {};
};
