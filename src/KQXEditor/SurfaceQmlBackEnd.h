#pragma once

#include <QObject>

class cApplication;

// The QML model of the on-screen control surface, shown by the main QML view.
class cSurfaceQmlBackEnd : public QObject
{
    Q_OBJECT
public:
    explicit cSurfaceQmlBackEnd(cApplication* application);

    int GetTabCount() const { return mTabCount; }
    int GetBackTabCount() const { return mBackTabCount; }

public slots:
    // Tab and back-tab on the touch screen move the focus along the on-screen strips.
    void tabPressed() { ++mTabCount; }
    void backTabPressed() { ++mBackTabCount; }

private:
    cApplication* mApplication;
    int mTabCount = 0;
    int mBackTabCount = 0;
};
