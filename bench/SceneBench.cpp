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
