#pragma once

#include <QColor>
#include <QQuickItem>

class QSGGeometry;

// Covers the part of a meter's rounded outline that lies within clipHeight of its top edge
// (of its bottom edge with invertY) in one colour with a soft border, so that the meter
// underneath looks cut off at its level.
class cMeterClipItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool invertY READ invertY WRITE setInvertY NOTIFY invertYChanged)
    Q_PROPERTY(float clipHeight READ clipHeight WRITE setClipHeight NOTIFY clipHeightChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit cMeterClipItem(QQuickItem* parent = nullptr);

    float radius() const { return mRadius; }
    void setRadius(float radius);
    bool invertY() const { return mInvertY; }
    void setInvertY(bool invertY);
    float clipHeight() const { return mClipHeight; }
    void setClipHeight(float clipHeight);
    QColor color() const { return mColor; }
    void setColor(const QColor& color);

    // Segments per quarter circle so that no chord leaves the arc by more than 0.2 px.
    static int SegmentsForRadius(float radius);
    // Fills geometry with the outline of an item of the given size.
    void BuildGeometry(QSGGeometry& geometry, float width, float height) const;

signals:
    void radiusChanged();
    void invertYChanged();
    void clipHeightChanged();
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private slots:
    void SetGeometryDirty();

private:
    float mRadius = 0.0f;
    bool mInvertY = false;
    float mClipHeight = 0.0f;
    QColor mColor = QColor(QStringLiteral("white"));
    bool mGeometryDirty = true;
};
