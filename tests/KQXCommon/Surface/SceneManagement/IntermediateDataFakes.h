#pragma once

// The owner and the scene manager a scene-manager proxy talks to, for its tests.
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/SceneHeader.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"

#include <QByteArray>
#include <cstring>
#include <string>
#include <vector>

// Notes every report as a line of text, in order, into a log it may share with a manager.
class cRecordingParent : public cSceneManagerIntermediateDataParent
{
public:
    explicit cRecordingParent(std::vector<std::string>& log) : mLog(log) {}

    void SceneHeaderChanged(eSceneDataTarget, UWORD n) override { Note("header", n); }
    void SceneRecalled(eSceneDataTarget, UWORD n) override { Note("recalled", n); }
    void SceneRecallFilterReceived(eSceneDataTarget, UWORD n) override { Note("filter", n); }
    void SceneStored(eSceneDataTarget, UWORD n) override { Note("stored", n); }
    void SceneReceived(eSceneDataTarget) override { mLog.push_back("received"); }
    void GetSceneFailed(eSceneDataTarget) override { mLog.push_back("get failed"); }
    void SceneSet(eSceneDataTarget) override { mLog.push_back("set"); }
    void SetSceneFailed(eSceneDataTarget) override { mLog.push_back("set failed"); }
    void ScenesUpdated(eSceneDataTarget) override { mLog.push_back("updated"); }
    void LastRecalledSceneNumberChanged(eSceneDataTarget, UWORD n) override { Note("current", n); }
    void LastRecalledEmbeddedSceneNumberChanged(eSceneDataTarget, UWORD n) override { Note("embedded", n); }
    void GotAllHeaders(eSceneDataTarget) override { mLog.push_back("all headers"); }
    void AddingObjectBusyStatusChanged(eSceneDataTarget, ULONG n) override { Note("busy", n); }
    void PreviewModeStatusChanged(eSceneDataTarget, bool on) override { Note("preview", on); }
    void SceneUpdateStatusChanged(eSceneDataTarget, UBYTE s) override { Note("update status", s); }
    void StageBoxCopyFilterStarted() override { mLog.push_back("rack copy started"); }
    void StageBoxCopyFilterProgressUpdated(UBYTE p) override { Note("rack copy", p); }
    void StageBoxCopyFilterComplete() override { mLog.push_back("rack copy complete"); }
    void SurfaceCopyFilterStarted() override { mLog.push_back("surface copy started"); }
    void SurfaceCopyFilterProgressUpdated(UBYTE p) override { Note("surface copy", p); }
    void SurfaceCopyFilterComplete() override { mLog.push_back("surface copy complete"); }
    UWORD GetCurrentSceneNumber() override { return mSelectedScene; }

    UWORD mSelectedScene = 0xFFFF;

private:
    void Note(const char* what, unsigned long n) { mLog.push_back(std::string(what) + " " + std::to_string(n)); }
    std::vector<std::string>& mLog;
};

// A scene manager that answers header requests with named headers and scene requests with
// the replies the test scripts; every other request is only noted.
class cScriptedSceneManager : public cNetObject
{
public:
    cScriptedSceneManager(const char* name, std::vector<std::string>& log) : cNetObject(name, 30), mLog(log) {}
    ~cScriptedSceneManager() override { UnregisterNetworkObject(); }

    void EntrypointMessage(cJXNetMessage& message) override
    {
        if (message.mMethod < 20)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mReceived.push_back(message);
        if (message.mMethod == 260)
        {
            const UWORD n = message.GetUWORD(0);
            mLog.push_back("ask header " + std::to_string(n));
            if (n == mFailedHeader)
            {
                mReplyMessage.SetLength(0);
                Reply(message, M_REPLY_FAIL);
                return;
            }
            cSceneHeader header;
            header.SetName(QString("Scene %1").arg(n + 1));
            header.mCrossFadeTime = static_cast<UWORD>(n);
            header.mLocked = n == 9;
            header.PackJXNetMessage(mReplyMessage);
            Reply(message, M_REPLY_OK);
            return;
        }
        if (message.mMethod == 261)
        {
            mLog.push_back("ask scene " + std::to_string(message.GetUWORD(0)));
            for (const QByteArray& payload : mSceneReplies)
            {
                mReplyMessage.SetLength(static_cast<UWORD>(payload.size()));
                if (!payload.isEmpty())
                    std::memcpy(mReplyMessage.GetPointer(0), payload.constData(), static_cast<size_t>(payload.size()));
                Reply(message, M_REPLY_OK);
            }
        }
    }

    // Sync-ups of the linked parameters carry nothing a test looks at.
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

    std::vector<cJXNetMessage> Received(UWORD method) const
    {
        std::vector<cJXNetMessage> result;
        for (const cJXNetMessage& m : mReceived)
            if (m.mMethod == method)
                result.push_back(m);
        return result;
    }

    std::vector<QByteArray> mSceneReplies;
    std::vector<cJXNetMessage> mReceived;
    UWORD mFailedHeader = 0xFFFF;

private:
    void Reply(const cJXNetMessage& request, UWORD method)
    {
        mReplyMessage.mConnectionId = request.mConnectionId;
        mReplyMessage.mDestination = request.mSource;
        mReplyMessage.mSource = GetHandle();
        mReplyMessage.mMethod = method;
        Send(mReplyMessage);
    }
    std::vector<std::string>& mLog;
};
