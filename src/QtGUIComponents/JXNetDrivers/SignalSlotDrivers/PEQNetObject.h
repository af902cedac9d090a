#pragma once

#include "JXNet/Core/NetObjct.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/PEQDriverInterface.h"

#include <QMutex>
#include <vector>

// The bands of one EQ graph as a net object of 8 x bands + 1 parameters: 4096 the fully
// bypassed state, then per band gain, frequency, width, type, constant Q, frequency range,
// Q range and bypass, each block one parameter per band.
//
// Threads: received values arrive on the dispatch thread and leave through the change
// signals there; the setters run on the GUI thread. The band arrays are shared by both,
// so they sit behind one mutex; the setters' sends are posted to the object itself and
// passed to the subscribers on the dispatch thread.
class cPEQNetObject : public cPEQDriverInterface, public cNetObject
{
    Q_OBJECT
public:
    cPEQNetObject(QObject* parent, const char* name, int bands);
    ~cPEQNetObject() override;

    GAIN GetGain(uint BandIndex) const override;
    UWORD GetFreq(uint BandIndex) const override;
    UWORD GetWidth(uint BandIndex) const override;
    UWORD GetFreqMin(uint BandIndex) const override;
    UWORD GetFreqMax(uint BandIndex) const override;
    UBYTE GetType(uint BandIndex) const override;
    bool IsBypassed(uint BandIndex) const override;
    bool IsFullyBypassed() const override;

    UBYTE GetNumberOfBands() const { return mNumberOfBands; }

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void LinkFullyBypassed(const char* sourcePath, UWORD sourceParameter, bool remove);
    // A source parameter of 0 leaves that quantity unlinked and takes its default instead.
    void LinkBand(UBYTE band, const char* sourcePath, UWORD bypassParameter, UWORD rangeParameter,
                  UWORD freqParameter, UWORD widthParameter, UWORD gainParameter, UWORD typeParameter, bool remove,
                  UBYTE defaultBypass, UWORD defaultFreqMin, UWORD defaultFreqMax, UWORD defaultFreq,
                  UWORD defaultWidth, GAIN defaultGain, UBYTE defaultType);

public slots:
    void SetBandGain(uint BandIndex, GAIN Gain) override;
    void SetBandFreq(uint BandIndex, UWORD Freq) override;
    void SetBandWidth(uint BandIndex, UWORD Width) override;
    void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax) override;
    void SetBandType(uint BandIndex, UBYTE Type) override;
    void SetBandBypassed(uint BandIndex, bool Bypass) override;
    void SetFullyBypassed(bool Bypass) override;

signals:
    void numberOfBandsChanged();

private:
    bool CheckBand(uint BandIndex) const;
    // The value message of one parameter as its subscribers receive it; the mutex is held.
    void FillParameter(cJXNetMessage& message, UWORD method) const;
    void SendOwnChange(UWORD method);
    void QueueLink(const char* sourcePath, UWORD sourceParameter, UWORD ownParameter, bool remove,
                   bool bidirectional) const;

    UBYTE mNumberOfBands;
    UWORD mGainBase;
    UWORD mFreqBase;
    UWORD mWidthBase;
    UWORD mTypeBase;
    UWORD mConstQBase;
    UWORD mFreqRangeBase;
    UWORD mQRangeBase;
    UWORD mBypassBase;
    mutable QMutex mMutex;
    std::vector<GAIN> mGain;
    std::vector<UWORD> mFreq;
    std::vector<UWORD> mWidth;
    std::vector<UBYTE> mType;
    std::vector<UWORD> mFreqMin;
    std::vector<UWORD> mFreqMax;
    std::vector<UBYTE> mBypassed;
    UBYTE mFullyBypassed = 0;
};

Q_DECLARE_METATYPE(cPEQNetObject*)
