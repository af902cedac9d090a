#pragma once

#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"

// Interpretations the generic formats lack: delays in samples at 96 kHz shown as time or
// distance, the metering release and peak-hold settings, and a gain with a fixed offset.
// Read-only once made, like any format.
class sProjectCCFormat : public cJXCCFormat
{
    Q_OBJECT
public:
    enum eProjectCCType : int32_t
    {
        GAIN_MINUS_37_DB = 0,
        DELAY_SAMPLES_MS = 1,
        DELAY_SAMPLES_FEET = 2,
        DELAY_SAMPLES_METERS = 3,
        METER_RELEASE_MS = 4,
        METER_PEAK_HOLD = 5,
    };
    Q_ENUM(eProjectCCType)

    sProjectCCFormat(eProjectCCType kind, eJXCCTypeDecimalPlaces decimalPlaces);
    ~sProjectCCFormat() override = default;

    // For the distance kinds the exponent is the speed of sound in metres per second.
    cValueUnitStrings InterpretValue(UWORD value, double exponent) const override;

    eProjectCCType GetProjectType() const { return eProjectCCType(mProjectType); }

    // The shared format of each kind: one decimal for the gain, two for the delays and the
    // release, none for the peak hold. Null for an unknown kind.
    static const sProjectCCFormat* Predefined(eProjectCCType kind);

private:
    int32_t mProjectType;
};
