#pragma once

#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperRack.h"
#include "StageBox/Core/ChannelMapperSourceListener.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// What the patch bay tells the rack, one line per call.
class cRecordingPatchRack : public iChannelMapperRack
{
public:
    void SetInputInsertAAssignment(UBYTE c, bool a, bool i) override { Note("A", c, a, i); }
    void SetInputInsertBAssignment(UBYTE c, bool a, bool i) override { Note("B", c, a, i); }
    void SetMixInsertAssignment(UBYTE m, bool a, bool i) override { Note("M", m, a, i); }
    void SetFXReturnActive(UBYTE u, bool on) override { Note("R", u, on, false); }
    void SetFXSendActive(UBYTE u, bool on) override { Note("S", u, on, false); }
    void SetFXUnitInsert(UBYTE u, bool on) override { Note("I", u, on, false); }
    void SetMixAttenuationOverride(UBYTE m, SWORD) override { Note("O", m, true, false); }
    void ReleaseMixAttenuationOverride(UBYTE m) override { Note("O", m, false, false); }

    bool Has(const std::string& call) const
    {
        for (const std::string& c : mCalls)
            if (c == call)
                return true;
        return false;
    }
    std::vector<std::string> mCalls;

private:
    void Note(const char* what, int n, bool a, bool b)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(n) + " " + (a ? "1" : "0") + (b ? "1" : "0"));
    }
};

class cRecordingSourceListener : public iChannelMapperSourceListener
{
public:
    void CreateInputPreAmpAssignment(UBYTE c, bool remove) override
    {
        mCalls.push_back("in " + std::to_string(c) + (remove ? " remove" : " make"));
    }
    void CreateMixPreAmpAssignment(UBYTE m, bool remove) override
    {
        mCalls.push_back("mix " + std::to_string(m) + (remove ? " remove" : " make"));
    }
    std::vector<std::string> mCalls;
};

inline sAudioSource PatchSource(ULONG type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

// 8 mono groups (mixes 0..7), 4 stereo groups (8..15), 2 mono and 2 stereo FX sends, 4 mono and
// 2 stereo auxes, L R mains, 2 PAFL pairs, 2 mono matrices.
inline sMixerConfigurationSettings PatchConfiguration()
{
    sMixerConfigurationSettings c;
    c.mMonoGroups = 8;
    c.mStereoGroups = 4;
    c.mMonoFXSends = 2;
    c.mStereoFXSends = 2;
    c.mMonoAuxes = 4;
    c.mStereoAuxes = 2;
    c.mMainMixMode = MAIN_MIX_MODE_LR;
    c.mPAFLs = 2;
    c.mMonoMatrices = 2;
    return c;
}

// A patch bay on a parameter file in a temporary folder, with a recorder on its parameters.
class cChannelMapperFixture : public cRegistryFixture
{
protected:
    void Build(const sMixerConfigurationSettings& mixer = PatchConfiguration(),
               const sInputConfigurationSettings& input = sInputConfigurationSettings())
    {
        mMapper.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
        mMapper = std::make_unique<cChannelMapper>(nullptr, nullptr, mStorage.get(), &mRack, &mFilters, &mixer, &input);
        if (!mRecorder)
            mRecorder = std::make_unique<cRecordingObject>("Patch Recorder");
        if (!mSender)
            mSender = std::make_unique<cRecordingObject>("Patch Sender");
        mMapper->SetSourceChangeListener(&mListener);
        Drain();
    }
    void TearDown() override
    {
        mMapper.reset();
        mRecorder.reset();
        mSender.reset();
        cRegistryFixture::TearDown();
    }

    void Subscribe(UWORD parameter, bool sync = false)
    {
        cJXNetMessage request = MakeMessage(mMapper->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(mRecorder->GetHandle(), 2);
        request.SetUWORD(parameter, 4);
        request.SetUWORD(parameter, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(sync ? 1 : 0, 9);
        Send(request);
        Drain();
    }
    // Replies come back to the recorder; a parameter change from someone else is also passed
    // on to it (a sender is never told of its own change).
    void SendToMapper(UWORD method, const std::vector<UBYTE>& payload, bool fromRecorder = true)
    {
        cJXNetMessage message = MakeMessage(mMapper->GetHandle(), method, static_cast<UWORD>(payload.size()),
                                            fromRecorder ? mRecorder->GetHandle() : mSender->GetHandle());
        for (size_t i = 0; i < payload.size(); ++i)
            message.SetUBYTE(payload[i], static_cast<UWORD>(i));
        Send(message);
        Drain();
    }
    // A list of n sources, all the given one.
    static std::vector<UBYTE> List(const std::vector<sAudioSource>& sources)
    {
        std::vector<UBYTE> bytes;
        for (const sAudioSource& s : sources)
        {
            bytes.push_back(static_cast<UBYTE>(s.mSourceType));
            bytes.push_back(static_cast<UBYTE>(s.mSourceNumber >> 8));
            bytes.push_back(static_cast<UBYTE>(s.mSourceNumber));
        }
        return bytes;
    }
    std::vector<sAudioSource> Stored(cChannelMapper::eList list) const
    {
        std::vector<sAudioSource> sources;
        for (UWORD i = 0; i < cChannelMapper::GetListLength(list); ++i)
            sources.push_back(mMapper->GetStoredSource(list, i));
        return sources;
    }
    std::vector<cJXNetMessage> Of(UWORD method)
    {
        std::vector<cJXNetMessage> result;
        for (const cJXNetMessage& m : mRecorder->Received())
            if (m.mMethod == method)
                result.push_back(m);
        return result;
    }
    static sAudioSource At(const cJXNetMessage& message, UWORD i)
    {
        return PatchSource(message.GetUBYTE(static_cast<UWORD>(3 * i)),
                           message.GetUWORD(static_cast<UWORD>(3 * i + 1)));
    }
    cChannelMapper::sPatchRoute Route(cChannelMapper::eChannelMapperPorts port, UWORD offset) const
    {
        return mMapper->GetRoute(static_cast<UWORD>(mMapper->GetChannelMapIndex(port) + offset));
    }

    QTemporaryDir mFolder;
    cRecordingPatchRack mRack;
    cRecordingSourceListener mListener;
    cStageBoxSceneSafesOrRecallFilter mFilters;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cChannelMapper> mMapper;
    std::unique_ptr<cRecordingObject> mRecorder;
    std::unique_ptr<cRecordingObject> mSender;
};
