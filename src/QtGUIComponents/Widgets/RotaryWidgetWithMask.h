#pragma once

#include "QtGUIComponents/Widgets/RotaryWidget.h"

// The image-look rotary for pointers with translucent parts: at every angle the dial images
// are re-cut from uncut copies with the turned pointer's shape, so the pointer's pixels
// replace the dial's instead of blending with them.
class cRotaryWidgetWithMask : public cRotaryWidget
{
public:
    cRotaryWidgetWithMask(int flags, QWidget* parent);
    ~cRotaryWidgetWithMask() override;

    void CreateImagePixmaps() override;
    void UpdateRotatedPixmap() override;
    // A pointer picture in place of the image set's; without an image set it is drawn unturned.
    void SetPointerPixmap(const QPixmap& pointer);

private:
    void CutPointerFromDial();

    // Uncut copies of the normal, connected and disabled-overlay dials.
    std::unique_ptr<QPixmap[]> mMaskPixmaps;
};
