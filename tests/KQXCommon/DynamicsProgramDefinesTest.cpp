#include "KQXCommon/DynamicsProgramDefines.h"
#include "support/LogCapture.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Parameter types: number, name, minimum, maximum, format.
const char* kTypeRows = R"(
| 0 | "Brenix Trim" | 0x7F88 | 0x8078 | 10 |
| 1 | "Threshold" | 0x7A40 | 0x8240 | 9 |
| 2 | "Attack" | 0x39A7 | 0x7F79 | 14 |
| 3 | "Release" | 0x6D5C | 0x92A5 | 14 |
| 4 | "Gain" | 0x7FC4 | 0x80B4 | 10 |
| 5 | "Ratio" | 0x8000 | 0x8340 | 4 |
| 6 | "Freq 1" | 0x29CB | 0xDA71 | 15 |
| 7 | "Freq 2" | 0x29CB | 0xDA71 | 15 |
| 8 | "Freq 3" | 0x29CB | 0xDA71 | 15 |
| 9 | "Slope" | 0x8000 | 0x8020 | 4 |
| 10 | "Type" | 0x8000 | 0x8050 | 4 |
| 11 | "Soft Knee" | 0x8000 | 0x8010 | 4 |
| 12 | "Band In" | 0x8000 | 0x8010 | 4 |
| 13 | "Width" | 0x8000 | 0x8200 | 4 |
| 14 | "Frequency" | 0x3BCB | 0xDA71 | 15 |
| 15 | "Cut/Boost" | 0x0000 | 0x006C | 1 |
| 16 | "Threshold" | 0x79C0 | 0x8240 | 9 |
| 17 | "Above/Below" | 0x8000 | 0x8010 | 4 |
| 18 | "Release" | 0x8000 | 0x8010 | 4 |
| 19 | "Band In" | 0x8000 | 0x8010 | 4 |
| 20 | "Bypass" | 0x8000 | 0x8010 | 4 |
)";

// Parameter points and their types (the band column is checked by the band tests).
const char* kPointRows = R"(
| 0 | 0 "Brenix Trim" | - |
| 1-4 | 1 "Threshold" | compressor band p - 1 |
| 5-8 | 12 "Band In" | compressor band p - 5 |
| 9-12 | 4 "Gain" | compressor band p - 9 |
| 13-16 | 5 "Ratio" | compressor band p - 13 |
| 17, 18, 19 | 6, 7, 8 ("Freq 1" to "Freq 3") | - |
| 20 | 9 "Slope" | - |
| 21 | 10 "Type" | - |
| 22 | 11 "Soft Knee" | - |
| 23-26 | 2 "Attack" | compressor band p - 23 |
| 27-30 | 3 "Release" | compressor band p - 27 |
| 31-34 | 13 "Width" | EQ band p - 31 |
| 35-38 | 14 "Frequency" | EQ band p - 35 |
| 39-42 | 15 "Cut/Boost" | EQ band p - 39 |
| 43-46 | 16 "Threshold" | EQ band p - 43 |
| 47-50 | 17 "Above/Below" | EQ band p - 47 |
| 51-54 | 18 "Release" | EQ band p - 51 |
| 55-58 | 19 "Band In" | EQ band p - 55 |
| 59 | 20 "Bypass" | - |
)";

// Defaults by point; "a / b" is the default of dynamics type 0 / type 1.
const char* kDefaultRows = R"(
| 0, 1-4, 9-12, 22, 47-54, 59 | 0x8000 |
| 5, 6, 8, 55-58 | 0x8010 |
| 7 | 0x8010 / 0x8000 |
| 13-16 | 0x81A0 |
| 17 | 0x29CB / 0x5396 |
| 18 | 0x74B1 / 0x7D62 |
| 19 | 0xBDE9 / 0xA72E |
| 20 | 0x8020 / 0x8000 |
| 21 | 0x8020 |
| 23-26 | 0x5616 |
| 27-30 | 0x745E |
| 31-34 | 0x8100 |
| 35, 36, 37, 38 | 0x3BCB, 0x6E53, 0xA162, 0xDA71 |
| 39-42 | 0x0036 |
| 43-46 | 0x7E00 |
)";

std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    std::regex number(R"((0x[0-9A-F]+|\d+))");
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
        numbers.push_back(std::stoi((*it)[1], nullptr, 0));
    return numbers;
}

// "0, 1-4, 9-12" as the list of points.
std::vector<int> Points(const std::string& text)
{
    std::vector<int> points;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
    {
        std::vector<int> bounds = Numbers(item);
        int last = item.find('-') != std::string::npos ? bounds[1] : bounds[0];
        for (int p = bounds[0]; p <= last; ++p)
            points.push_back(p);
    }
    return points;
}

eBrenixParamPoint Point(int point)
{
    return static_cast<eBrenixParamPoint>(point);
}

eBrenixParamType Type(int type)
{
    return static_cast<eBrenixParamType>(type);
}
} // namespace

TEST(DynamicsProgramDefines, TypeRecordsAreTranscribedExactly)
{
    std::vector<std::vector<std::string>> rows = Rows(kTypeRows);
    ASSERT_EQ(21u, rows.size());
    for (const std::vector<std::string>& row : rows)
    {
        int type = std::stoi(row[0]);
        sBrenixParamTypeInfo info = cDynamicsProgramDefines::GetParamTypeInfo(Type(type));
        EXPECT_EQ(static_cast<ULONG>(type), info.mType);
        EXPECT_EQ(row[1].substr(1, row[1].size() - 2), std::string(info.mName));
        EXPECT_EQ(std::stoi(row[2], nullptr, 16), info.mMinimum) << type;
        EXPECT_EQ(std::stoi(row[3], nullptr, 16), info.mMaximum) << type;
        EXPECT_EQ(std::stoul(row[4]), info.mFormat) << type;
    }
}

TEST(DynamicsProgramDefines, EveryPointHasItsType)
{
    std::map<int, int> typeOfPoint;
    for (const std::vector<std::string>& row : Rows(kPointRows))
    {
        std::vector<int> points = Points(row[0]);
        // "17, 18, 19" with "6, 7, 8" pairs the lists; a range shares one type.
        std::string typeCell = row[1].substr(0, row[1].find('"') == std::string::npos ? row[1].size() : row[1].find('"'));
        std::vector<int> types = Numbers(typeCell);
        for (size_t i = 0; i < points.size(); ++i)
            typeOfPoint[points[i]] = types.size() == points.size() ? types[i] : types[0];
    }
    ASSERT_EQ(60u, typeOfPoint.size());
    for (const auto& entry : typeOfPoint)
    {
        EXPECT_EQ(entry.second, cDynamicsProgramDefines::GetParamTypeForParamPoint(Point(entry.first))) << entry.first;
        EXPECT_EQ(static_cast<ULONG>(entry.second), cDynamicsProgramDefines::GetParamPointInfo(Point(entry.first)).mType);
    }
}

TEST(DynamicsProgramDefines, DefaultsOfBothDynamicsTypes)
{
    int checked = 0;
    for (const std::vector<std::string>& row : Rows(kDefaultRows))
    {
        std::vector<int> points = Points(row[0]);
        std::vector<int> values = Numbers(row[1]);
        bool perType = row[1].find('/') != std::string::npos;
        for (size_t i = 0; i < points.size(); ++i)
        {
            int type0 = perType ? values[0] : (values.size() == points.size() ? values[i] : values[0]);
            int type1 = perType ? values[1] : type0;
            EXPECT_EQ(type0, cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_TYPE_MULTIBAND_FOUR, Point(points[i]))) << points[i];
            EXPECT_EQ(type1, cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_TYPE_MULTIBAND_THREE, Point(points[i]))) << points[i];
            ++checked;
        }
    }
    EXPECT_EQ(60, checked);
}

TEST(DynamicsProgramDefines, UnknownDynamicsTypeFallsBackToTypeZero)
{
    cLogCapture log;
    eDynamicsType unknown = static_cast<eDynamicsType>(2);
    EXPECT_EQ(0x5396, cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_TYPE_MULTIBAND_THREE, Point(17)));
    EXPECT_EQ(0, log.Count("Unhandled DynamicsType"));
    EXPECT_EQ(0x29CB, cDynamicsProgramDefines::GetDefaultValueForParamPoint(unknown, Point(17)));
    EXPECT_EQ(0x8000, cDynamicsProgramDefines::GetDefaultValueForParamPoint(unknown, Point(7)));
    EXPECT_EQ(0x8010, cDynamicsProgramDefines::GetDefaultValueForParamPoint(unknown, Point(6)));
    EXPECT_EQ(2, log.Count("Unhandled DynamicsType: 2"));

    // No point beyond the table: the centre code, with an error line.
    EXPECT_EQ(0x8000, cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_TYPE_MULTIBAND_FOUR, BRENIX_NO_PARAM_POINT));
    EXPECT_EQ(0x8000, cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_TYPE_MULTIBAND_FOUR, Point(5000)));
    EXPECT_EQ(BRENIX_TRIM, cDynamicsProgramDefines::GetParamTypeForParamPoint(Point(61)));
    EXPECT_STREQ("", cDynamicsProgramDefines::GetParamTypeInfo(Type(21)).mName);
    EXPECT_TRUE(log.Contains("Unknown dynamics parameter point 60"));
    EXPECT_TRUE(log.Contains("Unknown dynamics parameter type 21"));
}

TEST(DynamicsProgramDefines, CompressorBands)
{
    struct sGroup
    {
        int mType;
        int mFirst;
    } groups[] = {{1, 1}, {2, 23}, {3, 27}, {4, 9}, {5, 13}, {12, 5}};
    for (const sGroup& g : groups)
        for (int band = 0; band < 4; ++band)
        {
            eBrenixParamPoint point =
                cDynamicsProgramDefines::GetParamPointForMBCBand(Type(g.mType), static_cast<eBrenixMBCBandSubType>(band));
            EXPECT_EQ(g.mFirst + band, point);
            EXPECT_EQ(band, cDynamicsProgramDefines::GetMBCBandForParamPoint(point));
            EXPECT_EQ(g.mType, cDynamicsProgramDefines::GetParamTypeForParamPoint(point));
        }
    EXPECT_EQ(29, cDynamicsProgramDefines::GetParamPointForMBCBand(BRENIX_MBC_RELEASE, BRENIX_MBC_BAND_2));
    EXPECT_EQ(2, cDynamicsProgramDefines::GetMBCBandForParamPoint(Point(29)));

    cLogCapture log;
    EXPECT_EQ(BRENIX_NO_PARAM_POINT, cDynamicsProgramDefines::GetParamPointForMBCBand(BRENIX_MBC_FREQ_1, BRENIX_MBC_BAND_0));
    EXPECT_TRUE(log.Contains("Unhandled ParamType: 6, it does not have a sub band"));
    EXPECT_EQ(0, cDynamicsProgramDefines::GetMBCBandForParamPoint(Point(17)));
    EXPECT_TRUE(log.Contains("Unhandled Param: 17, it does not have a sub band"));
    EXPECT_EQ(BRENIX_NO_PARAM_POINT,
              cDynamicsProgramDefines::GetParamPointForMBCBand(BRENIX_MBC_GAIN, static_cast<eBrenixMBCBandSubType>(4)));
}

TEST(DynamicsProgramDefines, DynamicEQBands)
{
    for (int type = 13; type <= 19; ++type)
        for (int band = 0; band < 4; ++band)
        {
            eBrenixParamPoint point =
                cDynamicsProgramDefines::GetParamPointForDynEQBand(Type(type), static_cast<eBrenixDynEQBandSubType>(band));
            EXPECT_EQ(31 + 4 * (type - 13) + band, point);
            EXPECT_EQ(band, cDynamicsProgramDefines::GetDynEQBandForParamPoint(point));
            EXPECT_EQ(type, cDynamicsProgramDefines::GetParamTypeForParamPoint(point));
        }
    EXPECT_EQ(58, cDynamicsProgramDefines::GetParamPointForDynEQBand(BRENIX_DYNEQ_BAND_IN, BRENIX_DYNEQ_BAND_3));

    cLogCapture log;
    EXPECT_EQ(0, cDynamicsProgramDefines::GetDynEQBandForParamPoint(Point(30)));
    EXPECT_TRUE(log.Contains("Unhandled Param: 30, it does not have a sub band"));
    EXPECT_EQ(0, cDynamicsProgramDefines::GetDynEQBandForParamPoint(Point(59)));
    EXPECT_EQ(BRENIX_NO_PARAM_POINT, cDynamicsProgramDefines::GetParamPointForDynEQBand(BRENIX_BYPASS, BRENIX_DYNEQ_BAND_0));
    EXPECT_TRUE(log.Contains("Unhandled ParamType: 20, it does not have a sub band"));
}

TEST(DynamicsProgramDefines, HalfSteps)
{
    EXPECT_EQ(0x7FD0, cDynamicsProgramDefines::HalfStepValueToUWORD(-1.5));
    EXPECT_DOUBLE_EQ(-1.5, cDynamicsProgramDefines::UWORDToHalfStepValue(0x7FD0));
    EXPECT_EQ(0x8180, cDynamicsProgramDefines::HalfStepValueToUWORD(12.0));
    for (int code = 0x7E80; code <= 0x8180; code += 16)
        EXPECT_EQ(code, cDynamicsProgramDefines::HalfStepValueToUWORD(cDynamicsProgramDefines::UWORDToHalfStepValue(code)));
    // Values no code can carry stop at the ends of the code range.
    EXPECT_EQ(0xFFFF, cDynamicsProgramDefines::HalfStepValueToUWORD(5000.0));
    EXPECT_EQ(0, cDynamicsProgramDefines::HalfStepValueToUWORD(-5000.0));
    EXPECT_EQ(0x8340, cDynamicsProgramDefines::ClampUWORD(0x9000, 0x8000, 0x8340));
}
