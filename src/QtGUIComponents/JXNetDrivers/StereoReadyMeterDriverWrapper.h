#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

class cMeterWidget;
class cMeterWidgetDisplayDriver;
class cStereoReadyMeterContainer;

// Feeds the two meters of a stereo-ready container from two meter net objects ("L-M Ch" for
// the left or mono meter, "R Ch" for the right) and switches it between mono and stereo.
// Lives as a child of the container; GUI thread.
class cStereoReadyMeterDriverWrapper : public QObject
{
    Q_OBJECT
public:
    cStereoReadyMeterDriverWrapper(cStereoReadyMeterContainer* container, const char* name);
    ~cStereoReadyMeterDriverWrapper() override;

    // Unlike Link, neither removes an earlier link first.
    void LinkLeft(const char* sourcePath, UWORD sourceParameter, UBYTE remove);
    void LinkRight(const char* sourcePath, UWORD sourceParameter, UBYTE remove);
    // A right parameter of 0 links the left meter only. keepLinks: stereo switches leave the links.
    void Link(const char* sourcePath, UWORD leftParameter, UWORD rightParameter, UBYTE remove, bool keepLinks);
    void Unlink();
    void SetStereo(bool stereo);

    // The left driver's; null once the container has gone.
    const char* GetNetObjectName() const;
    cMeterWidgetDisplayDriver* GetLeftDriver() const { return mLeftDriver; }
    cMeterWidgetDisplayDriver* GetRightDriver() const { return mRightDriver; }
    bool IsLeftLinked() const { return mLeftLinked; }
    bool IsRightLinked() const { return mRightLinked; }

private slots:
    void MeterWidgetAboutToBeDeleted();

private:
    struct sSide
    {
        cMeterWidget* mMeter;
        cMeterWidgetDisplayDriver* mDriver;
        char* mPath;
        UWORD& mParameter;
        bool& mLinked;
    };
    void LinkSide(const sSide& side, const char* sourcePath, UWORD sourceParameter, UBYTE remove);
    sSide Left();
    sSide Right();
    void DeleteDrivers();

    cMeterWidgetDisplayDriver* mLeftDriver = nullptr;
    cMeterWidgetDisplayDriver* mRightDriver = nullptr;
    cStereoReadyMeterContainer* mContainer;
    char mLeftPath[128] = {};
    UWORD mLeftParameter = 0;
    bool mLeftLinked = false;
    char mRightPath[128] = {};
    UWORD mRightParameter = 0;
    bool mRightLinked = false;
    bool mStereo;
    bool mKeepLinks = false;
};
