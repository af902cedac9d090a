#include "KQXCommon/DynamicsProgramTables.h"

// Type, name, minimum and maximum raw code, value format.
const sBrenixParamTypeInfo kBrenixParamTypeTable[BRENIX_NUMBER_OF_PARAM_TYPES] = {
    {0, "Brenix Trim", 0x7F88, 0x8078, 10},
    {1, "Threshold", 0x7A40, 0x8240, 9},
    {2, "Attack", 0x39A7, 0x7F79, 14},
    {3, "Release", 0x6D5C, 0x92A5, 14},
    {4, "Gain", 0x7FC4, 0x80B4, 10},
    {5, "Ratio", 0x8000, 0x8340, 4},
    {6, "Freq 1", 0x29CB, 0xDA71, 15},
    {7, "Freq 2", 0x29CB, 0xDA71, 15},
    {8, "Freq 3", 0x29CB, 0xDA71, 15},
    {9, "Slope", 0x8000, 0x8020, 4},
    {10, "Type", 0x8000, 0x8050, 4},
    {11, "Soft Knee", 0x8000, 0x8010, 4},
    {12, "Band In", 0x8000, 0x8010, 4},
    {13, "Width", 0x8000, 0x8200, 4},
    {14, "Frequency", 0x3BCB, 0xDA71, 15},
    {15, "Cut/Boost", 0x0000, 0x006C, 1},
    {16, "Threshold", 0x79C0, 0x8240, 9},
    {17, "Above/Below", 0x8000, 0x8010, 4},
    {18, "Release", 0x8000, 0x8010, 4},
    {19, "Band In", 0x8000, 0x8010, 4},
    {20, "Bypass", 0x8000, 0x8010, 4},
};
