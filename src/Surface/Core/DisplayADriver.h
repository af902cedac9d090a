#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <mutex>

// The four small monochrome LCDs above a group of four channel strips. Keeps a one-bit frame
// buffer per display, draws text, indicators and a bar into it with its own 5 x 7 font, and
// sends only the regions that changed, at most one region per display per service pass.
// On the PC nothing is sent; the frame buffers are the model of what the panel shows.
class cDisplayADriver : public cUSBDriverBase
{
public:
    enum eLCDRect : UBYTE
    {
        LCD_RECT_0 = 0, // strip type text
        LCD_RECT_1,     // channel name, value or temporary text
        LCD_RECT_2,     // rotary type text
        LCD_RECT_3,     // selected mix's type abbreviation
        NUMBER_OF_LCD_RECTS
    };
    enum eLCDConfigAction : UBYTE
    {
        LCD_CONFIG_RESET = 0,
        LCD_CONFIG_INITIALISE,
        LCD_CONFIG_DISPLAY_ON_OFF,
        LCD_CONFIG_CONTRAST,
        NUMBER_OF_LCD_CONFIG_ACTIONS
    };
    enum eLCDDataAction : UBYTE
    {
        LCD_DATA_RECT_0 = 0,
        LCD_DATA_RECT_1 = 1,
        LCD_DATA_INDICATOR_0 = 2, // indicators 0 to 6 are 2 to 8
        LCD_DATA_BAR = 9,
        LCD_DATA_RECT_2 = 10,
        LCD_DATA_RECT_3 = 11,
        NUMBER_OF_LCD_DATA_ACTIONS
    };

    static constexpr int NUMBER_OF_DISPLAYS = 4;
    static constexpr int PAGES = 6;
    static constexpr int COLUMNS = 48;
    static constexpr int NUMBER_OF_INDICATORS = 7;
    static constexpr int BAR_STEPS = 31;
    static constexpr UBYTE MINIMUM_CONTRAST = 148;
    static constexpr UBYTE MAXIMUM_CONTRAST = 198;
    static constexpr UBYTE INITIAL_CONTRAST = 173;
    static constexpr UBYTE RESET_PIN = 11;
    static constexpr UBYTE PRIORITY = 32;
    static constexpr UBYTE PERIOD = 1;
    static constexpr int HEADER_SIZE = 10;
    static constexpr int MAXIMUM_PAYLOAD = 2 + 14 + COLUMNS;

    cDisplayADriver(cUSBManager* manager, UBYTE boardAddress);
    ~cDisplayADriver() override;

    void SetText(UBYTE display, eLCDRect rect, const char* text, UBYTE xOffset = 0, UBYTE yOffset = 0);
    void SetIndicator(UBYTE display, UBYTE indicator, bool on);
    void SetLatchedIndicator(UBYTE display, bool on);
    void ClearBar(UBYTE display);
    void DrawFilledBar(UBYTE display, UBYTE step);
    void DrawLevelBar(UBYTE display, UBYTE step);
    void DrawDotBar(UBYTE display, UBYTE step);
    void DrawCentredDotBar(UBYTE display, UBYTE step);

    void SetContrast(UBYTE contrast);
    void SetDisplayOn(bool on);
    void ResetDisplays();
    void ReinitialiseDisplays();
    void AssertDisplayReset();
    void ReleaseDisplayReset();
    void SendInitSequence();
    void SendFullFrame();

    void SetWriteConfigAction(UBYTE action);
    void SetWriteDataAction(UBYTE display, UBYTE action);

    bool USBSetup() override;

    // What the panel would show, for the surface's own screens and tests.
    UBYTE GetBoardAddress() const { return mBoardAddress; }
    UBYTE GetContrast() const;
    bool IsDisplayOn() const;
    UBYTE GetPendingConfigActions() const;
    UBYTE GetPendingDisplays() const;
    UWORD GetPendingDataActions(UBYTE display) const;
    UBYTE GetLatchedIndicator(UBYTE display) const;
    // Column byte c of page p of display d (bit 0 the top pixel); 0 outside the buffer.
    UBYTE GetColumnByte(UBYTE display, UBYTE page, UBYTE column) const;
    bool GetPixel(UBYTE display, int x, int y) const;

    // The 5 column bytes of a glyph, bit 0 the top row.
    static const UBYTE* GetGlyph(UBYTE code);

private:
    enum eBarLook
    {
        BAR_FILLED,
        BAR_LEVEL,
        BAR_DOT,
        BAR_CENTRED_DOT
    };
    void DrawBar(UBYTE display, UBYTE step, eBarLook look);
    void SetPagePixel(UBYTE display, UBYTE page, UBYTE column, UBYTE bit, bool on);
    void PerformConfigAction(UBYTE action);
    void PerformDataAction(UBYTE display, UBYTE action);
    void SendPage(UBYTE display, UBYTE page, UBYTE firstColumn, UBYTE lastColumn);
    void SendCommands(UBYTE display, const UBYTE* commands, UBYTE count);
    void HandOver();
    std::unique_lock<std::recursive_mutex> LockManager();

    // Transfer buffer: packet length (0 once handed over), header, payload.
    UBYTE mPacketLength = 0;
    UBYTE mTransfer[HEADER_SIZE + MAXIMUM_PAYLOAD];
    const UBYTE mBoardAddress;
    bool mDisplayOn = false;
    UBYTE mContrast = INITIAL_CONTRAST;
    UBYTE mPendingConfig = 0;
    UBYTE mPendingDisplays = 0;
    UWORD mPendingData[NUMBER_OF_DISPLAYS] = {};
    UBYTE mFrame[NUMBER_OF_DISPLAYS][PAGES][COLUMNS];
    UBYTE mLatchedIndicator[NUMBER_OF_DISPLAYS] = {};
    // Drawing is done by the dispatch thread and read by the USB service: the frame buffer is
    // written and sent under this lock, so a region never goes out half drawn.
    mutable std::recursive_mutex mMutex;
};
