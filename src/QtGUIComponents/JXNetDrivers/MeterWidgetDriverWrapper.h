#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

class cMeterWidgetBase;
class cMeterWidgetDisplayDriver;

// Ties a meter widget to a meter net object and keeps the meter's one link to its source.
// Lives as a child of the widget; GUI thread.
class cMeterWidgetDriverWrapper : public QObject
{
    Q_OBJECT
public:
    cMeterWidgetDriverWrapper(cMeterWidgetBase* meter, const char* name);
    ~cMeterWidgetDriverWrapper() override;

    // remove 0 replaces the current link; any other value takes the given link down.
    void Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove);
    void Unlink();

    // Null once the widget has gone.
    const char* GetNetObjectName() const;
    void SetBallistics(SWORD attackStep, SWORD decayStep);
    void SetAttackStep(SWORD attackStep);
    void SetDecayStep(SWORD decayStep);
    void ResetMeter();

    bool IsLinked() const { return mLinked; }
    cMeterWidgetDisplayDriver* GetDisplayDriver() const { return mDisplayDriver; }

private slots:
    void MeterWidgetAboutToBeDeleted();

private:
    void DeleteDriver();

    cMeterWidgetDisplayDriver* mDisplayDriver = nullptr;
    cMeterWidgetBase* mMeterWidget;
    char mLinkedPath[128] = {};
    UWORD mLinkedParameter = 0;
    bool mLinked = false;
};
