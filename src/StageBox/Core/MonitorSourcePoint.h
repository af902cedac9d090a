#pragma once

// Where a PAFL bus listens when a listen point is selected: a tap inside a channel's
// processing, a point of an FX unit or a band of a dynamics unit.
enum eMonitorSourcePoint : int
{
    MONITOR_OFF = 0,
    MONITOR_HPF = 1,
    MONITOR_LPF = 2,
    MONITOR_PREAMP = 3,
    MONITOR_TRIM = 4,
    MONITOR_GATE_SC_FILTER = 5,
    MONITOR_GATE = 6,
    MONITOR_INSERT_RETURN = 7,
    MONITOR_PEQ = 8,
    MONITOR_GEQ = 9,
    MONITOR_COMP_SC_FILTER = 10,
    MONITOR_COMP = 11,
    MONITOR_FX_POINT_1 = 12,
    MONITOR_FX_POINT_2 = 13,
    MONITOR_FX_POINT_3 = 14,
    MONITOR_FX_POINT_4 = 15,
    MONITOR_MBC_BAND_1 = 16,
    MONITOR_MBC_BAND_2 = 17,
    MONITOR_MBC_BAND_3 = 18,
    MONITOR_MBC_BAND_4 = 19,
    MONITOR_DYNEQ_BAND_1 = 20,
    MONITOR_DYNEQ_BAND_2 = 21,
    MONITOR_DYNEQ_BAND_3 = 22,
    MONITOR_DYNEQ_BAND_4 = 23,
};

inline bool IsChannelMonitorPoint(int point)
{
    return point >= MONITOR_HPF && point <= MONITOR_COMP;
}
inline bool IsFXMonitorPoint(int point)
{
    return point >= MONITOR_FX_POINT_1 && point <= MONITOR_FX_POINT_4;
}
inline bool IsDynamicsMonitorPoint(int point)
{
    return point >= MONITOR_MBC_BAND_1 && point <= MONITOR_DYNEQ_BAND_4;
}
