#include "QtGUIComponents/Widgets/FontManager.h"

#include "JXNet/Core/LogFunctions.h"

#include <QColor>
#include <QtGlobal>
#include <atomic>
#include <cmath>

namespace
{
std::atomic<cFontManager*> gFontManager{nullptr};

const QColor kWhite(255, 255, 255);
const QColor kLightGrey(209, 211, 212);
const QColor kMidGrey(100, 100, 100);
const QColor kPaleGrey(225, 225, 225);
const QColor kDarkGrey(82, 87, 92);
const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);

struct sBaseFont
{
    int mPoints;
    int mWeight;
};
const sBaseFont kBaseFonts[cFontManager::NUMBER_OF_FONTS] = {
    {6, -1},  {6, QFont::Bold},  {7, -1},  {7, QFont::Bold},  {8, -1},           {8, QFont::DemiBold},
    {8, QFont::Bold},            {9, -1},  {9, QFont::Bold},  {10, -1},          {10, QFont::Bold},
    {11, -1}, {12, -1},          {12, QFont::Bold},           {12, QFont::Black}, {13, -1},
    {14, -1}, {14, QFont::Bold}, {15, -1}, {16, -1},          {20, -1},          {20, QFont::Bold},
    // Bold before normal at 24 points.
    {24, QFont::Bold},           {24, -1},
};

struct sStyle
{
    int mFont;
    const QColor* mColour;
};
const sStyle kStyles[cFontManager::NUMBER_OF_TEXT_STYLES] = {
    {0, &kWhite},      {3, &kWhite},      {5, &kWhite},     {7, &kWhite},     {9, &kWhite},      {10, &kWhite},
    {11, &kWhite},     {12, &kWhite},     {13, &kWhite},    {15, &kWhite},    {16, &kWhite},     {17, &kWhite},
    {19, &kWhite},     {20, &kWhite},     {5, &kLightGrey}, {7, &kLightGrey}, {9, &kLightGrey},  {12, &kLightGrey},
    {1, &kMidGrey},    {3, &kMidGrey},    {5, &kMidGrey},   {9, &kMidGrey},   {12, &kMidGrey},   {5, &kPaleGrey},
    {15, &kPaleGrey},  {9, &kDarkGrey},   {12, &kDarkGrey}, {1, &kBlack},     {3, &kBlack},      {5, &kBlack},
    {7, &kBlack},      {9, &kBlack},      {11, &kBlack},    {12, &kBlack},    {19, &kBlack},     {3, &kYellow},
    {5, &kYellow},     {7, &kYellow},     {9, &kYellow},    {12, &kYellow},
};

const QString kFamily = QStringLiteral("Arial");
const QString kAscenders = QStringLiteral("bdfhijklt");
const QString kDescenders = QStringLiteral("gjpqy");

bool ReachesFullHeight(QChar c)
{
    return c == c.toUpper() || kAscenders.contains(c);
}
} // namespace

cFontManager::cFontManager(float scale)
{
    for (int i = 0; i < NUMBER_OF_FONTS; ++i)
        mBaseFonts[i] = QFont(kFamily, kBaseFonts[i].mPoints, kBaseFonts[i].mWeight, false);
    for (int i = 0; i < NUMBER_OF_FONTS; ++i)
    {
        const QFont& base = mBaseFonts[i];
        mScaledFonts[i].mFont = QFont(base.family(), ScaledPointSize(base.pointSize(), scale), base.weight(),
                                      base.style() != QFont::StyleNormal);
    }
    for (int i = 0; i < NUMBER_OF_TEXT_STYLES; ++i)
        mTextStyles[i] = sTextStyle{&mScaledFonts[kStyles[i].mFont], kStyles[i].mColour};
}

void cFontManager::Init(float scale)
{
    if (gFontManager.load() != nullptr)
        return;
    gFontManager.store(new cFontManager(scale));
}

cFontManager* cFontManager::Instance()
{
    cFontManager* manager = gFontManager.load();
    if (manager == nullptr)
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO)
            .fatal("%s %s", __FILE__, "Cannot use fonts before Init in main e.g. globals");
    return manager;
}

void cFontManager::Destroy()
{
    delete gFontManager.exchange(nullptr);
}

int cFontManager::ScaledPointSize(int points, float factor)
{
    // In float, like the factor: 0.9f lies just below 0.9, and widened to double it would make
    // 10 points 8.99999... and so 8.
    const float product = static_cast<float>(points) * factor;
    return product > 4.0f ? static_cast<int>(std::trunc(product)) : 4;
}

int cFontManager::CheckedIndex(int index, int count)
{
    if (index >= 0 && index < count)
        return index;
    LogError(JX_HERE, "Font table index %d out of range", index);
    return 0;
}

const QFont& cFontManager::GetBaseFont(int index) const
{
    return mBaseFonts[CheckedIndex(index, NUMBER_OF_FONTS)];
}

sFontRecord* cFontManager::GetScaledFont(int index)
{
    return &mScaledFonts[CheckedIndex(index, NUMBER_OF_FONTS)];
}

const sTextStyle* cFontManager::GetTextStyle(int index) const
{
    return &mTextStyles[CheckedIndex(index, NUMBER_OF_TEXT_STYLES)];
}

UBYTE EstimateTextHeight(const QString& text, UBYTE size)
{
    // In int: size + size / 3 passes 255 from size 192 on.
    const int full = size;
    const int third = full / 3;
    int result = 0;
    for (const QChar c : text)
    {
        int candidate = full;
        if (c != c.toUpper())
        {
            const bool ascender = kAscenders.contains(c);
            const bool descender = kDescenders.contains(c);
            if (ascender && descender)
                candidate = full + third;
            else if (!ascender && !descender)
                candidate = full - third;
        }
        result = qMax(result, candidate);
    }
    return static_cast<UBYTE>(qMin(result, 255));
}

UBYTE EstimateTextTopGap(const QString& text, UBYTE size)
{
    int result = size;
    for (const QChar c : text)
        result = ReachesFullHeight(c) ? 0 : qMin(result, size / 3);
    return static_cast<UBYTE>(result);
}
