#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"

#include "QtGUIComponents/Widgets/MeterWidget.h"

namespace
{
// The channel meters' scale reads 18 dB higher than the GAIN they show.
constexpr SWORD kChannelScaleOffset = 4608;
} // namespace

cStereoReadyMeterContainer::cStereoReadyMeterContainer(QWidget* parent) : QWidget(parent)
{
    mLeftMeter = new cMeterWidget(this);
    mRightMeter = new cMeterWidget(this);
    mStereo = false;
    LayoutMeters();
}

cStereoReadyMeterContainer::~cStereoReadyMeterContainer()
{
    // The driver wrapper drops its display drivers while both meters still exist.
    emit AboutToBeDeleted();
}

void cStereoReadyMeterContainer::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}

void cStereoReadyMeterContainer::SetupMeters(SWORD min, SWORD max)
{
    mLeftMeter->Setup(min, max, 0, nullptr, kChannelScaleOffset);
    mRightMeter->Setup(min, max, 0, nullptr, kChannelScaleOffset);
    mRightMeter->SetChannelPosition(1);
    // Forces the switch to run, so both meters get the whole mono layout.
    mStereo = true;
    SetStereo(false);
}

void cStereoReadyMeterContainer::SetStereo(bool stereo)
{
    if (stereo == mStereo)
        return;
    mStereo = stereo;
    if (stereo)
    {
        mLeftMeter->SetChannelPosition(0);
        mRightMeter->show();
    }
    else
    {
        mLeftMeter->SetChannelPosition(2);
        mRightMeter->hide();
    }
    LayoutMeters();
}

void cStereoReadyMeterContainer::SetNumericalScale(bool numerical)
{
    mLeftMeter->SetNumericalScale(numerical);
    mRightMeter->SetNumericalScale(numerical);
}

void cStereoReadyMeterContainer::SetScaleHidden(bool hidden)
{
    mLeftMeter->SetScaleHidden(hidden);
    mRightMeter->SetScaleHidden(hidden);
}

void cStereoReadyMeterContainer::SetActive(bool active)
{
    mLeftMeter->SetActive(active);
    mRightMeter->SetActive(active);
}

void cStereoReadyMeterContainer::SetSegmented(UBYTE count, const SWORD* thresholds)
{
    mLeftMeter->SetSegmented(count, thresholds, 0);
    mRightMeter->SetSegmented(count, thresholds, 0);
}

void cStereoReadyMeterContainer::resizeEvent(QResizeEvent*)
{
    updateGeometry();
    LayoutMeters();
}

void cStereoReadyMeterContainer::LayoutMeters()
{
    const int w = width();
    const int h = height();
    if (!mStereo)
    {
        mLeftMeter->setGeometry(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));
        return;
    }
    const int half = w / 2;
    if (w % 2 == 0)
    {
        mLeftMeter->setGeometry(QRect(QPoint(0, 0), QPoint(half - 1, h - 1)));
        mRightMeter->setGeometry(QRect(QPoint(half, 0), QPoint(2 * half - 1, h - 1)));
    }
    else
    {
        // Both halves take the middle column.
        mLeftMeter->setGeometry(QRect(QPoint(0, 0), QPoint(half, h - 1)));
        mRightMeter->setGeometry(QRect(QPoint(half, 0), QPoint(2 * half, h - 1)));
    }
}
