#pragma once

#include "JXNet/Core/SeekObject.h"
#include "KQXCommon/SceneHeader.h"

#include <deque>

// A local copy of the 500 scene headers of a rack's scene manager, for code outside the
// scene screens that shows scene names: fetched once, one header at a time, then kept up to
// date from the rack's scene-changed notices.
class cCoreboxSceneHeaderGetter : public cSeekObject
{
public:
    static constexpr UWORD NUMBER_OF_SCENES = 500;
    static constexpr UWORD M_GET_SCENE_HEADER = 260;
    static constexpr UWORD P_SCENE_CHANGED = 4108;
    static constexpr UWORD M_SCENE_CHANGED = PARAMETER_BASE;
    static constexpr int DEFAULT_REPLY_TIMEOUT_TICKS = 250;

    // prefix: the rack's name prefix, empty or its unit name followed by "/".
    cCoreboxSceneHeaderGetter(const char* name, const char* prefix);
    ~cCoreboxSceneHeaderGetter() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    // Reports a request the rack has not answered in time; the answer is still taken.
    void ActionTick() override;
    void SetReplyTimeoutTicks(int ticks) { mReplyTimeoutTicks = ticks; }

    // Null for a number past the last scene. Dispatch thread.
    const cSceneHeader* GetSceneHeader(UWORD sceneNumber) const;

    bool IsFillComplete() const { return mFillCounter >= NUMBER_OF_SCENES; }
    const char* GetSceneManagerPath() const { return mSceneManagerPath; }

protected:
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

private:
    void RequestHeader(UWORD sceneNumber);
    void HeaderReceived(const cJXNetMessage& message);

    cSceneHeader mHeaders[NUMBER_OF_SCENES];
    char mSceneManagerPath[PATH_SIZE] = {};
    UWORD mManagerConnectionId = 0xFFFF;
    UWORD mManagerHandle = 0xFFFF;
    UWORD mFillCounter = 0;
    std::deque<UWORD> mQueue;
    bool mSeeking = true;
    UWORD mOutstandingScene = 0xFFFF;
    int mWaitTicks = 0;
    int mReplyTimeoutTicks = DEFAULT_REPLY_TIMEOUT_TICKS;
};
