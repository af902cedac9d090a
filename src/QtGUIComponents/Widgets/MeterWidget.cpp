#include "QtGUIComponents/Widgets/MeterWidget.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QPainter>
#include <QThread>
#include <cstdlib>

namespace
{
constexpr unsigned kLastMeterType = 13;

// Bars of these types light from the top (vertical) or the right (horizontal).
bool FillsFromEnd(unsigned type)
{
    return type == 2 || type == 3 || type == 7 || type == 9 || type == 11;
}

// Square and tiny meters have no room for a scale.
bool ScaleForcedOff(unsigned type)
{
    return type >= 4 && type <= kLastMeterType && type != 9;
}

// Gain-reduction scales show their range as it is, the others shifted by the scale offset.
bool ScaleWithoutOffset(unsigned type)
{
    return type == 2 || type == 9 || type == 11;
}

QString RangeSuffix(const char* side, SWORD min, SWORD max)
{
    return QStringLiteral(" %1 Min:**%2** Max:**%3** ").arg(QLatin1String(side)).arg(min).arg(max);
}
} // namespace

cMeterWidget::cMeterWidget(QWidget* parent) : cMeterWidgetBase(parent)
{
    resize(5, 125);
    mBar = new cBasicMeterWidget(this);
    mMaxPixels = mBar->GetMaxPixels();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // SetActive arrives on the syscall thread: the pictures are rebuilt on the GUI thread.
    connect(this, &cMeterWidget::RequestPixmapUpdate, this, &cMeterWidget::UpdatePixmaps);
}

cMeterWidget::~cMeterWidget()
{
    emit AboutToBeDeleted();
    mBackgroundPixmap = QPixmap();
}

QSize cMeterWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize cMeterWidget::minimumSizeHint() const
{
    return IsStereoHalf() ? QSize(2, 3) : QSize(5, 3);
}

bool cMeterWidget::IsStereoHalf() const
{
    return (mMeterType == 0 || mMeterType == 1 || mMeterType == 10) && mChannelPosition != 2;
}

void cMeterWidget::SetControlName(const char* name)
{
    const QString text = QString::fromLatin1(name != nullptr ? name : "");
    auto apply = [this, text]() {
        SetSquishName(text);
        mBar->setObjectName(QStringLiteral("BasicMeterWidget:%1").arg(text));
    };
    // Object names belong to the GUI thread.
    if (QThread::currentThread() != thread())
        QMetaObject::invokeMethod(this, apply, Qt::QueuedConnection);
    else
        apply();
}

void cMeterWidget::SetLinked(bool linked)
{
    mBar->mUnlinked = !linked;
    cDrawingUtility::ThreadSafeUpdate(mBar);
}

void cMeterWidget::SetMeterSuppression(bool suppress)
{
    mBar->SetMeterSuppressed(suppress);
}

void cMeterWidget::Setup(SWORD min, SWORD max, unsigned meterType, const QImage* images, SWORD scaleOffset)
{
    mMeterType = meterType;
    if (meterType <= kLastMeterType)
    {
        mBar->mFillFromStart = !FillsFromEnd(meterType);
        if (ScaleForcedOff(meterType))
            mScaleShown = false;
    }
    mMax = max;
    mImages = images;
    mMin = min;
    mSetUp = true;
    mScaleOffset = scaleOffset;

    const bool opaque =
        images == nullptr || (!images[0].hasAlphaChannel() && !images[1].hasAlphaChannel());
    if (opaque)
        SetOpaquePaintStyle(mBar);
    if (images != nullptr)
    {
        mInset = 0;
        if (opaque)
            SetOpaquePaintStyle(this);
    }
    else if (meterType <= kLastMeterType)
    {
        const bool framed = meterType <= 2 || meterType >= 10;
        mInset = framed ? 1 : 0;
        if (!framed)
            SetOpaquePaintStyle(this);
    }
    else if (mInset == 0)
    {
        SetOpaquePaintStyle(this);
    }
    SetScale();
    UpdateLevel();
}

void cMeterWidget::SetScale()
{
    if (!mSetUp)
    {
        LogError(JX_HERE, "SetScale() on cMeterWidget before Setup() (did you call SetStereo()?)");
        return;
    }
    mBar->setGeometry(mInset, mInset, width() - 2 * mInset, height() - 2 * mInset);
    const int maxPixels = mBar->GetMaxPixels();
    mMaxPixels = maxPixels;
    const int range = std::abs(int(mMax) - int(mMin));
    // An empty range maps every reading to an end of the bar (see UpdateLevel).
    mPixelsPerUnit = range != 0 ? float(maxPixels) / float(range) : 0.0f;
    if (mSegmented && mSegmentCount != 0)
        mSegmentPixels = float(maxPixels) / float(mSegmentCount);
    UpdatePixmaps();
}

void cMeterWidget::NewMeterValueLog(GAIN level, GAIN peak)
{
    mLevel = level;
    mPeak = peak;
    UpdateLevel();
}

void cMeterWidget::SetActive(bool active)
{
    if (mActive.exchange(active) != active)
        emit RequestPixmapUpdate();
}

bool cMeterWidget::UsesLevelAndPeakParameter()
{
    return mMeterType == 0 || mMeterType == 4 || mMeterType == 10 || mMeterType > kLastMeterType;
}

void cMeterWidget::SetScaleHidden(bool hidden)
{
    const bool shown = !hidden;
    if (shown == mScaleShown)
        return;
    mScaleShown = shown;
    if (mSetUp)
        emit RequestPixmapUpdate();
}

void cMeterWidget::SetNumericalScale(bool numerical)
{
    const bool line = !numerical;
    if (line == mLineScale)
        return;
    mLineScale = line;
    if (mSetUp)
        emit RequestPixmapUpdate();
}

void cMeterWidget::SetChannelPosition(int position)
{
    mChannelPosition = position;
    SetScale();
}

void cMeterWidget::SetSegmented(UBYTE count, const SWORD* thresholds, int alignment)
{
    // A segment of no length (or of no table) has nothing to step through.
    if (count == 0 || thresholds == nullptr)
    {
        LogError(JX_HERE, "SetSegmented() without segments (count %d): the meter stays unsegmented", count);
        mSegmented = false;
        UpdateLevel();
        return;
    }
    mSegmentCount = count;
    mSegmentThresholds = thresholds;
    mBar->mAlignment = alignment;
    mSegmentPixels = float(mMaxPixels.load()) / float(count);
    mSegmented = true;
    UpdateLevel();
}

void cMeterWidget::SetAlignment(int alignment)
{
    if (mBar->mAlignment == alignment)
        return;
    mBar->mAlignment = alignment;
    if (mSegmented)
        mSegmentPixels = float(mMaxPixels.load()) / float(mSegmentCount.load());
    UpdateLevel();
}

void cMeterWidget::UpdateLevel()
{
    const int maxPixels = mMaxPixels.load();
    auto clamp = [maxPixels](int pixels) { return pixels < 0 ? 0 : (pixels > maxPixels ? maxPixels : pixels); };
    const SWORD level = mLevel.load();
    if (mSegmented)
    {
        const SWORD* thresholds = mSegmentThresholds.load();
        const int count = mSegmentCount.load();
        int pixels = maxPixels;
        for (int i = 0; thresholds != nullptr && i < count; ++i)
        {
            if (thresholds[i] > level)
            {
                pixels = int(float(i) * mSegmentPixels.load());
                break;
            }
        }
        mBar->SetLevelInPixels(clamp(pixels));
        return;
    }
    const SWORD min = mMin.load();
    const SWORD max = mMax.load();
    const float perUnit = mPixelsPerUnit.load();
    auto toPixels = [&](SWORD value) {
        if (value <= min)
            return 0;
        if (value >= max)
            return maxPixels;
        return clamp(int(float(int(value) - int(min)) * perUnit));
    };
    mBar->SetLevelAndPeakInPixels(toPixels(level), toPixels(mPeak.load()));
}

void cMeterWidget::UpdatePixmaps()
{
    if (mImages != nullptr)
        GetPixmapsFromImages();
    else
        GetPixmapsFromGraphicsFactory();
    cDrawingUtility::ThreadSafeUpdate(mBar);
    cDrawingUtility::ThreadSafeUpdate(this);
}

QString cMeterWidget::StyleName() const
{
    const bool stereo = IsStereoHalf();
    switch (mMeterType)
    {
    case 0:
    case 1:
        return stereo ? QStringLiteral("METER_STEREO_STYLE_DEFAULT") : QStringLiteral("METER_STYLE_DEFAULT");
    case 2:
    case 3:
        return mActive ? QStringLiteral("GR_METER") : QStringLiteral("GREY_GR_METER");
    case 4:
    case 5:
        return QStringLiteral("SQUARE_THREE_COLOUR_METER");
    case 6:
    case 7:
        return QStringLiteral("SQUARE_GREEN_METER");
    case 8:
    case 9:
        return QStringLiteral("SQUARE_RED_METER");
    case 10:
        return stereo ? QStringLiteral("DEFAULT_TINY_STEREO_METER") : QStringLiteral("DEFAULT_TINY_METER");
    case 11:
        return mActive ? QStringLiteral("TINY_GR_METER") : QStringLiteral("TINY_GREY_GR_METER");
    case 12:
        return QStringLiteral("SQUARE_ORANGE_METER");
    case 13:
        return QStringLiteral("SQUARE_GREY_METER");
    default:
        LogError(JX_HERE, "Meter graphics NYI");
        return QStringLiteral("METER_STYLE_DEFAULT");
    }
}

void cMeterWidget::GetPixmapsFromGraphicsFactory()
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    QString style = StyleName();
    SWORD minText = mMin;
    SWORD maxText = mMax;
    if (!ScaleWithoutOffset(mMeterType))
    {
        minText = SWORD(int(mMin) + int(mScaleOffset));
        maxText = SWORD(int(mMax) + int(mScaleOffset));
    }
    const bool horizontal = mBar->mAlignment == 1;
    // The factory always draws an upright bar.
    const QSize barSize = horizontal ? QSize(mBar->height(), mBar->width()) : mBar->size();
    const QString scaleKind = mLineScale ? QStringLiteral("LINE_SCALE") : QStringLiteral("NUMERICAL_SCALE");

    QPixmap lit;
    QPixmap dark;
    if (IsStereoHalf())
    {
        style += RangeSuffix(mChannelPosition == 0 ? "LEFT" : "RIGHT", minText, maxText);
        mBackgroundPixmap = factory->GetStereoMeterBackground(size(), style);
        if (mScaleShown)
        {
            lit = factory->GetStereoMeterWithScale(barSize, style + QStringLiteral("ACTIVE_") + scaleKind);
            dark = factory->GetStereoMeterWithScale(barSize, style + QStringLiteral("INACTIVE_") + scaleKind);
        }
        else
        {
            lit = factory->GetStereoMeterGradient(barSize, style + QStringLiteral("ACTIVE"));
            dark = factory->GetStereoMeterGradient(barSize, style + QStringLiteral("INACTIVE"));
        }
    }
    else
    {
        mBackgroundPixmap = factory->GetMeterBackground(size(), style);
        style += RangeSuffix("Mono", minText, maxText);
        if (mScaleShown)
        {
            lit = factory->GetMeterWithScale(barSize, style + QStringLiteral("ACTIVE_") + scaleKind);
            dark = factory->GetMeterWithScale(barSize, style + QStringLiteral("INACTIVE_") + scaleKind);
        }
        else
        {
            lit = factory->GetMeterGradient(barSize, style + QStringLiteral("ACTIVE"));
            dark = factory->GetMeterGradient(barSize, style + QStringLiteral("INACTIVE"));
        }
    }
    if (horizontal)
    {
        cDrawingUtility::RotatePixmap(lit, 90);
        cDrawingUtility::RotatePixmap(dark, 90);
    }
    mBar->mActivePixmap = lit;
    mBar->mInactivePixmap = dark;
}

void cMeterWidget::GetPixmapsFromImages()
{
    const QSize barSize = mBar->size();
    auto draw = [&barSize](const QImage& image) {
        if (barSize.isEmpty())
            return QPixmap();
        QPixmap pixmap(barSize);
        pixmap.fill(QColor(0, 0, 0, 0));
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.drawImage(QRect(QPoint(0, 0), barSize), image, image.rect());
        return pixmap;
    };
    mBar->mInactivePixmap = draw(mImages[0]);
    mBar->mActivePixmap = draw(mImages[1]);
    mBackgroundPixmap = QPixmap();
}

void cMeterWidget::paintEvent(QPaintEvent*)
{
    if (!mSetUp || mBackgroundPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), mBackgroundPixmap, mBackgroundPixmap.rect());
}

void cMeterWidget::resizeEvent(QResizeEvent*)
{
    if (!mSetUp)
        return;
    SetScale();
    UpdateLevel();
}
