#pragma once

#include <QObject>

// A process-wide font size adjustment (an unbounded int, 0 at first) with a change signal.
class cDynamicFontSizeAdjuster : public QObject
{
    Q_OBJECT
public:
    // Creates the singleton unless it exists.
    static void Init();
    static void Destroy();
    // The singleton; ends the process when Init has not been called.
    static cDynamicFontSizeAdjuster* Instance();

    int GetFontSizeAdjuster() const { return mFontSizeAdjuster; }

signals:
    void FontSizeAdjusterChanged(int FontSizeAdjuster);

public slots:
    void SetFontSizeAdjuster(int FontSizeAdjuster);
    void IncreaseFontSizeAdjuster();
    void DecreaseFontSizeAdjuster();

private:
    cDynamicFontSizeAdjuster() : QObject(nullptr) {}

    int mFontSizeAdjuster = 0;
};
