#pragma once

#include <QQuickItem>

class QWidget;

// A placeholder in the QML scene whose place and visibility the touch-screen widget follows,
// so the widget shows embedded in the page. With the touch screen windowed it leaves the
// widget alone and can bring up the separate window instead.
class cUserInterfaceDialogWrapper : public QQuickItem
{
    Q_OBJECT
public:
    explicit cUserInterfaceDialogWrapper(QQuickItem* parent = nullptr);

    Q_INVOKABLE void showWindowedTouchScreen();

public slots:
    void VisibilityChanged();
    void windowGeometryChanged();

private:
    // The embedded touch-screen widget, or null when there is none to follow.
    static QWidget* Target();
};
