#pragma once

#include "AES-Standards/Convert.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/Processing/DynamicsUnit.h"
#include "StageBox/Core/QuentaIdentification.h"

#include "ProcessingFixture.h"

#include <cstdio>

// Dynamics units on the recording rack's dynamics processor, with a channel mapper that
// records the key routes and a rack identification for the input and mixer configurations.
class cDynamicsUnitFixture : public cProcessingFixture
{
protected:
    using U = cDynamicsUnit;

    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mIdentification = Make<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification;
        mUI = Make<cRecordingObject>("UI", 1);
    }
    void TearDown() override
    {
        gQuentaIdentification = nullptr;
        cProcessingFixture::TearDown();
    }

    // A unit as the manager builds it, its construction flushed.
    U* MakeUnit(int index)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Dynamics Unit %02d", index + 1);
        U* unit = Make<U>(name, static_cast<UBYTE>(index), &mDynProc, &mMapper, mStorage.get());
        unit->FlushChangedParams();
        return unit;
    }
    void Listen(const U& unit)
    {
        for (UWORD m = U::M_STATUS; m <= U::M_LAST; ++m)
            SubscribeLocal(unit, *mUI, m);
        Drain();
        mUI->Clear();
    }
    void SetPair(int pair, bool stereo)
    {
        sInputConfigurationSettings input = mIdentification->GetInputConfiguration();
        input.mStereo[pair] = stereo ? 1 : 0;
        cJXNetMessage m =
            MakeMessage(mIdentification->GetHandle(), cQuentaIdentification::M_SET_INPUT_CONFIGURATION, 65);
        input.PackJXNetMessage(m, 0);
        m.SetUBYTE(1, 64);
        Send(m);
        Drain();
    }
    void SetPoint(U& unit, int point, UWORD value)
    {
        Deliver(unit, static_cast<UWORD>(U::M_FIRST_POINT + point), cPayload().Word(value), mUI->GetHandle());
    }
    std::vector<cJXNetMessage> Heard(UWORD method) { return ReceivedWithMethod(*mUI, method); }
    std::vector<cJXNetMessage> HeardPoint(int point) { return Heard(static_cast<UWORD>(U::M_FIRST_POINT + point)); }

    // A status of the unit's current state with the given changes.
    static cPayload Status(const U& unit, int type, const std::vector<std::pair<int, UWORD>>& points = {})
    {
        cPayload p;
        p.Byte(1).Byte(type);
        for (int b = 0; b < 4; ++b)
            p.Byte(unit.GetMBCKeySelf(b));
        for (int b = 0; b < 4; ++b)
            p.Byte(unit.GetDynEQKeySelf(b));
        for (int i = 0; i < 8; ++i)
            p.Byte(0);
        p.Byte(static_cast<int>(unit.GetKeySourceStripType())).Byte(unit.GetKeySourceNumber());
        for (int point = 0; point < U::POINTS; ++point)
        {
            UWORD value = unit.GetPoint(point);
            for (const auto& change : points)
                if (change.first == point)
                    value = change.second;
            p.Word(value);
        }
        return p;
    }

    UBYTE DynBus() const { return cUSBDriverFDSP::GetBusCode(FPGA_DYNAMICS_PROCESSOR); }
    // The last word written at an offset of a unit's slot, or -1.
    int64_t Word(int unit, int offset)
    {
        mRack.mManager.ServiceDrivers();
        uint64_t word = 0;
        if (!mRack.mDevice.FindFPGAWord(DynBus(), static_cast<UWORD>(256 * unit + offset), &word))
            return -1;
        return static_cast<int64_t>(word & 0xFFFFFFFFu);
    }
    // How many words were written at an offset of a unit's slot since the device was cleared.
    int Writes(int unit, int offset)
    {
        mRack.mManager.ServiceDrivers();
        int count = 0;
        for (const cRecordingUSBDevice::sFPGAWord& w : mRack.mDevice.FPGAWrites(DynBus()))
            if (w.mAddress == 256 * unit + offset)
                ++count;
        return count;
    }
    static int64_t Unity() { return 0x10000000; }
    static UWORD Hz(double hertz) { return static_cast<UWORD>(FrequencyToUWORD(hertz)); }
    static double Frequency(const U& unit, int point) { return UWORDToFrequency(unit.GetPoint(point)); }

    cFPGADynProc mDynProc{&mFDSP};
    cChannelMapper mMapper;
    cQuentaIdentification* mIdentification = nullptr;
    cRecordingObject* mUI = nullptr;
};
