#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QPixmap>
#include <QString>

// The text label of the widget set: a text in a fixed text style, drawn once per change into
// a cached pixmap that each paint only blits. Texts may be set through queued connections
// from drivers; drawing happens on the GUI thread.
class cTextDisplay : public cSquishableWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
public:
    // Empty text. Without a style the widget's own font and text colour are used.
    explicit cTextDisplay(QWidget* parent);
    cTextDisplay(const QString& text, const sTextStyle& style, QWidget* parent);
    ~cTextDisplay() override = default;

    QString GetText() const { return mText; }
    void SetTextStyle(const sTextStyle& style);
    const sTextStyle& GetTextStyle() const { return mTextStyle; }
    // Space kept free round the text on all sides.
    void SetMargin(int margin);
    int GetMargin() const { return mMargin; }
    // Qt::Alignment bits; centred both ways by default.
    void SetAlignment(int alignment);
    int GetAlignment() const { return mAlignment; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void UpdateVisuals();
    void CallSetVisible(bool Visible);

public slots:
    void TextChanged(QString Text);
    void SetText(QString Text);
    // From any thread: the visibility changes on the GUI thread.
    void ThreadSafeSetVisible(bool Visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The complete look in a new pixmap of the widget's size; null at a zero size.
    virtual QPixmap RenderPixmap();

private slots:
    void UpdatePixmap();

private:
    void Construct();
    QFont TextFont() const;

    QString mText;
    sTextStyle mTextStyle;
    QPixmap mPixmap;
    bool mPixmapDirty = false;
    int mAlignment = Qt::AlignCenter;
    int mMargin = 0;
    int mTextFlags = Qt::TextWordWrap;
};
