#pragma once

#include "QtGUIComponents/qml/PEQQmlBandBase.h"

// The channel's high-pass filter: one of four slopes, independent of gain and width.
class cHPFQmlBand : public cPEQQmlBandBase
{
    Q_OBJECT

public:
    explicit cHPFQmlBand(QObject* parent = nullptr);

    void UpdateSPlaneCalculation() override;
    void SetType(UBYTE Type) override;
    int GetType() const override { return mType; }

private:
    int mType;
};
