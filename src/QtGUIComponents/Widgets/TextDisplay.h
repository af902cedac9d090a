#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QSizePolicy>
#include <QString>

#include <cstdint>

// The text label of the widget set: a text in a fixed text style on a rounded, bordered
// background, drawn once per change into a cached pixmap that each paint only blits. Texts may
// be set through queued connections from drivers; drawing happens on the GUI thread. Size hints
// follow QLabel's rules and are cached until the text or its layout changes.
class cTextDisplay : public cSquishableWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText WRITE SetText DESIGNABLE true SCRIPTABLE true STORED true)
public:
    // Empty text. Without a style the widget's own font and text colour are used.
    explicit cTextDisplay(QWidget* parent);
    cTextDisplay(const QString& text, const sTextStyle& style, QWidget* parent);
    ~cTextDisplay() override = default;

    QString GetText() const { return mText; }
    void SetTextStyle(const sTextStyle& style);
    const sTextStyle& GetTextStyle() const { return mTextStyle; }
    void SetActiveTextColour(const QColor& colour);
    QColor GetActiveTextColour() const { return mActiveTextColour; }
    bool IsActive() const { return mActive; }
    void SetBackgroundColour(const QColor& colour);
    void SetBorderColour(const QColor& colour);
    void SetCornerRadius(int radius);
    void SetBorderWidth(int width);
    // Space kept free round the text on all sides.
    void SetMargin(int margin);
    int GetMargin() const { return mMargin; }
    // Qt::Alignment bits (the low nine); the text flags above them are kept.
    void SetAlignment(int alignment);
    int GetAlignment() const { return static_cast<int>(mAlignment & 0x1ff); }
    void SetIndent(int indent);
    int GetIndent() const { return mIndent; }
    void SetOrientation(Qt::Orientation orientation);
    Qt::Orientation GetOrientation() const { return mOrientation; }
    // Further drawText flags, used from the next rendering on.
    void SetTextFlags(int flags) { mTextFlags = flags; }
    void SetTopAnchored(bool topAnchored);

    int GetAscent() const;
    QSize GetNaturalSize() const;
    QRect GetDocumentRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int w) const override;

signals:
    void UpdateVisuals();
    void CallSetVisible(bool Visible);

public slots:
    void TextChanged(QString Text);
    void SetText(QString Text);
    void SetActive(bool Active);
    // From any thread: the visibility changes on the GUI thread.
    void ThreadSafeSetVisible(bool Visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The complete look in a new pixmap of the widget's size; null at a zero size.
    virtual QPixmap RenderPixmap();

    QFont TextFont() const;
    Qt::Alignment VisualAlignment() const;

private slots:
    // A font changed in place: hints and pixmap are redone.
    void UpdateLabel();
    void UpdatePixmap();

private:
    void Construct();
    void UpdateOpaquePaint();
    void InvalidateHints() { mHintsValid = false; }
    QSize SizeForWidth(int w) const;
    void ComputeHints() const;

    QString mText;
    sTextStyle mTextStyle;
    QColor mActiveTextColour{255, 165, 0, 255};
    bool mActive = false;
    QColor mBackgroundColour{0, 0, 0, 0};
    QColor mBorderColour{0, 0, 0, 0};
    int mCornerRadius = 0;
    int mBorderWidth = 1;
    QPixmap mPixmap;
    bool mPixmapDirty = false;
    uint mAlignment = Qt::AlignCenter | Qt::TextExpandTabs;
    int16_t mIndent = -1;
    Qt::Orientation mOrientation = Qt::Horizontal;
    bool mTopAnchored = false;
    int mMargin = 0;
    mutable QSize mMinimumSizeHint{-1, -1};
    mutable QSize mSizeHint{-1, -1};
    mutable bool mHintsValid = false;
    mutable QSizePolicy mHintsSizePolicy;
    int mTextFlags = Qt::TextWordWrap;
};
