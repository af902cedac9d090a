#include "QtGUIComponents/qml/PEQQmlBackEnd.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"

#include <QTimer>
#include <QVariant>

#include <cmath>

namespace
{
constexpr int kTickMilliseconds = 20;
}

cPEQQmlBackEnd::cPEQQmlBackEnd(QQuickItem* parent)
    : QQuickItem(parent),
      mDriver(nullptr),
      mTimer(nullptr),
      mQmlPeq(nullptr),
      mAllowSizeChanges(false),
      mFillCurves(true),
      mFillFromMin(false),
      mOverviewMode(false),
      mThickLineWidth(2.0f),
      mDragPointRadius(5),
      mWidth(649),
      mHeight(325),
      mPixelsPerDb(8.125),
      mXScaleMargin(0.0f),
      mYScaleMargin(0.0f),
      mScaleStartFrequency(20),
      mMaxFrequency(20000.0),
      mMinFrequencyIndex(static_cast<UWORD>(FrequencyToUWORD(20))),
      mMaxFrequencyIndex(static_cast<UWORD>(FrequencyToUWORD(20000))),
      mGainRangeMin(-20),
      mGainRangeMax(20),
      mDirty(false),
      mScalesChanged(false),
      mFullyBypassed(false),
      mShowDragHandles(true),
      mDrawCombinedCurve(true)
{
    setFlag(ItemHasContents, true);
    connect(this, &QQuickItem::heightChanged, this, &cPEQQmlBackEnd::qmlSizeChanged);
    connect(this, &QQuickItem::widthChanged, this, &cPEQQmlBackEnd::qmlSizeChanged);
}

cPEQQmlBackEnd::~cPEQQmlBackEnd()
{
    DeleteScaleTexts();
}

UWORD cPEQQmlBackEnd::XToFrequency(UWORD x) const
{
    const long span = static_cast<long>(mMaxFrequencyIndex) - mMinFrequencyIndex;
    const long column = std::min<long>(x, mWidth);
    return static_cast<UWORD>(mMinFrequencyIndex + span * column / mWidth);
}

double cPEQQmlBackEnd::FrequencyToX(UWORD index) const
{
    return (static_cast<double>(index) - mMinFrequencyIndex) * mWidth /
           (static_cast<double>(mMaxFrequencyIndex) - mMinFrequencyIndex);
}

double cPEQQmlBackEnd::YToGain(UWORD y) const
{
    const int row = std::min<int>(y, mHeight);
    return (mGainRangeMax - row / mPixelsPerDb) * 256.0;
}

float cPEQQmlBackEnd::GainToY(double dB) const
{
    return static_cast<float>((mGainRangeMax - dB) * mPixelsPerDb + 0.5);
}

double cPEQQmlBackEnd::zeroYPos() const
{
    return std::floor(GainToY(0)) + 0.5;
}

void cPEQQmlBackEnd::setDriver(cPEQDriverInterface* driver)
{
    if (driver == mDriver)
        return;
    if (mDriver != nullptr)
        disconnect(mDriver, nullptr, this, nullptr);
    mDriver = driver;
    if (mDriver != nullptr)
    {
        connect(mDriver, &cPEQDriverInterface::GainChanged, this, &cPEQQmlBackEnd::SetBandGain);
        connect(mDriver, &cPEQDriverInterface::FreqChanged, this, &cPEQQmlBackEnd::SetBandFreq);
        connect(mDriver, &cPEQDriverInterface::WidthChanged, this, &cPEQQmlBackEnd::SetBandWidth);
        connect(mDriver, &cPEQDriverInterface::TypeChanged, this, &cPEQQmlBackEnd::SetBandType);
        connect(mDriver, &cPEQDriverInterface::FreqRangeChanged, this, &cPEQQmlBackEnd::SetBandFreqRange);
        connect(mDriver, &cPEQDriverInterface::BypassChanged, this, &cPEQQmlBackEnd::SetBypass);
        connect(mDriver, &cPEQDriverInterface::FullyBypassedChanged, this, &cPEQQmlBackEnd::SetFullyBypassed);
        for (int i = 0; i < mBands.size(); ++i)
        {
            const uint index = static_cast<uint>(i);
            SetBandGain(index, mDriver->GetGain(index));
            SetBandFreq(index, mDriver->GetFreq(index));
            SetBandWidth(index, mDriver->GetWidth(index));
            SetBandType(index, mDriver->GetType(index));
            SetBandFreqRange(index, mDriver->GetFreqMin(index), mDriver->GetFreqMax(index));
            SetBypass(index, mDriver->IsBypassed(index));
        }
        SetFullyBypassed(mDriver->IsFullyBypassed());
    }
    emit driverChanged();
}

void cPEQQmlBackEnd::AppendBand(cPEQQmlBandBase* band)
{
    if (band == nullptr)
        return;
    band->SetBackEnd(this);
    mBands.append(band);
    mCombinedBands.append(band);
}

void cPEQQmlBackEnd::ClearBands()
{
    mBands.clear();
    mCombinedBands.clear();
}

void cPEQQmlBackEnd::AppendBandToList(QQmlListProperty<cPEQQmlBandBase>* list, cPEQQmlBandBase* band)
{
    static_cast<cPEQQmlBackEnd*>(list->object)->AppendBand(band);
}

int cPEQQmlBackEnd::BandListCount(QQmlListProperty<cPEQQmlBandBase>* list)
{
    return static_cast<cPEQQmlBackEnd*>(list->object)->mBands.size();
}

cPEQQmlBandBase* cPEQQmlBackEnd::BandListAt(QQmlListProperty<cPEQQmlBandBase>* list, int index)
{
    return static_cast<cPEQQmlBackEnd*>(list->object)->mBands.value(index, nullptr);
}

void cPEQQmlBackEnd::BandListClear(QQmlListProperty<cPEQQmlBandBase>* list)
{
    static_cast<cPEQQmlBackEnd*>(list->object)->ClearBands();
}

int cPEQQmlBackEnd::ScaleTextCount(QQmlListProperty<cPEQScaleText>* list)
{
    return static_cast<cPEQQmlBackEnd*>(list->object)->mScaleTexts.size();
}

cPEQScaleText* cPEQQmlBackEnd::ScaleTextAt(QQmlListProperty<cPEQScaleText>* list, int index)
{
    return static_cast<cPEQQmlBackEnd*>(list->object)->mScaleTexts.value(index, nullptr);
}

QQmlListProperty<cPEQQmlBandBase> cPEQQmlBackEnd::bandList()
{
    return QQmlListProperty<cPEQQmlBandBase>(this, nullptr, &AppendBandToList, &BandListCount, &BandListAt,
                                             &BandListClear);
}

QQmlListProperty<cPEQScaleText> cPEQQmlBackEnd::scaleTextList()
{
    return QQmlListProperty<cPEQScaleText>(this, nullptr, &ScaleTextCount, &ScaleTextAt);
}

void cPEQQmlBackEnd::setCombinedColor(const QColor& color)
{
    mCombinedColor = color;
    emit combinedColorChanged();
}

void cPEQQmlBackEnd::setCombinedFillColor(const QColor& color)
{
    mCombinedFillColor = color;
    emit combinedFillColorChanged();
}

void cPEQQmlBackEnd::setFillCurves(bool fill)
{
    mFillCurves = fill;
    emit fillCurvesChanged();
}

void cPEQQmlBackEnd::setAllowSizeChanges(bool allow)
{
    mAllowSizeChanges = allow;
    if (allow)
        ApplyItemSize();
}

void cPEQQmlBackEnd::setYScaleMargin(float margin)
{
    if (margin == mYScaleMargin)
        return;
    mYScaleMargin = margin;
    emit yScaleMarginChanged();
    BuildScales();
}

void cPEQQmlBackEnd::setXScaleMargin(float margin)
{
    if (margin == mXScaleMargin)
        return;
    mXScaleMargin = margin;
    emit xScaleMarginChanged();
    BuildScales();
}

void cPEQQmlBackEnd::setShowDragHandles(bool show)
{
    if (show == mShowDragHandles)
        return;
    mShowDragHandles = show;
    emit showDragHandlesChanged();
}

void cPEQQmlBackEnd::setDrawCombinedCurve(bool draw)
{
    if (draw == mDrawCombinedCurve)
        return;
    mDrawCombinedCurve = draw;
    emit drawCombinedCurveChanged();
}

cPEQQmlBandBase* cPEQQmlBackEnd::CheckedBand(uint BandIndex) const
{
    return BandIndex < static_cast<uint>(mBands.size()) ? mBands[static_cast<int>(BandIndex)] : nullptr;
}

GAIN cPEQQmlBackEnd::GetBandGain(int BandIndex) const
{
    const cPEQQmlBandBase* band = CheckedBand(static_cast<uint>(BandIndex));
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return 0;
    }
    return band->Gain();
}

UWORD cPEQQmlBackEnd::GetBandFreq(int BandIndex) const
{
    const cPEQQmlBandBase* band = CheckedBand(static_cast<uint>(BandIndex));
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return 0;
    }
    return band->Frequency();
}

UWORD cPEQQmlBackEnd::GetBandWidth(int BandIndex) const
{
    const cPEQQmlBandBase* band = CheckedBand(static_cast<uint>(BandIndex));
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return 0;
    }
    return band->Width();
}

UWORD cPEQQmlBackEnd::GetBandFreqRangeMin(int BandIndex) const
{
    const cPEQQmlBandBase* band = CheckedBand(static_cast<uint>(BandIndex));
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return 0;
    }
    return band->FrequencyRangeMinIndex();
}

UWORD cPEQQmlBackEnd::GetBandFreqRangeMax(int BandIndex) const
{
    const cPEQQmlBandBase* band = CheckedBand(static_cast<uint>(BandIndex));
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return 0;
    }
    return band->FrequencyRangeMaxIndex();
}

UBYTE cPEQQmlBackEnd::GetBandType(int BandIndex) const
{
    const cPEQQmlBandBase* band = CheckedBand(static_cast<uint>(BandIndex));
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return 0;
    }
    return static_cast<UBYTE>(band->GetType());
}

void cPEQQmlBackEnd::SetBandGain(uint BandIndex, GAIN Gain)
{
    cPEQQmlBandBase* band = CheckedBand(BandIndex);
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range %d", static_cast<int>(BandIndex));
        return;
    }
    band->SetGain(static_cast<UWORD>(Gain));
}

void cPEQQmlBackEnd::SetBandFreq(uint BandIndex, UWORD Freq)
{
    cPEQQmlBandBase* band = CheckedBand(BandIndex);
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range %d", static_cast<int>(BandIndex));
        return;
    }
    band->SetFrequency(Freq);
}

void cPEQQmlBackEnd::SetBandWidth(uint BandIndex, UWORD Width)
{
    cPEQQmlBandBase* band = CheckedBand(BandIndex);
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return;
    }
    band->SetWidth(Width);
}

void cPEQQmlBackEnd::SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    cPEQQmlBandBase* band = CheckedBand(BandIndex);
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return;
    }
    band->SetFrequencyRangeMinMax(FreqMin, FreqMax);
}

void cPEQQmlBackEnd::SetBandType(uint BandIndex, UBYTE Type)
{
    cPEQQmlBandBase* band = CheckedBand(BandIndex);
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range %d", static_cast<int>(BandIndex));
        return;
    }
    band->SetType(Type);
}

void cPEQQmlBackEnd::SetBypass(uint BandIndex, bool Bypass)
{
    cPEQQmlBandBase* band = CheckedBand(BandIndex);
    if (band == nullptr)
    {
        LogError(JX_HERE, "Band index out of range");
        return;
    }
    band->SetBypassed(Bypass);
}

void cPEQQmlBackEnd::SetFullyBypassed(bool Bypass)
{
    if (Bypass == mFullyBypassed)
        return;
    mFullyBypassed = Bypass;
    mDirty = true;
}

void cPEQQmlBackEnd::BandFreqChanged(int BandIndex)
{
    if (mDriver != nullptr)
        mDriver->SetBandFreq(static_cast<uint>(BandIndex), GetBandFreq(BandIndex));
}

void cPEQQmlBackEnd::BandGainChanged(int BandIndex)
{
    if (mDriver != nullptr)
        mDriver->SetBandGain(static_cast<uint>(BandIndex), GetBandGain(BandIndex));
}

void cPEQQmlBackEnd::BandWidthChanged(int BandIndex)
{
    if (mDriver != nullptr)
        mDriver->SetBandWidth(static_cast<uint>(BandIndex), GetBandWidth(BandIndex));
}

void cPEQQmlBackEnd::BandFreqRangeChanged(int BandIndex)
{
    if (mDriver != nullptr)
        mDriver->SetBandFreqRange(static_cast<uint>(BandIndex), GetBandFreqRangeMin(BandIndex),
                                  GetBandFreqRangeMax(BandIndex));
}

void cPEQQmlBackEnd::BandTypeChanged(int BandIndex)
{
    if (mDriver != nullptr)
        mDriver->SetBandType(static_cast<uint>(BandIndex), GetBandType(BandIndex));
}

void cPEQQmlBackEnd::setQMLPEQObjectAndStart(QQuickItem* QMLPEQ)
{
    mQmlPeq = QMLPEQ;
    RecalculateGeometry();
    if (mQmlPeq != nullptr)
        mOverviewMode = mQmlPeq->property("overviewMode").toBool();
    for (int i = 0; i < mBands.size(); ++i)
    {
        cPEQQmlBandBase* band = mBands[i];
        connect(band, &cPEQQmlBandBase::bypassedChanged, this, [this] { update(); });
        // Every drag reaches the driver, and through it the engine, under the band's index.
        connect(band, &cPEQQmlBandBase::FreqChanged, this, [this, i] { BandFreqChanged(i); });
        connect(band, &cPEQQmlBandBase::GainChanged, this, [this, i] { BandGainChanged(i); });
        connect(band, &cPEQQmlBandBase::WidthChanged, this, [this, i] { BandWidthChanged(i); });
    }
    if (mTimer == nullptr)
    {
        mTimer = new QTimer(this);
        connect(mTimer, &QTimer::timeout, this, &cPEQQmlBackEnd::InternalActionTick);
    }
    mTimer->start(kTickMilliseconds);
}

void cPEQQmlBackEnd::setPinchDelta(double PinchDelta)
{
    for (cPEQQmlBandBase* band : mBands)
        if (band->bandSelected())
            band->setPinchDelta(PinchDelta);
}

void cPEQQmlBackEnd::InternalActionTick()
{
    for (cPEQQmlBandBase* band : mBands)
    {
        if (!band->IsDirty())
            continue;
        band->UpdateSPlaneCalculation();
        mDirty = true;
        band->SetDirty(false);
        emit band->graphDragPointChanged();
    }
    if (mDirty)
    {
        CalculateCombinedCurve();
        mDirty = false;
        update();
    }
    if (mScalesChanged)
    {
        emit svgPathDataScaleMajorChanged();
        emit svgPathDataScaleMinorChanged();
        emit svgPathDataScaleZeroChanged();
        emit scaleTextListChanged();
        emit zeroYPosChanged();
        mScalesChanged = false;
    }
}

void cPEQQmlBackEnd::qmlSizeChanged()
{
    if (mAllowSizeChanges)
        ApplyItemSize();
}

void cPEQQmlBackEnd::ApplyItemSize()
{
    const int h = static_cast<int>(height());
    const int w = static_cast<int>(width());
    if ((h == mHeight && w == mWidth) || h <= 0 || w <= 0)
        return;
    mHeight = h;
    mWidth = w;
    RecalculateGeometry();
    for (cPEQQmlBandBase* band : mBands)
        band->SetDirty(true);
}

void cPEQQmlBackEnd::RecalculateGeometry()
{
    const int range = mGainRangeMax - mGainRangeMin;
    // An empty gain range would divide by zero; keep the last scale then.
    if (range != 0)
        mPixelsPerDb = static_cast<double>(mHeight) / range;
    for (cPEQQmlBandBase* band : mBands)
        band->SetNumberOfPoints(mWidth);
    BuildScales();
}

void cPEQQmlBackEnd::DeleteScaleTexts()
{
    qDeleteAll(mScaleTexts);
    mScaleTexts.clear();
    emit scaleTextListChanged();
}

void cPEQQmlBackEnd::BuildScales()
{
    mSvgPathDataScaleMinor.clear();
    mSvgPathDataScaleMajor.clear();
    const QString line = QStringLiteral("M %1,%2 L %3,%4 ");
    const double indexSpan = static_cast<double>(mMaxFrequencyIndex) - mMinFrequencyIndex;

    float f = static_cast<float>(mScaleStartFrequency);
    int counter = 1;
    while (f < mMaxFrequency)
    {
        const float step = static_cast<float>(std::pow(10.0, std::floor(std::log10(static_cast<double>(f)))));
        const UWORD x = static_cast<UWORD>((FrequencyToUWORD(f) - mMinFrequencyIndex) * mWidth / indexSpan);
        if (x >= static_cast<int>(mYScaleMargin))
        {
            const QString text = line.arg(x + 0.5, 0, 'g', -1)
                                     .arg(0)
                                     .arg(x + 0.5, 0, 'g', -1)
                                     .arg(static_cast<int>(mHeight - mXScaleMargin));
            if (counter == 9)
                mSvgPathDataScaleMajor += text;
            else
                mSvgPathDataScaleMinor += text;
        }
        // Every ninth line is a decade: the next one starts the count again.
        if (counter == 9)
            counter = 0;
        f += step;
        ++counter;
    }

    DeleteScaleTexts();
    static const struct
    {
        double mHertz;
        const char* mText;
    } kFrequencyLabels[] = {{50, "50"},    {100, "100"},   {200, "200"}, {500, "500"},
                            {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}};
    for (const auto& label : kFrequencyLabels)
    {
        const double x = (FrequencyToUWORD(label.mHertz) - mMinFrequencyIndex) * mWidth / indexSpan;
        mScaleTexts.append(new cPEQScaleText(QString::fromLatin1(label.mText),
                                             QPointF(x, mHeight - mXScaleMargin * 0.5)));
    }

    static const int kGainLines[] = {20, 12, 6, 0, -6, -12, -20};
    for (int dB : kGainLines)
    {
        const float y = GainToY(dB);
        if (!(std::floor(y) > 0 && std::ceil(y) < mHeight - 1))
            continue;
        if (dB == 0)
        {
            const double z = std::floor(y) + 0.5;
            mSvgPathDataScaleZero = line.arg(0).arg(z, 0, 'g', -1).arg(mWidth).arg(z, 0, 'g', -1);
        }
        else
        {
            mSvgPathDataScaleMinor += line.arg(static_cast<int>(mYScaleMargin))
                                          .arg(y + 0.5, 0, 'g', -1)
                                          .arg(mWidth)
                                          .arg(y + 0.5, 0, 'g', -1);
        }
        mScaleTexts.append(new cPEQScaleText(QString::number(std::abs(dB)), QPointF(mYScaleMargin * 0.5, y)));
    }
    mScalesChanged = true;
}

void cPEQQmlBackEnd::CalculateCombinedCurve()
{
    std::vector<QPointF> points;
    points.reserve(mWidth + 1);
    for (int i = 0; i <= mWidth; ++i)
    {
        double sum = 0.0;
        for (const cPEQQmlBandBase* band : mCombinedBands)
        {
            if (!band->addToCombined() || band->bypassed())
                continue;
            const std::vector<double>& response = band->Response();
            if (i < static_cast<int>(response.size()))
                sum += response[i];
        }
        points.emplace_back(i, static_cast<float>(mPixelsPerDb * (mGainRangeMax - sum) + 0.5));
    }
    mCombinedCurve = SimplifyCurve(points);
}
