#pragma once

#include "QtGUIComponents/JXNetDrivers/ValueUnitStrings.h"
#include "JXNet/Core/JXTypes.h"

#include <QObject>

// How a raw 16-bit control value is shown: a type, a number of decimal places and whether the
// units text goes without its leading space. Formats are shared and read-only once made;
// InterpretValue reads nothing but the three settings, so any thread may call it.
class cJXCCFormat : public QObject
{
    Q_OBJECT
public:
    enum eJXCCType : int32_t
    {
        NO_UNITS = 0,
        GAIN_OFFSET_DB = 1,
        PADDED_GAIN_OFFSET_DB = 2,
        GAIN_OFFSET_DB_FORCE_ZERO = 3,
        GAIN_OFFSET_DB_NO_UNITS = 4,
        GAIN_OFFSET_DB_SUB_40 = 5,
        TIME_SEC = 6,
        TIME_SEC_INVERTED = 7,
        TIME_SEC_DOUBLED = 8,
        FREQ_HZ = 9,
        FREQ_HZ_COMPACT = 10,
        DELAY_TIME_SAMPLES = 11,
        TEMP_C = 12,
        TEMP_F = 13,
        DOUBLED_VALUE = 14,
        DONT_INTERPRET = 15,
        TIME_8_DOT_8_SECONDS = 16,
        RAW_DIVIDED_100 = 17,
        DERIVED_TYPE = 18,
    };
    Q_ENUM(eJXCCType)
    enum eJXCCTypeDecimalPlaces : int32_t
    {
        NO_DECIMAL_PLACES = 0,
        ONE_DECIMAL_PLACE = 1,
        TWO_DECIMAL_PLACES = 2,
        THREE_DECIMAL_PLACES = 3,
    };
    Q_ENUM(eJXCCTypeDecimalPlaces)
    Q_PROPERTY(eJXCCType jxCCType READ GetType WRITE SetType)
    Q_PROPERTY(eJXCCTypeDecimalPlaces decimalPlaces READ GetDecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(bool compressUnits READ GetCompressUnits WRITE SetCompressUnits)

    explicit cJXCCFormat(eJXCCType type = NO_UNITS, eJXCCTypeDecimalPlaces decimalPlaces = NO_DECIMAL_PLACES,
                         bool compressUnits = false);
    ~cJXCCFormat() override = default;

    // Callers without an exponent pass 1.0.
    virtual cValueUnitStrings InterpretValue(UWORD value, double exponent) const;
    Q_INVOKABLE virtual QString interpretValue(UWORD Value, double Exponent = 1.0);
    Q_INVOKABLE virtual QString interpretUnits(UWORD Value, double Exponent = 1.0);

    eJXCCType GetType() const { return eJXCCType(mType); }
    eJXCCTypeDecimalPlaces GetDecimalPlaces() const { return eJXCCTypeDecimalPlaces(mDecimalPlaces); }
    bool GetCompressUnits() const { return mCompressUnits; }
    // Each stores only a changed setting.
    void SetType(eJXCCType type)
    {
        if (type != mType)
            mType = type;
    }
    void SetDecimalPlaces(eJXCCTypeDecimalPlaces places)
    {
        if (places != mDecimalPlaces)
            mDecimalPlaces = places;
    }
    void SetCompressUnits(bool compress)
    {
        if (compress != mCompressUnits)
            mCompressUnits = compress;
    }

protected:
    // The translated unit behind its space, or without it when units are compressed.
    QString Units(const char* unit, const char* disambiguation) const;

private:
    cValueUnitStrings Gain(UWORD value, const char* zeroText, bool withUnits, bool forceZero) const;
    cValueUnitStrings Time(UWORD value, bool doubled) const;

    int32_t mType;
    int32_t mDecimalPlaces;
    bool mCompressUnits;
};

// Rounding helpers for 0 to 3 places; other counts give x unchanged.
double RoundToDecimalPlaces(int places, double x);
double TruncateToDecimalPlaces(int places, double x);
cValueUnitStrings FormatFrequencyHz(double hz, bool compressUnits);
cValueUnitStrings FormatFrequencyHzCompact(double hz, bool compressUnits);
QString FormatFrequencyAxisLabel(double hz, bool wholeNumbers);
QString FormatGainAxisLabel(UWORD gain, float scale);

// Formats travel by pointer in queued format changes.
Q_DECLARE_METATYPE(const cJXCCFormat*)
