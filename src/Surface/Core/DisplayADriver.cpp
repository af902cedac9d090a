#include "Surface/Core/DisplayADriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"

#include <array>
#include <cstring>

namespace
{
struct sRect
{
    UBYTE mStartPage;
    UBYTE mStartBit;
    UBYTE mFirstColumn;
    UBYTE mEndPage;
    UBYTE mEndBit;
    UBYTE mLastColumn;
};
constexpr sRect kRects[cDisplayADriver::NUMBER_OF_LCD_RECTS] = {
    {1, 0, 5, 1, 7, 37},
    {2, 0, 5, 2, 7, 43},
    {3, 4, 0, 4, 5, 46},
    {4, 6, 10, 5, 5, 36},
};
constexpr UBYTE kRectDataAction[cDisplayADriver::NUMBER_OF_LCD_RECTS] = {
    cDisplayADriver::LCD_DATA_RECT_0, cDisplayADriver::LCD_DATA_RECT_1, cDisplayADriver::LCD_DATA_RECT_2,
    cDisplayADriver::LCD_DATA_RECT_3};

// Indicators and the bar all sit on page 3.
constexpr UBYTE kIndicatorPage = 3;
constexpr UBYTE kIndicatorBit[cDisplayADriver::NUMBER_OF_INDICATORS] = {0, 0, 0, 1, 1, 1, 1};
constexpr UBYTE kIndicatorColumn[cDisplayADriver::NUMBER_OF_INDICATORS] = {6, 42, 43, 10, 37, 38, 39};
constexpr UBYTE kBarPage = 3;
constexpr UBYTE kSegmentBit = 2;
constexpr UBYTE kScaleBit = 3;
constexpr UBYTE kBarFirstColumn = 8;
constexpr UBYTE kBarLastColumn = 40;
constexpr UBYTE kGapColumnLow = 24;
constexpr UBYTE kGapColumnHigh = 34;
constexpr UBYTE kOddDisplayColumnOffset = 47;
constexpr int kCharacterPitch = 6;

UBYTE BarStepColumn(int step)
{
    // Columns 24 and 34 are the gaps between the bar's three runs.
    if (step < 16)
        return static_cast<UBYTE>(8 + step);
    if (step < 25)
        return static_cast<UBYTE>(25 + step - 16);
    return static_cast<UBYTE>(35 + step - 25);
}

// The printable glyphs, codes 32 to 126.
constexpr UBYTE kPrintable[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x08, 0x14, 0x54, 0x54, 0x3C},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x00, 0x7F, 0x10, 0x28, 0x44}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x10, 0x08, 0x08, 0x10, 0x08},
};

typedef std::array<std::array<UBYTE, 5>, 256> tFont;

tFont MakeFont()
{
    tFont font{};
    for (int code = 0; code < 256; ++code)
    {
        std::array<UBYTE, 5>& glyph = font[code];
        if (code >= 32 && code <= 126)
            std::memcpy(glyph.data(), kPrintable[code - 32], 5);
        else if (code == 2)
            glyph = {0x08, 0x1C, 0x2A, 0x08, 0x08}; // left arrow
        else if (code == 3)
            glyph = {0x08, 0x08, 0x2A, 0x1C, 0x08}; // right arrow
        else if (code == 163)
            glyph = {0x48, 0x7E, 0x49, 0x41, 0x42}; // pound sign
        else if (code == 255)
            glyph = {0, 0, 0, 0, 0};
        else if (code < 32)
            glyph = {0x7F, 0x41, 0x41, 0x41, 0x7F}; // hollow box
        else
            glyph = {0x7F, 0x7F, 0x7F, 0x7F, 0x7F}; // filled block
    }
    return font;
}
} // namespace

const UBYTE* cDisplayADriver::GetGlyph(UBYTE code)
{
    static const tFont font = MakeFont();
    return font[code].data();
}

cDisplayADriver::cDisplayADriver(cUSBManager* manager, UBYTE boardAddress)
    : cUSBDriverBase(manager), mBoardAddress(boardAddress)
{
    std::memset(mTransfer, 0, sizeof mTransfer);
    mTransfer[2] = 2;
    mTransfer[7] = boardAddress;
    mTransfer[8] = 0xC9;
    std::memset(mFrame, 0, sizeof mFrame);
    SendInitSequence();
    SendFullFrame();
    AddToManager(PRIORITY, PERIOD);
    ServiceManager();
}

cDisplayADriver::~cDisplayADriver()
{
    SetDisplayOn(false);
    ServiceManager();
    RemoveFromManager();
}

void cDisplayADriver::SetText(UBYTE display, eLCDRect rect, const char* text, UBYTE xOffset, UBYTE yOffset)
{
    if (display >= NUMBER_OF_DISPLAYS || rect >= NUMBER_OF_LCD_RECTS)
    {
        LogError(JX_HERE, "Invalid LCD display %d or rectangle %d", display, rect);
        return;
    }
    const sRect& r = kRects[rect];
    const UBYTE endMask = static_cast<UBYTE>(0xFF >> (7 - r.mEndBit));
    const UBYTE startMask = static_cast<UBYTE>(0xFF << r.mStartBit);
    const bool twoPages = r.mEndPage > r.mStartPage;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    UBYTE(&frame)[PAGES][COLUMNS] = mFrame[display];
    for (int c = r.mFirstColumn; c <= r.mLastColumn; ++c)
    {
        frame[r.mStartPage][c] &= static_cast<UBYTE>(~startMask);
        if (twoPages)
            frame[r.mEndPage][c] &= static_cast<UBYTE>(~endMask);
    }
    const int line = r.mStartBit + yOffset;
    const int firstColumn = r.mFirstColumn + xOffset;
    int characters = 0;
    if (text != nullptr && firstColumn <= r.mLastColumn)
    {
        const int fit = (r.mLastColumn - firstColumn) / kCharacterPitch;
        const int length = static_cast<int>(std::strlen(text));
        characters = length < fit ? length : fit;
    }
    if (line > 7 && (!twoPages || line > 15))
        LogError(JX_HERE, "YOffset too large. Text out of LCD Rect bounds.\r\n");
    else
    {
        for (int i = 0; i < characters; ++i)
        {
            const UBYTE* glyph = GetGlyph(static_cast<UBYTE>(text[i]));
            for (int k = 0; k < 5; ++k)
            {
                const int c = firstColumn + i * kCharacterPitch + k;
                if (c >= COLUMNS)
                    break;
                const unsigned g = glyph[k];
                if (line <= 7)
                {
                    frame[r.mStartPage][c] |= static_cast<UBYTE>((g << line) & startMask);
                    if (twoPages)
                        frame[r.mEndPage][c] |= static_cast<UBYTE>((g >> (8 - line)) & endMask);
                }
                else
                    frame[r.mEndPage][c] |= static_cast<UBYTE>((g << (line - 8)) & endMask);
            }
        }
    }
    SetWriteDataAction(display, kRectDataAction[rect]);
}

void cDisplayADriver::SetPagePixel(UBYTE display, UBYTE page, UBYTE column, UBYTE bit, bool on)
{
    UBYTE& byte = mFrame[display][page][column];
    if (on)
        byte = static_cast<UBYTE>(byte | (1u << bit));
    else
        byte = static_cast<UBYTE>(byte & ~(1u << bit));
}

void cDisplayADriver::SetIndicator(UBYTE display, UBYTE indicator, bool on)
{
    if (display >= NUMBER_OF_DISPLAYS || indicator >= NUMBER_OF_INDICATORS)
    {
        LogError(JX_HERE, "Invalid LCD display %d or indicator %d", display, indicator);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SetPagePixel(display, kIndicatorPage, kIndicatorColumn[indicator], kIndicatorBit[indicator], on);
    SetWriteDataAction(display, static_cast<UBYTE>(LCD_DATA_INDICATOR_0 + indicator));
}

void cDisplayADriver::SetLatchedIndicator(UBYTE display, bool on)
{
    if (display >= NUMBER_OF_DISPLAYS)
    {
        LogError(JX_HERE, "Invalid LCD display %d or indicator %d", display, 1);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mLatchedIndicator[display] = on ? 1 : 0;
    SetIndicator(display, 1, on);
}

void cDisplayADriver::ClearBar(UBYTE display)
{
    if (display >= NUMBER_OF_DISPLAYS)
        return;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (int step = 0; step < BAR_STEPS; ++step)
    {
        SetPagePixel(display, kBarPage, BarStepColumn(step), kSegmentBit, false);
        SetPagePixel(display, kBarPage, BarStepColumn(step), kScaleBit, false);
    }
    SetPagePixel(display, kBarPage, kGapColumnLow, kSegmentBit, false);
    SetPagePixel(display, kBarPage, kGapColumnHigh, kSegmentBit, false);
    SetWriteDataAction(display, LCD_DATA_BAR);
}

void cDisplayADriver::DrawFilledBar(UBYTE display, UBYTE step)
{
    DrawBar(display, step, BAR_FILLED);
}

void cDisplayADriver::DrawLevelBar(UBYTE display, UBYTE step)
{
    DrawBar(display, step, BAR_LEVEL);
}

void cDisplayADriver::DrawDotBar(UBYTE display, UBYTE step)
{
    DrawBar(display, step, BAR_DOT);
}

void cDisplayADriver::DrawCentredDotBar(UBYTE display, UBYTE step)
{
    DrawBar(display, step, BAR_CENTRED_DOT);
}

void cDisplayADriver::DrawBar(UBYTE display, UBYTE step, eBarLook look)
{
    if (display >= NUMBER_OF_DISPLAYS)
        return;
    const bool filled = look == BAR_FILLED || look == BAR_LEVEL;
    bool gapLow = false;
    bool gapHigh = false;
    switch (look)
    {
    case BAR_FILLED:
        gapLow = step >= 15;
        gapHigh = step >= 24;
        break;
    case BAR_LEVEL:
        gapLow = step >= 15;
        gapHigh = true;
        break;
    case BAR_DOT:
        gapLow = step == 15;
        gapHigh = step == 24;
        break;
    case BAR_CENTRED_DOT:
        gapLow = step != 15;
        gapHigh = step == 24;
        break;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (int i = 0; i < BAR_STEPS; ++i)
    {
        const bool lit = filled ? i <= step : i == step;
        SetPagePixel(display, kBarPage, BarStepColumn(i), kSegmentBit, lit);
        SetPagePixel(display, kBarPage, BarStepColumn(i), kScaleBit, true);
    }
    SetPagePixel(display, kBarPage, kGapColumnLow, kSegmentBit, gapLow);
    SetPagePixel(display, kBarPage, kGapColumnHigh, kSegmentBit, gapHigh);
    SetWriteDataAction(display, LCD_DATA_BAR);
}

void cDisplayADriver::SetContrast(UBYTE contrast)
{
    if (contrast < MINIMUM_CONTRAST)
        contrast = MINIMUM_CONTRAST;
    if (contrast > MAXIMUM_CONTRAST)
        contrast = MAXIMUM_CONTRAST;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (contrast == mContrast)
        return;
    mContrast = contrast;
    SetWriteConfigAction(LCD_CONFIG_CONTRAST);
}

void cDisplayADriver::SetDisplayOn(bool on)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        if (on == mDisplayOn)
            return;
        mDisplayOn = on;
        SetWriteConfigAction(LCD_CONFIG_DISPLAY_ON_OFF);
    }
    ServiceManager();
}

void cDisplayADriver::ResetDisplays()
{
    SetWriteConfigAction(LCD_CONFIG_RESET);
    ServiceManager();
}

void cDisplayADriver::ReinitialiseDisplays()
{
    SetWriteConfigAction(LCD_CONFIG_INITIALISE);
}

void cDisplayADriver::AssertDisplayReset()
{
    if (mUSBManager != nullptr)
        mUSBManager->USBSetPortPin(RESET_PIN, false);
}

void cDisplayADriver::ReleaseDisplayReset()
{
    if (mUSBManager != nullptr)
        mUSBManager->USBSetPortPin(RESET_PIN, true);
}

void cDisplayADriver::SetWriteConfigAction(UBYTE action)
{
    if (action >= NUMBER_OF_LCD_CONFIG_ACTIONS)
    {
        LogError(JX_HERE, "Invalid LCD Config Action\r\n");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mPendingConfig = static_cast<UBYTE>(mPendingConfig | (1u << action));
}

void cDisplayADriver::SetWriteDataAction(UBYTE display, UBYTE action)
{
    if (action >= NUMBER_OF_LCD_DATA_ACTIONS)
    {
        LogError(JX_HERE, "Invalid LCD Data Action\r\n");
        return;
    }
    if (display >= NUMBER_OF_DISPLAYS)
        return;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mPendingData[display] = static_cast<UWORD>(mPendingData[display] | (1u << action));
    mPendingDisplays = static_cast<UBYTE>(mPendingDisplays | (1u << display));
}

bool cDisplayADriver::USBSetup()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mPendingConfig != 0)
    {
        for (UBYTE action = 0; action < NUMBER_OF_LCD_CONFIG_ACTIONS; ++action)
        {
            if ((mPendingConfig & (1u << action)) == 0)
                continue;
            mPendingConfig = static_cast<UBYTE>(mPendingConfig & ~(1u << action));
            PerformConfigAction(action);
        }
        return true;
    }
    if (mPendingDisplays == 0 || !mDisplayOn)
        return false;
    for (UBYTE display = 0; display < NUMBER_OF_DISPLAYS; ++display)
    {
        if ((mPendingDisplays & (1u << display)) == 0)
            continue;
        for (UBYTE action = 0; action < NUMBER_OF_LCD_DATA_ACTIONS; ++action)
        {
            if ((mPendingData[display] & (1u << action)) == 0)
                continue;
            mPendingData[display] = static_cast<UWORD>(mPendingData[display] & ~(1u << action));
            PerformDataAction(display, action);
            break;
        }
        if (mPendingData[display] == 0)
            mPendingDisplays = static_cast<UBYTE>(mPendingDisplays & ~(1u << display));
    }
    return true;
}

void cDisplayADriver::PerformConfigAction(UBYTE action)
{
    switch (action)
    {
    case LCD_CONFIG_RESET:
        AssertDisplayReset();
        ReleaseDisplayReset();
        break;
    case LCD_CONFIG_INITIALISE:
        SendInitSequence();
        SendFullFrame();
        break;
    case LCD_CONFIG_DISPLAY_ON_OFF:
    {
        const UBYTE command = mDisplayOn ? 0xAF : 0xAE;
        SendCommands(0, &command, 1);
        SendCommands(2, &command, 1);
        break;
    }
    case LCD_CONFIG_CONTRAST:
    {
        const UBYTE commands[2] = {0x81, mContrast};
        SendCommands(0, commands, 2);
        SendCommands(2, commands, 2);
        break;
    }
    default:
        break;
    }
}

void cDisplayADriver::PerformDataAction(UBYTE display, UBYTE action)
{
    if (action == LCD_DATA_RECT_0 || action == LCD_DATA_RECT_1 || action == LCD_DATA_RECT_2 || action == LCD_DATA_RECT_3)
    {
        const UBYTE rect = action == LCD_DATA_RECT_0 ? 0 : action == LCD_DATA_RECT_1 ? 1 : action == LCD_DATA_RECT_2 ? 2 : 3;
        const sRect& r = kRects[rect];
        for (UBYTE page = r.mStartPage; page <= r.mEndPage; ++page)
            SendPage(display, page, r.mFirstColumn, r.mLastColumn);
    }
    else if (action == LCD_DATA_BAR)
        SendPage(display, kBarPage, kBarFirstColumn, kBarLastColumn);
    else
    {
        const UBYTE column = kIndicatorColumn[action - LCD_DATA_INDICATOR_0];
        SendPage(display, kIndicatorPage, column, column);
    }
}

// Sending outside a service pass takes the manager's lock before the driver's, the order the
// service pass takes them in.
std::unique_lock<std::recursive_mutex> cDisplayADriver::LockManager()
{
    if (mUSBManager == nullptr)
        return std::unique_lock<std::recursive_mutex>();
    return std::unique_lock<std::recursive_mutex>(mUSBManager->GetMutex());
}

void cDisplayADriver::SendInitSequence()
{
    const std::unique_lock<std::recursive_mutex> manager = LockManager();
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const UBYTE commands[14] = {0x24, 0x2F, 0xC4, 0xEA, 0x81, mContrast, 0xAF,
                                0x85, 0xF1, 0x3F, 0xF2, 0x12, 0xF3, 0x37};
    SendCommands(0, commands, sizeof commands);
    SendCommands(2, commands, sizeof commands);
    mDisplayOn = true;
}

void cDisplayADriver::SendFullFrame()
{
    const std::unique_lock<std::recursive_mutex> manager = LockManager();
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (UBYTE display = 0; display < NUMBER_OF_DISPLAYS; ++display)
        for (UBYTE page = 1; page < PAGES; ++page)
            SendPage(display, page, 0, COLUMNS - 1);
}

void cDisplayADriver::SendCommands(UBYTE display, const UBYTE* commands, UBYTE count)
{
    UBYTE* payload = mTransfer + HEADER_SIZE;
    payload[0] = display;
    payload[1] = count;
    std::memcpy(payload + 2, commands, count);
    mPacketLength = static_cast<UBYTE>(2 + count);
    HandOver();
}

void cDisplayADriver::SendPage(UBYTE display, UBYTE page, UBYTE firstColumn, UBYTE lastColumn)
{
    // The odd display of a pair sits behind the even one on the same controller.
    const UBYTE column = static_cast<UBYTE>(firstColumn + ((display & 1) != 0 ? kOddDisplayColumnOffset : 0));
    UBYTE* payload = mTransfer + HEADER_SIZE;
    payload[0] = display;
    payload[1] = 3;
    payload[2] = static_cast<UBYTE>(0xB0 + page);
    payload[3] = static_cast<UBYTE>(column & 0x0F);
    payload[4] = static_cast<UBYTE>(0x10 + (column >> 4));
    const int count = lastColumn - firstColumn + 1;
    std::memcpy(payload + 5, &mFrame[display][page][firstColumn], static_cast<size_t>(count));
    mPacketLength = static_cast<UBYTE>(5 + count);
    HandOver();
}

void cDisplayADriver::HandOver()
{
    if (mUSBManager != nullptr && mUSBManager->IsDeviceOpen())
    {
        // The bridge frames a bus transfer by its total and payload lengths.
        const size_t total = HEADER_SIZE + mPacketLength;
        mTransfer[0] = static_cast<UBYTE>(total >> 8);
        mTransfer[1] = static_cast<UBYTE>(total);
        mTransfer[5] = 0;
        mTransfer[6] = mPacketLength;
        mUSBManager->WriteToDevice(mTransfer, total, "Error Tx File");
    }
    mPacketLength = 0;
}

UBYTE cDisplayADriver::GetContrast() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mContrast;
}

bool cDisplayADriver::IsDisplayOn() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mDisplayOn;
}

UBYTE cDisplayADriver::GetPendingConfigActions() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mPendingConfig;
}

UBYTE cDisplayADriver::GetPendingDisplays() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mPendingDisplays;
}

UWORD cDisplayADriver::GetPendingDataActions(UBYTE display) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return display < NUMBER_OF_DISPLAYS ? mPendingData[display] : 0;
}

UBYTE cDisplayADriver::GetLatchedIndicator(UBYTE display) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return display < NUMBER_OF_DISPLAYS ? mLatchedIndicator[display] : 0;
}

UBYTE cDisplayADriver::GetColumnByte(UBYTE display, UBYTE page, UBYTE column) const
{
    if (display >= NUMBER_OF_DISPLAYS || page >= PAGES || column >= COLUMNS)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mFrame[display][page][column];
}

bool cDisplayADriver::GetPixel(UBYTE display, int x, int y) const
{
    if (x < 0 || y < 0 || y >= PAGES * 8)
        return false;
    return (GetColumnByte(display, static_cast<UBYTE>(y / 8), static_cast<UBYTE>(x)) >> (y % 8)) & 1;
}
