#pragma once

#include <QPixmap>
#include <QQuickPaintedItem>

class QTimer;

// A scaled live picture of the touch-screen widget inside the QML scene, refreshed once a
// second while shown. Its QML state ("small" or "large") is kept across runs.
class cTouchScreenImageCopy : public QQuickPaintedItem
{
    Q_OBJECT
public:
    static constexpr int REFRESH_PERIOD_MS = 1000;

    explicit cTouchScreenImageCopy(QQuickItem* parent = nullptr);
    ~cTouchScreenImageCopy() override;

    void paint(QPainter* painter) override;

    const QPixmap& GetImage() const { return mImage; }
    bool IsRefreshing() const;
    // Tests refresh faster than the once a second the screens use.
    void SetRefreshPeriod(int milliseconds);

public slots:
    void UpdateImage();
    void VisibleChanged();

private:
    QPixmap mImage;
    QTimer* mUpdateTimer;
};
