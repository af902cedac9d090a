#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QWidget>

class cMeterWidget;

// One meter for a mono channel or two side by side for a stereo one, switchable at run
// time: the left meter doubles as the mono meter, the right one is shown only in stereo.
class cStereoReadyMeterContainer : public QWidget
{
    Q_OBJECT
public:
    explicit cStereoReadyMeterContainer(QWidget* parent);
    ~cStereoReadyMeterContainer() override;

    // Both meters as channel meters of the range; the container ends up mono.
    void SetupMeters(SWORD min, SWORD max);
    void SetStereo(bool stereo);
    bool IsStereo() const { return mStereo; }
    cMeterWidget* GetLeftMeter() const { return mLeftMeter; }
    cMeterWidget* GetRightMeter() const { return mRightMeter; }

    void SetNumericalScale(bool numerical);
    void SetScaleHidden(bool hidden);
    void SetActive(bool active);
    void SetSegmented(UBYTE count, const SWORD* thresholds);

    void EmitAboutToBeDeleted();
    // Generated form code gives placeholder style sheets that must not show.
    void setStyleSheet(const QString&) {}

signals:
    void AboutToBeDeleted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutMeters();

    cMeterWidget* mLeftMeter;
    cMeterWidget* mRightMeter;
    bool mStereo = false;
};
