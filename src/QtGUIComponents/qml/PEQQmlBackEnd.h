#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/PEQDriverInterface.h"
#include "QtGUIComponents/qml/PEQQmlBandBase.h"
#include "QtGUIComponents/qml/PEQScaleText.h"

#include <QColor>
#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QSGGeometry>

#include <vector>

class QTimer;

// The item under the QML EQ graphs: pixel <-> frequency/gain mapping, grid and labels, the
// bands bound to a PEQ driver both ways, and one scene-graph node with every curve.
class cPEQQmlBackEnd : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cPEQDriverInterface* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(QString svgPathDataScaleMinor MEMBER mSvgPathDataScaleMinor NOTIFY svgPathDataScaleMinorChanged)
    Q_PROPERTY(QString svgPathDataScaleMajor MEMBER mSvgPathDataScaleMajor NOTIFY svgPathDataScaleMajorChanged)
    Q_PROPERTY(QString svgPathDataScaleZero MEMBER mSvgPathDataScaleZero NOTIFY svgPathDataScaleZeroChanged)
    Q_PROPERTY(QQmlListProperty<cPEQScaleText> scaleTextList READ scaleTextList NOTIFY scaleTextListChanged)
    Q_PROPERTY(double zeroYPos READ zeroYPos NOTIFY zeroYPosChanged)
    Q_PROPERTY(QQmlListProperty<cPEQQmlBandBase> bandList READ bandList NOTIFY bandListChanged)
    Q_PROPERTY(int gainRangeMin READ gainRangeMin WRITE setGainRangeMin)
    Q_PROPERTY(int gainRangeMax READ gainRangeMax WRITE setGainRangeMax)
    Q_PROPERTY(QColor combinedColor READ combinedColor WRITE setCombinedColor NOTIFY combinedColorChanged)
    Q_PROPERTY(QColor combinedFillColor READ combinedFillColor WRITE setCombinedFillColor NOTIFY combinedFillColorChanged)
    Q_PROPERTY(bool fillCurves READ fillCurves WRITE setFillCurves NOTIFY fillCurvesChanged)
    Q_PROPERTY(bool overviewMode MEMBER mOverviewMode NOTIFY overviewModeChanged)
    Q_PROPERTY(float thickLineWidth MEMBER mThickLineWidth NOTIFY thickLineWidthChanged)
    Q_PROPERTY(int dragPointRadius MEMBER mDragPointRadius NOTIFY dragPointRadiusChanged)
    Q_PROPERTY(QColor grayFillColor MEMBER mGrayFillColor NOTIFY grayFillColorChanged)
    Q_PROPERTY(QColor grayLineColor MEMBER mGrayLineColor NOTIFY grayLineColorChanged)
    Q_PROPERTY(bool fillFromMin MEMBER mFillFromMin NOTIFY fillFromMinChanged)
    Q_PROPERTY(bool allowSizeChanges READ allowSizeChanges WRITE setAllowSizeChanges NOTIFY allowSizeChangesChanged)
    Q_PROPERTY(float yScaleMargin READ yScaleMargin WRITE setYScaleMargin NOTIFY yScaleMarginChanged)
    Q_PROPERTY(float xScaleMargin READ xScaleMargin WRITE setXScaleMargin NOTIFY xScaleMarginChanged)
    Q_PROPERTY(bool showDragHandles READ showDragHandles WRITE setShowDragHandles NOTIFY showDragHandlesChanged)
    Q_PROPERTY(bool drawCombinedCurve READ drawCombinedCurve WRITE setDrawCombinedCurve NOTIFY drawCombinedCurveChanged)

public:
    using tStrip = std::vector<QSGGeometry::ColoredPoint2D>;

    explicit cPEQQmlBackEnd(QQuickItem* parent = nullptr);
    ~cPEQQmlBackEnd() override;

    // Pixel <-> frequency index and gain, as the bands and the geometry use them.
    UWORD XToFrequency(UWORD x) const;
    double FrequencyToX(UWORD index) const;
    double YToGain(UWORD y) const;
    float GainToY(double dB) const;

    cPEQDriverInterface* driver() const { return mDriver; }
    void setDriver(cPEQDriverInterface* driver);
    QQmlListProperty<cPEQScaleText> scaleTextList();
    QQmlListProperty<cPEQQmlBandBase> bandList();
    double zeroYPos() const;
    int gainRangeMin() const { return mGainRangeMin; }
    void setGainRangeMin(int dB) { mGainRangeMin = static_cast<SBYTE>(dB); }
    int gainRangeMax() const { return mGainRangeMax; }
    void setGainRangeMax(int dB) { mGainRangeMax = static_cast<SBYTE>(dB); }
    QColor combinedColor() const { return mCombinedColor; }
    void setCombinedColor(const QColor& color);
    QColor combinedFillColor() const { return mCombinedFillColor; }
    void setCombinedFillColor(const QColor& color);
    bool fillCurves() const { return mFillCurves; }
    void setFillCurves(bool fill);
    bool allowSizeChanges() const { return mAllowSizeChanges; }
    void setAllowSizeChanges(bool allow);
    float yScaleMargin() const { return mYScaleMargin; }
    void setYScaleMargin(float margin);
    float xScaleMargin() const { return mXScaleMargin; }
    void setXScaleMargin(float margin);
    bool showDragHandles() const { return mShowDragHandles; }
    void setShowDragHandles(bool show);
    bool drawCombinedCurve() const { return mDrawCombinedCurve; }
    void setDrawCombinedCurve(bool draw);

    GAIN GetBandGain(int BandIndex) const;
    UWORD GetBandFreq(int BandIndex) const;
    UWORD GetBandWidth(int BandIndex) const;
    UWORD GetBandFreqRangeMin(int BandIndex) const;
    UWORD GetBandFreqRangeMax(int BandIndex) const;
    UBYTE GetBandType(int BandIndex) const;

    void AppendBand(cPEQQmlBandBase* band);
    void ClearBands();
    int BandCount() const { return mBands.size(); }
    cPEQQmlBandBase* Band(int index) const { return mBands.value(index, nullptr); }
    const std::vector<QPointF>& CombinedCurve() const { return mCombinedCurve; }
    int LayoutWidth() const { return mWidth; }
    int LayoutHeight() const { return mHeight; }
    QString SvgPathDataScaleMinor() const { return mSvgPathDataScaleMinor; }
    QString SvgPathDataScaleMajor() const { return mSvgPathDataScaleMajor; }
    QString SvgPathDataScaleZero() const { return mSvgPathDataScaleZero; }
    const QList<cPEQScaleText*>& ScaleTexts() const { return mScaleTexts; }

    // Geometry builders: every piece of the picture goes into one triangle strip.
    void AddFeatheredEdge(const std::vector<QPointF>& points, const QColor& colour, int side, float width,
                          tStrip& strip) const;
    void AddFeatheredLine(const std::vector<QPointF>& points, const QColor& colour, float width, tStrip& strip) const;
    void AddFillToBaseline(float baselineY, const std::vector<QPointF>& points, const QColor& colour,
                           tStrip& strip) const;
    void AddDragHandle(const cPEQQmlBandBase* band, tStrip& strip) const;
    void AddBandGeometry(const cPEQQmlBandBase* band, float baselineY, bool drawCurves, tStrip& strip) const;
    static tStrip ClipTriangleStrip(const tStrip& strip, const QPointF& point, const QPointF& direction);
    // The whole picture as updatePaintNode would put it into the node.
    tStrip BuildStrip() const;

    Q_INVOKABLE void setQMLPEQObjectAndStart(QQuickItem* QMLPEQ);
    Q_INVOKABLE void setPinchDelta(double PinchDelta);

signals:
    void driverChanged();
    void svgPathDataScaleMinorChanged();
    void svgPathDataScaleMajorChanged();
    void svgPathDataScaleZeroChanged();
    void scaleTextListChanged();
    void zeroYPosChanged();
    void bandListChanged();
    void combinedColorChanged();
    void combinedFillColorChanged();
    void fillCurvesChanged();
    void overviewModeChanged();
    void thickLineWidthChanged();
    void dragPointRadiusChanged();
    void grayFillColorChanged();
    void grayLineColorChanged();
    void fillFromMinChanged();
    void allowSizeChangesChanged();
    void xScaleMarginChanged();
    void yScaleMarginChanged();
    void showDragHandlesChanged();
    void drawCombinedCurveChanged();

public slots:
    void InternalActionTick();
    void SetBandGain(uint BandIndex, GAIN Gain);
    void SetBandFreq(uint BandIndex, UWORD Freq);
    void SetBandWidth(uint BandIndex, UWORD Width);
    void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void SetBandType(uint BandIndex, UBYTE Type);
    void SetBypass(uint BandIndex, bool Bypass);
    void SetFullyBypassed(bool Bypass);
    void BandFreqChanged(int BandIndex);
    void BandGainChanged(int BandIndex);
    void BandWidthChanged(int BandIndex);
    void BandFreqRangeChanged(int BandIndex);
    void BandTypeChanged(int BandIndex);
    void qmlSizeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    static void AppendBandToList(QQmlListProperty<cPEQQmlBandBase>* list, cPEQQmlBandBase* band);
    static int BandListCount(QQmlListProperty<cPEQQmlBandBase>* list);
    static cPEQQmlBandBase* BandListAt(QQmlListProperty<cPEQQmlBandBase>* list, int index);
    static void BandListClear(QQmlListProperty<cPEQQmlBandBase>* list);
    static int ScaleTextCount(QQmlListProperty<cPEQScaleText>* list);
    static cPEQScaleText* ScaleTextAt(QQmlListProperty<cPEQScaleText>* list, int index);

    void ApplyItemSize();
    void RecalculateGeometry();
    void BuildScales();
    void CalculateCombinedCurve();
    void DeleteScaleTexts();
    cPEQQmlBandBase* CheckedBand(uint BandIndex) const;

    cPEQDriverInterface* mDriver;
    QTimer* mTimer;
    QQuickItem* mQmlPeq;
    bool mAllowSizeChanges;
    std::vector<QPointF> mCombinedCurve;
    QColor mCombinedColor;
    QColor mCombinedFillColor;
    bool mFillCurves;
    bool mFillFromMin;
    bool mOverviewMode;
    float mThickLineWidth;
    int mDragPointRadius;
    QColor mGrayFillColor;
    QColor mGrayLineColor;
    QString mSvgPathDataScaleMinor;
    QString mSvgPathDataScaleMajor;
    QString mSvgPathDataScaleZero;
    int mWidth;
    int mHeight;
    double mPixelsPerDb;
    float mXScaleMargin;
    float mYScaleMargin;
    int mScaleStartFrequency;
    double mMaxFrequency;
    UWORD mMinFrequencyIndex;
    UWORD mMaxFrequencyIndex;
    SBYTE mGainRangeMin;
    SBYTE mGainRangeMax;
    bool mDirty;
    bool mScalesChanged;
    QList<cPEQScaleText*> mScaleTexts;
    QList<cPEQQmlBandBase*> mBands;
    QList<cPEQQmlBandBase*> mCombinedBands;
    bool mFullyBypassed;
    bool mShowDragHandles;
    bool mDrawCombinedCurve;
};
