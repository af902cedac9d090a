// What a rack scene recall costs before any status is sent: loading the scene file, and
// forming the safes in force from the global safes, the scene's filter and a role's filter.
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/StageBoxScene.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace
{
void UseTemporaryHome()
{
    static QTemporaryDir home;
    static const bool set = qputenv("HOME", home.path().toUtf8());
    (void)set;
}

sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings s;
    s.mMonoGroups = 8;
    s.mMonoFXSends = 4;
    s.mStereoFXSends = 4;
    s.mMonoAuxes = 12;
    s.mStereoAuxes = 4;
    s.mMainMixMode = MAIN_MIX_MODE_LR;
    s.mMainLRStereo = 1;
    s.mStereoMatrices = 4;
    return s;
}

// A rack scene of the size a full rack stores: a few hundred statuses, 300 KB in all.
std::unique_ptr<cStageBoxScene> FullScene()
{
    std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
    scene->mHeader.SetName("Full rack");
    scene->mRecallFilter.mMixerConfiguration = Configuration();
    scene->mRecallFilter.mInputs[3].mLevel = 1;
    const ULONG length = 300000;
    for (ULONG i = 0; i < length; ++i)
        scene->mData.GetBuffer()[i] = static_cast<UBYTE>(i);
    scene->mData.SetLength(length);
    return scene;
}
} // namespace

static void BM_RackSceneFileSaveAndLoad(benchmark::State& state)
{
    UseTemporaryHome();
    cKQXSceneStorageManager storage(cKQXSceneStorageManager::STAGEBOX_SCENES);
    const auto scene = FullScene();
    std::unique_ptr<cStageBoxScene> loaded(new cStageBoxScene());
    for (auto _ : state)
    {
        storage.SaveScene(0, *scene);
        benchmark::DoNotOptimize(storage.LoadScene(0, *loaded));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RackSceneFileSaveAndLoad)->Unit(benchmark::kMillisecond);

static void BM_RackSceneFileLoad(benchmark::State& state)
{
    UseTemporaryHome();
    cKQXSceneStorageManager storage(cKQXSceneStorageManager::STAGEBOX_SCENES);
    storage.SaveScene(1, *FullScene());
    std::unique_ptr<cStageBoxScene> loaded(new cStageBoxScene());
    for (auto _ : state)
        benchmark::DoNotOptimize(storage.LoadScene(1, *loaded));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RackSceneFileLoad)->Unit(benchmark::kMillisecond);

// Bringing the scene's filter to the configuration in force, then the union the rack root
// forms at every recall.
static void BM_RackRecallSafesUnion(benchmark::State& state)
{
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> global(new cStageBoxSceneSafesOrRecallFilter());
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> filter(new cStageBoxSceneSafesOrRecallFilter());
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> role(new cStageBoxSceneSafesOrRecallFilter());
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> effective(new cStageBoxSceneSafesOrRecallFilter());
    global->mMixerConfiguration = filter->mMixerConfiguration = role->mMixerConfiguration = Configuration();
    for (auto _ : state)
    {
        filter->UpdateMixerConfiguration(Configuration());
        *effective = *global;
        *effective |= *filter;
        *effective |= *role;
        benchmark::DoNotOptimize(effective->GetData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RackRecallSafesUnion)->Unit(benchmark::kMicrosecond);

// A scene's filter taken from a configuration it was not stored under.
static void BM_RackFilterRemap(benchmark::State& state)
{
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> stored(new cStageBoxSceneSafesOrRecallFilter());
    stored->mMixerConfiguration = Configuration();
    std::memset(stored->mInputs, 1, sizeof stored->mInputs);
    sMixerConfigurationSettings other = Configuration();
    other.mMonoGroups = 9;
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> filter(new cStageBoxSceneSafesOrRecallFilter());
    for (auto _ : state)
    {
        *filter = *stored;
        filter->UpdateMixerConfiguration(other);
        benchmark::DoNotOptimize(filter->GetData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RackFilterRemap)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------
// A whole recall through the rack's scene manager: every stored status found by name and
// sent, with the seek cache cold (every name from the registry) or warm.
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"

#include <string>
#include <vector>

namespace
{
// A scene object that takes a recalled status and does nothing more.
class cRecalledObject : public cNetObject
{
public:
    explicit cRecalledObject(const char* name)
        : cNetObject(name, 0)
    {
    }
    ~cRecalledObject() override { UnregisterNetworkObject(); }
    void EntrypointMessage(cJXNetMessage& message) override { mBytes += message.mLength; }
    ULONG mBytes = 0;
};

constexpr int kObjects = 2000;

// The engine's part of a recall with a full scene: about 2000 entries filling the largest
// scene there is.
class cFullRecall
{
public:
    cFullRecall()
    {
        UseTemporaryHome();
        InitSyscall(0, false);
        mStorage.reset(new cKQXSceneStorageManager(cKQXSceneStorageManager::STAGEBOX_SCENES));
        std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
        const ULONG perEntry = cSceneData::MAXIMUM_LENGTH / kObjects;
        UBYTE* buffer = scene->mData.GetBuffer();
        ULONG at = 0;
        for (int i = 0; i < kObjects; ++i)
        {
            const std::string name = "Recalled Object " + std::to_string(i);
            mObjects.emplace_back(new cRecalledObject(name.c_str()));
            // The last entry takes what is left, so the scene ends exactly at the largest size.
            const ULONG size = i + 1 == kObjects ? cSceneData::MAXIMUM_LENGTH - at : perEntry;
            const ULONG length = size - 2;
            buffer[at] = static_cast<UBYTE>(length >> 8);
            buffer[at + 1] = static_cast<UBYTE>(length);
            std::memcpy(buffer + at + 2, name.c_str(), name.size() + 1);
            std::memset(buffer + at + 3 + name.size(), 0x5A, length - name.size() - 1);
            at += size;
        }
        scene->mData.SetLength(at);
        scene->mHeader.mStored = true;
        mStorage->SaveScene(0, *scene);
        mManager.reset(new cKQXStageBoxSceneManager("StageBox Scene Manager", nullptr, mStorage.get()));
    }
    ~cFullRecall()
    {
        mManager.reset();
        mObjects.clear();
        ShutdownSyscall();
    }

    // One embedded recall of scene 0 (no undo snapshot), run until the last status is sent.
    void Recall()
    {
        cJXNetMessage recall(2);
        recall.mConnectionId = 0;
        recall.mDestination = mManager->GetHandle();
        recall.mSource = 0;
        recall.mMethod = cSceneManager::P_EMBEDDED_RECALL_SCENE;
        recall.SetUWORD(0, 0);
        Send(recall);
        GetRegistryRouter()->ProcessMessageBuffer();
    }

    ULONG Delivered() const
    {
        ULONG bytes = 0;
        for (const auto& object : mObjects)
            bytes += object->mBytes;
        return bytes;
    }

    std::unique_ptr<cKQXSceneStorageManager> mStorage;
    std::unique_ptr<cKQXStageBoxSceneManager> mManager;
    std::vector<std::unique_ptr<cRecalledObject>> mObjects;
};
} // namespace

static void BM_FullSceneRecall(benchmark::State& state)
{
    const bool warm = state.range(0) != 0;
    cFullRecall recall;
    recall.Recall(); // the scene is loaded once; every later recall reuses it
    for (auto _ : state)
    {
        if (!warm)
            recall.mManager->InvalidatePathCache();
        recall.Recall();
    }
    state.counters["statuses"] = kObjects;
    state.counters["registry_seeks"] =
        benchmark::Counter(static_cast<double>(recall.mManager->GetNumberOfRegistryRequests()),
                           benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(recall.Delivered()));
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FullSceneRecall)->Arg(0)->Arg(1)->ArgNames({"warm"})->Unit(benchmark::kMillisecond);
