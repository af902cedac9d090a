#pragma once

#include "QtGUIComponents/qml/PEQQmlBandBase.h"

// A parametric band of the channel EQ (bell, shelves), also used for the low and high pass.
class cPEQQmlBand : public cPEQQmlBandBase
{
    Q_OBJECT
    Q_PROPERTY(eType type READ type WRITE setType)

public:
    enum eType
    {
        BELL = 0,
        LFSHELF = 1,
        HFSHELF = 2,
        LPASS = 3,
        HPASS = 4
    };
    Q_ENUM(eType)

    explicit cPEQQmlBand(QObject* parent = nullptr);

    eType type() const { return static_cast<eType>(mType); }
    // A plain store: QML sets the kind before the first calculation.
    void setType(eType type) { mType = type; }

    Q_INVOKABLE void setDragPos(int XPos, int YPos) override;
    Q_INVOKABLE void setPinchDelta(double PinchDelta) override;
    void UpdateSPlaneCalculation() override;
    void SetType(UBYTE Type) override;
    int GetType() const override { return mType; }

private:
    int mType;
};
