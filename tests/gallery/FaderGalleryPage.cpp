#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FaderWidget.h"

namespace
{
const QSize kFaderSize(60, 300);

cFaderWidget* MakeFader(float position, int flags = 0)
{
    cFaderWidget* fader = new cFaderWidget(flags, nullptr);
    fader->SetPositionNoSignal(position);
    return fader;
}
} // namespace

// The base skin at scale 1.
cGalleryPage* MakeFaderGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("Fader"));
    page->AddState(QStringLiteral("Top"), MakeFader(1.0f), kFaderSize);
    page->AddState(QStringLiteral("Middle"), MakeFader(0.5f), kFaderSize);
    page->AddState(QStringLiteral("Bottom"), MakeFader(0.0f), kFaderSize);

    // Touched with the connected look shown while touched: the slot turns orange.
    cFaderWidget* touched = MakeFader(0.75f, 2);
    page->AddState(QStringLiteral("Touched"), touched, kFaderSize);
    // Held beside the cap: a cap drag would hide the pointer over this fader in the window.
    touched->TouchBegin(QPoint(kFaderSize.width() / 2, kFaderSize.height() - 10));

    cFaderWidget* disabled = MakeFader(0.25f);
    disabled->setEnabled(false);
    page->AddState(QStringLiteral("Disabled"), disabled, kFaderSize);

    cFaderWidget* kept = MakeFader(0.25f);
    kept->setEnabled(false);
    kept->SetShowCapWhenDisabled(true);
    page->AddState(QStringLiteral("Disabled, cap kept"), kept, kFaderSize);
    return page;
}
