#pragma once

#include <QHeaderView>
#include <QPixmap>

struct sTextStyle;

// A header of fixed-size sections drawn as buttons with a centred title and, where the model
// asks for it, a small picture; a left press reports the section's logical index. The model's
// header data per section is a string list: the title and a decimal flag (not 0 shows the
// picture). GUI thread only.
class cCustomHeader : public QHeaderView
{
    Q_OBJECT
public:
    // style is not owned and must outlive the header.
    cCustomHeader(const QPixmap& indicator, const sTextStyle* style, Qt::Orientation orientation, QWidget* parent);
    ~cCustomHeader() override = default;

    // Sizes for the sections made at the next count change; existing sections keep theirs.
    void SetSectionSize(int width, int height);

signals:
    void HeaderClicked(int Index);

public slots:
    void SectionCountChanged(int oldCount, int newCount);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private slots:
    void Update();

private:
    QPixmap mIndicatorPixmap;
    const sTextStyle* mTextStyle;
    int mSectionWidth = 110;
    int mSectionHeight = 40;
};
