#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QPixmap>
#include <QPoint>
#include <QString>

// The background panel of the touch screens: its whole look is one picture that the graphics
// factory draws from a style string at the panel's size, redrawn only after a style or size
// change.
class cStyledPanel : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cStyledPanel(QWidget* parent);
    ~cStyledPanel() override = default;

    void SetStyle(QString style, bool repaint);
    const QString& GetStyle() const { return mStyle; }
    // Panels take their look from the style string only: the placeholder style sheets that
    // set-up code hands them have no effect.
    void setStyleSheet(const QString& styleSheet);

signals:
    void ExternalCloseWasRequest(QPoint Point);

public slots:
    // Passes a press on a blocking layer on to whoever owns the panel.
    void ExternalCloseRequest(QPoint Point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString mStyle;
    QString mBaseStyle;
    QPixmap mPanelPixmap;
    bool mPixmapStale = true;
};
