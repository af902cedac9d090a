#pragma once

// A small scene manager over surface-kind scenes, an in-memory scene storage and fake scene
// objects, for the tests of the scene engine and of the managers that derive from it.
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/SceneStorageManagerBase.h"
#include "KQXCommon/SurfaceScene.h"

#include <QBuffer>
#include <QByteArray>
#include <cstring>
#include <functional>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

// Scenes kept as their stream form, so a load gives a copy as a file would.
class cMemorySceneStorage : public cSceneStorageManagerBase
{
public:
    bool SaveScene(UWORD sceneNumber, const cScene& scene) override
    {
        if (!IsStored(sceneNumber) || mFailSaves)
            return false;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        scene.Write(buffer);
        std::lock_guard<std::mutex> lock(mMutex);
        mScenes[sceneNumber] = buffer.data();
        ++mSaves;
        return true;
    }
    bool LoadScene(UWORD sceneNumber, cScene& scene) override
    {
        QByteArray bytes;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            auto it = mScenes.find(sceneNumber);
            if (it == mScenes.end())
            {
                scene.FullClear();
                return false;
            }
            bytes = it->second;
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return scene.Read(buffer);
    }
    bool LoadSceneHeader(UWORD sceneNumber, cSceneHeader& header) override
    {
        cSurfaceScene scene;
        const bool loaded = LoadScene(sceneNumber, scene);
        header = scene.mHeader;
        return loaded;
    }
    void DeleteScene(UWORD sceneNumber) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mScenes.erase(sceneNumber);
    }

    bool Has(UWORD sceneNumber)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mScenes.count(sceneNumber) != 0;
    }
    int Saves()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mSaves;
    }
    // A stored scene as a surface scene; cleared when missing.
    cSurfaceScene Get(UWORD sceneNumber)
    {
        cSurfaceScene scene;
        LoadScene(sceneNumber, scene);
        return scene;
    }
    void Put(UWORD sceneNumber, const cScene& scene) { SaveScene(sceneNumber, scene); }

    // A full or read-only disk: every save fails.
    std::atomic<bool> mFailSaves{false};

private:
    static bool IsStored(UWORD n) { return n < 500 || n == 501 || n == 0xFFFC; }
    std::mutex mMutex;
    std::map<UWORD, QByteArray> mScenes;
    int mSaves = 0;
};

// A scene object: answers a store with its status, takes recalled statuses, and answers
// updates with the status it is given (absolute: its own, relative: both statuses joined).
class cFakeSceneObject : public cNetObject
{
public:
    enum eAnswer
    {
        ANSWER,
        REFUSE,
        SILENT,
    };

    cFakeSceneObject(const char* name, const QByteArray& status)
        : cNetObject(name, 0)
        , mStatus(status)
    {
    }
    ~cFakeSceneObject() override { UnregisterNetworkObject(); }

    void EntrypointMessage(cJXNetMessage& message) override
    {
        const QByteArray payload(reinterpret_cast<const char*>(message.GetPointer(0)), message.mLength);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mReceived.push_back({message.mMethod, payload});
        }
        switch (message.mMethod)
        {
        case M_ALL_GET_CURRENT_STORE:
            Answer(message, Status());
            return;
        case M_ALL_SET_CURRENT_STORE:
        case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStatus = payload;
            return;
        }
        case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
            Answer(message, Status());
            return;
        case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
            Answer(message, payload + Status());
            return;
        case M_CURRENT_STORE_TRACKING_CHANGES:
            return;
        default:
            cNetObject::EntrypointMessage(message);
        }
    }

    struct sReceived
    {
        UWORD mMethod;
        QByteArray mPayload;
    };
    std::vector<sReceived> Received()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mReceived;
    }
    std::vector<UWORD> Methods()
    {
        std::vector<UWORD> methods;
        for (const sReceived& r : Received())
            methods.push_back(r.mMethod);
        return methods;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.clear();
    }
    QByteArray Status()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mStatus;
    }
    void SetStatus(const QByteArray& status)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStatus = status;
    }

    eAnswer mAnswer = ANSWER;

private:
    void Answer(const cJXNetMessage& request, const QByteArray& status)
    {
        if (mAnswer == SILENT)
            return;
        mReplyMessage.mConnectionId = request.mConnectionId;
        mReplyMessage.mDestination = request.mSource;
        mReplyMessage.mSource = GetHandle();
        mReplyMessage.mMethod = mAnswer == REFUSE ? M_REPLY_FAIL : M_REPLY_OK;
        const UWORD length = mAnswer == REFUSE ? 0 : static_cast<UWORD>(status.size());
        mReplyMessage.SetLength(length);
        if (length > 0)
            std::memcpy(mReplyMessage.GetPointer(0), status.constData(), length);
        Send(mReplyMessage);
    }

    std::mutex mMutex;
    QByteArray mStatus;
    std::vector<sReceived> mReceived;
};

// A client of a scene manager: keeps every message, answers nothing.
class cSceneClient : public cNetObject
{
public:
    explicit cSceneClient(const char* name)
        : cNetObject(name, 0)
    {
    }
    ~cSceneClient() override { UnregisterNetworkObject(); }
    void EntrypointMessage(cJXNetMessage& message) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.push_back(message);
    }
    std::vector<cJXNetMessage> Received()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mReceived;
    }
    std::vector<cJXNetMessage> Received(UWORD method)
    {
        std::vector<cJXNetMessage> result;
        for (const cJXNetMessage& m : Received())
            if (m.mMethod == method)
                result.push_back(m);
        return result;
    }
    std::vector<UWORD> ReceivedMethods()
    {
        std::vector<UWORD> methods;
        for (const cJXNetMessage& m : Received())
            methods.push_back(m.mMethod);
        return methods;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.clear();
    }

private:
    std::mutex mMutex;
    std::vector<cJXNetMessage> mReceived;
};

// The engine over surface-kind scenes and a table of objects the test sets.
class cTestSceneManager : public cSceneManager
{
public:
    cTestSceneManager(const char* name, cSceneStorageManagerBase* storage, UWORD seekCacheSize = 64)
        : cSceneManager(name, storage, &mCurrent.mHeader, &mCurrent.mData, &mTemporary.mHeader, &mTemporary.mData,
                        seekCacheSize, &mPreviousState.mData)
    {
    }
    ~cTestSceneManager() override { UnregisterNetworkObject(); }

    void SetObjects(const std::vector<sSceneObject>& objects) { mObjects = objects; }
    const cSurfaceScene& Current() const { return mCurrent; }
    const cSurfaceScene& Undo() const { return mUndo; }
    const cSurfaceScene& PreviousState() const { return mPreviousState; }
    int UndoSnapshots() const { return mUndoSnapshots; }
    // Recalls of these roles (one bit per role) are refused.
    void SetRefusedRoles(UBYTE roles) { mRefusedRoles = roles; }
    using cSceneManager::FindStatus;
    using cSceneManager::ProcessEvent;

protected:
    void ReceiveSceneMessage(cJXNetMessage& message) override { ReceiveSceneStep(message, 1); }
    void ReceiveRecallFilter(cJXNetMessage& message) override
    {
        int offset = 0;
        mTemporary.mRecallFilter.GetFromJXNetMessage(message, offset);
    }
    void SetScenePreview(cJXNetMessage*) override {}
    void SetCurrentSceneNumber(cJXNetMessage&) override {}
    void SetLastRecalledScene(UBYTE role, UWORD sceneNumber) override { mLast[role % 5] = sceneNumber, mLastRole = role; }
    UWORD GetLastRecalledScene(UBYTE role) override { return mLast[role % 5]; }
    UWORD GetLastRecalledSceneNumber() override { return mLast[mLastRole % 5]; }
    UBYTE GetLastRecalledRole() override { return mLastRole; }
    void SetLastRecalledEmbeddedScene(UBYTE role, UWORD sceneNumber) override { mEmbedded[role % 5] = sceneNumber; }
    UWORD GetLastRecalledEmbeddedScene(UBYTE role) override { return mEmbedded[role % 5]; }
    UWORD GetLastRecalledEmbeddedSceneNumber() override { return mEmbedded[0]; }
    UBYTE GetLastRecalledEmbeddedRole() override { return 0; }
    void ResetUndoSceneNumber(cJXNetMessage&) override {}
    void UndoSceneRecall(cJXNetMessage&) override { RecallScene(UNDO_SCENE, 0); }
    void QueueSceneObjects(const sSceneActionEntry& entry) override { QueueObjectsOfTable(entry, mObjects); }
    void ApplyRecallFilter(UBYTE) override {}
    void MakeSceneCurrent(UWORD sceneNumber) override
    {
        if (sceneNumber == mCurrentSceneNumber)
            return;
        LoadCurrentScene(sceneNumber, mCurrent);
        if (sceneNumber == UNDO_SCENE)
            mCurrent = mUndo;
        else if (sceneNumber == PREVIOUS_STATE_SCENE)
            mCurrent = mPreviousState;
        else if (sceneNumber == PREVIEW_BACKUP_SCENE)
            mCurrent = mPreviewBackup;
    }
    void SaveCurrentScene() override
    {
        if (mStorage != nullptr)
            mStorage->SaveScene(mCurrentSceneNumber, mCurrent);
    }
    void ClearCurrentScene() override { mCurrent.FullClear(); }
    void SaveUndoSnapshot() override
    {
        mUndo = mCurrent;
        ++mUndoSnapshots;
    }
    void SavePreviousStateSnapshot() override { mPreviousState = mCurrent; }
    void SavePreviewBackup() override { mPreviewBackup = mCurrent; }
    bool SaveReceivedScene(UWORD sceneNumber) override
    {
        const bool stored = mStorage->SaveScene(sceneNumber, mTemporary);
        if (sceneNumber == mCurrentSceneNumber)
            mCurrent = mTemporary;
        return stored;
    }
    void LoadSceneData(UWORD sceneNumber, cSceneData& data) override
    {
        cSurfaceScene scene;
        if (sceneNumber == mCurrentSceneNumber)
            data = mCurrent.mData;
        else
        {
            mStorage->LoadScene(sceneNumber, scene);
            data = scene.mData;
        }
    }
    void SendSceneToPeer(UWORD sceneNumber, UWORD connectionId, UWORD handle) override
    {
        SaveIfCurrent(sceneNumber);
        mStorage->LoadScene(sceneNumber, mScratch);
        SendSceneMessages(mScratch.mHeader, mScratch.mData, Filter(mScratch), connectionId, handle, M_RECEIVE_SCENE);
    }
    void SendScene(cJXNetMessage& message) override { SendSceneRequest(message, mScratch, Filter(mScratch)); }
    void SendUnitStateToRequester() override
    {
        SendSceneMessages(mCurrent.mHeader, mCurrent.mData, Filter(mCurrent), mStoreRequesterConnectionId,
                          mStoreRequesterHandle, M_REPLY_OK);
    }
    void SceneSetName(UWORD n, const char* text) override
    {
        EditSceneHeader(n, mCurrent, mScratch, [&](cSceneHeader& h) { h.SetName(QString::fromLatin1(text)); });
    }
    void SceneSetDescription(UWORD n, const char* text) override
    {
        EditSceneHeader(n, mCurrent, mScratch, [&](cSceneHeader& h) { h.SetDescription(QString::fromLatin1(text)); });
    }
    void SceneSetLocked(UWORD n, bool locked) override
    {
        EditSceneHeader(n, mCurrent, mScratch, [&](cSceneHeader& h) { h.mLocked = locked; });
    }
    void SceneSetCrossFadeTime(UWORD n, UWORD time) override
    {
        EditSceneHeader(n, mCurrent, mScratch, [&](cSceneHeader& h) { h.mCrossFadeTime = time; });
    }
    void CopySceneToClipboard(cJXNetMessage& message) override
    {
        CopyStoredScene(message.GetUWORD(0), CLIPBOARD_SCENE, mCurrent, mScratch);
    }
    void PasteSceneFromClipboard(cJXNetMessage& message) override
    {
        CopyStoredScene(CLIPBOARD_SCENE, message.GetUWORD(0), mCurrent, mScratch);
    }
    void QueueManualSceneUpdate(cJXNetMessage& message, UWORD position) override
    {
        QueueManualUpdateOfTable(message, position, mObjects);
    }
    void TakeUpdateSnapshot(UBYTE) override
    {
        mPreviousState.FullClear();
        if (mUpdateScope == AUTOMATIC_SCOPE)
            StoreScene(PREVIOUS_STATE_SCENE);
        else if (mUpdateScope == MANUAL_SCOPE && GetLastRecalledSceneNumber() < NUMBER_OF_SCENES)
            mStorage->LoadScene(GetLastRecalledSceneNumber(), mPreviousState);
    }
    void SendRecallFilter(cJXNetMessage&) override {}
    void SceneSetRecallFilters(cJXNetMessage&) override {}
    void CopyRecallFilter(UWORD, const std::vector<UWORD>&) override {}
    void CopyRecallFilterStarted() override {}
    void CopyRecallFilterProgress(UBYTE) override {}
    void CopyRecallFilterFinished() override {}
    bool IsRoleAccepted(UBYTE role) override { return role >= 8 || (mRefusedRoles >> role & 1u) == 0; }

private:
    static std::function<void(cJXNetMessage&)> Filter(const cSurfaceScene& scene)
    {
        return [&scene](cJXNetMessage& message) {
            message.SetLength(cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE);
            int offset = 0;
            scene.mRecallFilter.AddToJXNetMessage(message, offset);
            Send(message);
        };
    }

    std::vector<sSceneObject> mObjects;
    cSurfaceScene mCurrent;
    cSurfaceScene mTemporary;
    cSurfaceScene mPreviousState;
    cSurfaceScene mScratch;
    cSurfaceScene mUndo;
    cSurfaceScene mPreviewBackup;
    int mUndoSnapshots = 0;
    UBYTE mRefusedRoles = 0;
    UWORD mLast[5] = {NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE};
    UBYTE mLastRole = 0;
    UWORD mEmbedded[5] = {NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE};
};
