#include "KQXEditor/TouchScreenImageCopy.h"

#include "Common/Qt/ProgramSettings.h"
#include "KQXEditor/Application.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QPainter>
#include <QTimer>

namespace
{
const char* const kStateKey = "TouchScreenState";
const char* const kSmallState = "small";
} // namespace

cTouchScreenImageCopy::cTouchScreenImageCopy(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , mUpdateTimer(new QTimer(this))
{
    connect(this, &QQuickItem::visibleChanged, this, &cTouchScreenImageCopy::VisibleChanged);
    connect(mUpdateTimer, &QTimer::timeout, this, &cTouchScreenImageCopy::UpdateImage);
    mUpdateTimer->start(REFRESH_PERIOD_MS);

    // A windowed touch screen has its own window: the copy only ever needs the thumbnail.
    const cApplication* application = cApplication::Instance();
    if (application != nullptr && application->GetWindowedTouchScreen())
        setState(QString::fromLatin1(kSmallState));
    else
        setState(cProgramSettings().value(kStateKey, QString::fromLatin1(kSmallState)).toString());

    setRenderTarget(QQuickPaintedItem::FramebufferObject);
    setPerformanceHint(QQuickPaintedItem::FastFBOResizing, true);
    setOpaquePainting(true);
}

cTouchScreenImageCopy::~cTouchScreenImageCopy()
{
    cProgramSettings().setValue(kStateKey, state());
}

bool cTouchScreenImageCopy::IsRefreshing() const
{
    return mUpdateTimer->isActive();
}

void cTouchScreenImageCopy::SetRefreshPeriod(int milliseconds)
{
    mUpdateTimer->setInterval(milliseconds);
}

void cTouchScreenImageCopy::UpdateImage()
{
    cApplication* application = cApplication::Instance();
    QWidget* dialog = application != nullptr ? application->GetUserInterfaceDialog() : nullptr;
    // A hidden touch screen draws nothing new: the copy keeps its last picture.
    if (dialog != nullptr && dialog->isVisible())
    {
        const QRectF bounds = contentsBoundingRect();
        const QSize size(static_cast<int>(bounds.width()), static_cast<int>(bounds.height()));
        mImage = dialog->grab(dialog->rect()).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    update();
}

void cTouchScreenImageCopy::VisibleChanged()
{
    if (isVisible())
    {
        UpdateImage();
        mUpdateTimer->start();
    }
    else
    {
        mUpdateTimer->stop();
    }
}

void cTouchScreenImageCopy::paint(QPainter* painter)
{
    const QRectF bounds = contentsBoundingRect();
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->drawPixmap(QRect(0, 0, static_cast<int>(bounds.width()), static_cast<int>(bounds.height())), mImage);
}
