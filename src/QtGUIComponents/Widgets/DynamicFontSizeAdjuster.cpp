#include "QtGUIComponents/Widgets/DynamicFontSizeAdjuster.h"

#include <QtGlobal>

namespace
{
cDynamicFontSizeAdjuster* gDynamicFontSizeAdjuster = nullptr;
} // namespace

void cDynamicFontSizeAdjuster::Init()
{
    if (gDynamicFontSizeAdjuster == nullptr)
        gDynamicFontSizeAdjuster = new cDynamicFontSizeAdjuster();
}

void cDynamicFontSizeAdjuster::Destroy()
{
    delete gDynamicFontSizeAdjuster;
    gDynamicFontSizeAdjuster = nullptr;
}

cDynamicFontSizeAdjuster* cDynamicFontSizeAdjuster::Instance()
{
    if (gDynamicFontSizeAdjuster == nullptr)
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO)
            .fatal("%s %s", __FILE__, "Cannot use fonts before Init in main e.g. globals");
    return gDynamicFontSizeAdjuster;
}

void cDynamicFontSizeAdjuster::SetFontSizeAdjuster(int FontSizeAdjuster)
{
    if (FontSizeAdjuster == mFontSizeAdjuster)
        return;
    mFontSizeAdjuster = FontSizeAdjuster;
    emit FontSizeAdjusterChanged(mFontSizeAdjuster);
}

void cDynamicFontSizeAdjuster::IncreaseFontSizeAdjuster()
{
    ++mFontSizeAdjuster;
    emit FontSizeAdjusterChanged(mFontSizeAdjuster);
}

void cDynamicFontSizeAdjuster::DecreaseFontSizeAdjuster()
{
    --mFontSizeAdjuster;
    emit FontSizeAdjusterChanged(mFontSizeAdjuster);
}
