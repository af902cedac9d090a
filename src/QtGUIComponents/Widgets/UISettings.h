#pragma once

#include <QColor>
#include <QObject>

// The widget library's fixed look settings, read by widgets and, as a singleton, by QML.
class cUISettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enableDisplayAsConnected READ enableDisplayAsConnected CONSTANT)
    Q_PROPERTY(QColor listboxBackGroundColour READ listboxBackGroundColour CONSTANT)
public:
    cUISettings();

    // The instance the start-up created; reports and returns null before that.
    static cUISettings* Instance();

    bool enableDisplayAsConnected() const { return mEnableDisplayAsConnected; }
    QColor listboxBackGroundColour() const { return mListboxBackGroundColour; }

private:
    bool mEnableDisplayAsConnected = true;
    QColor mListboxBackGroundColour = QColor(0, 0, 0, 255);
};

extern cUISettings* gUISettings;
