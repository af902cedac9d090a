#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/Widgets/TextStyle.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>

// The value box of the touch screens: a value text and a units text on a common baseline over
// a background, with an optional slider band or bar. Dragging anywhere on it moves the value:
// right or up increases it, mDragPixelsPerRange pixels cover the range, an eighth of that speed
// with Ctrl. Types: 0 factory backgrounds, 1 with slider band, 2 the normal background only,
// 3 texts only, 4 a bar drawn in code.
class cValueWidgetBase : public cUserControl
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText)
public:
    enum eType
    {
        TYPE_PLAIN = 0,
        TYPE_SLIDER = 1,
        TYPE_NORMAL_ONLY = 2,
        TYPE_TEXT_ONLY = 3,
        TYPE_BAR = 4,
    };

    // No texts: Setup adds them.
    cValueWidgetBase(int flags, QWidget* parent);
    cValueWidgetBase(const sTextStyle& style, QSize size, int flags, int type, QWidget* parent);
    cValueWidgetBase(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int flags, int type,
                     QWidget* parent);
    // images: normal, connected and disabled, not owned; they replace the factory's backgrounds.
    cValueWidgetBase(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, const QImage* images, int flags,
                     QWidget* parent);
    ~cValueWidgetBase() override;

    void Init(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int type, const QImage* images);
    void Init(const sTextStyle& style, int type);
    // For widgets built without texts; a second call adds a second pair.
    void Setup(const sTextStyle& style, int type);
    void Setup(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int type, const QImage* images);

    void SetValueTextStyle(const sTextStyle& style);
    void SetUnitsTextStyle(const sTextStyle& style);
    void SetStyleSuffix(const QString& suffix) { mStyleSuffix = suffix; }
    void SetTextPadding(cUIUtility::eAlignment alignment, UBYTE padding);
    void SetDragSensitivity(int pixels) { mDragPixelsPerRange = pixels; }
    void SetReportPressTime(bool report) { mReportPressTime = report; }
    void SetDragEnabled(bool enabled) { mDragEnabled = enabled; }
    // While connected the texts take their active colour (when the settings allow the look).
    void ConnectActiveDisplay();

    void SetSquishName(QString name) override;
    void SetPosition(float position) override;
    void SetPositionNoSignal(float position) override;
    cTextDisplay* GetTextDisplay() override { return mValueDisplay; }
    void TouchBegin(QPoint position) override;
    void TouchUpdate(QPoint position) override;
    void TouchEnd(QPoint position) override;

    virtual void Relayout();
    virtual void ConnectValueInterpreter(QObject* interpreter);
    virtual cTextDisplay* GetUnitsTextDisplay() { return mUnitsDisplay; }
    // Style sheets of generated form code do not apply to the box.
    virtual void setStyleSheet(const QString&) {}
    virtual void CreateStylePixmaps();
    virtual void RebuildPixmaps();
    virtual void PrepareSlider() {}

    // Value text, a space, units text; empty before the texts exist.
    QString GetText() const;
    int GetType() const { return mType; }
    // The rectangle the text pair is placed in, above the slider band.
    QRect GetTextArea() const;

signals:
    void RequestSliderPixmapUpdate();
    void MousePressTime(long TimeStamp);
    void Pressed();
    void Released();

protected slots:
    virtual void LayoutTextDisplays();

private slots:
    virtual void UpdateSliderPixmap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Draws the slider into mSliderPixmap; width sliders grow from the middle.
    void DrawSlider(bool centred);

    const QImage* mCustomImages = nullptr;
    int mType = TYPE_PLAIN;
    sTextStyle mValueTextStyle;
    sTextStyle mUnitsTextStyle;
    sTextStyle mDisabledValueTextStyle;
    sTextStyle mDisabledUnitsTextStyle;
    bool mReportPressTime = false;
    bool mDragEnabled = true;
    int mDragPixelsPerRange = 270;
    QPoint mSavedCursorPos;
    QString mStyleSuffix;
    QPixmap mNormalPixmap;
    QPixmap mConnectedPixmap;
    QPixmap mDisabledPixmap;
    QPixmap mSliderPixmap;
    QPoint mLastTouchPoint{0, 0};
    cTextDisplay* mValueDisplay = nullptr;
    cTextDisplay* mUnitsDisplay = nullptr;
    cUIUtility::eAlignment mTextAlignment = cUIUtility::CENTRED;
    UBYTE mTextPadding = 0;

private:
    void Construct();
};
