#pragma once

#include <QObject>

class cDragAndDropFramework;

// Watches the drag host and the receiver widgets for moves and resizes, so that the
// framework recomputes the area the receivers cover.
class cReceiverLayoutListener : public QObject
{
    Q_OBJECT
public:
    explicit cReceiverLayoutListener(cDragAndDropFramework* framework);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    cDragAndDropFramework* mFramework;
};
