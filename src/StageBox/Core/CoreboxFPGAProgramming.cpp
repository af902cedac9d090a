#include "StageBox/Core/CoreboxFPGAProgramming.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"

#include <vector>

namespace
{
constexpr UBYTE kPriority = 21;
constexpr UBYTE kPeriod = 0;

struct sStep
{
    sFPGALoaderArguments mArguments;
    const char* mFailure;
    ULONG mStatus;
};
} // namespace

cCoreboxFPGAProgramming::cCoreboxFPGAProgramming(cUSBManager* manager, bool firstVexalinkImage,
                                                 tFPGALoadFunction load)
    : cUSBDriverBase(manager)
{
    AddToManager(kPriority, kPeriod);
    ServiceManager();
    RemoveFromManager();
    mLaterBoard = mBoardRevision >= 17 && mBoardRevision <= 19;
    mStatus = STATUS_OK;

    if (manager != nullptr)
    {
        manager->USBSetPortPin(11, true);
        manager->USBSetPortPin(73, false);
        manager->USBSetPortPin(17, false);
    }

    const ULONG vexalinkSize = firstVexalinkImage ? FIRST_VEXALINK_IMAGE_SIZE : SECOND_VEXALINK_IMAGE_SIZE;
    const sStep steps[] = {
        {{14, nullptr, 0, false, 0, true, {34, 15, 1, 2}, 1, 1, 2, 0, 1024, 5120, 255},
         "Mix FPGA Programming failed",
         STATUS_MIX_FAILED},
        {{9, nullptr, vexalinkSize, false, 0, true, {34, 15, 1, 2}, 2, 4, 8, 0, 2048, 5120, 255},
         "Vexalink FPGA Programming failed",
         STATUS_VEXALINK_FAILED},
        {{12, nullptr, 464196, false, 0, true, {34, 15, 1, 2}, 4, 16, 32, 0, 2048, 5120, 255},
         "Varlin FPGA Programming failed",
         STATUS_VARLIN_FAILED},
        {{58, nullptr, 341160, false, 0, true, {36, 36, 1, 1}, 1, 128, 64, 0, 2048, 5120, 255},
         "Audio Slave FPGA Programming failed",
         STATUS_AUDIO_SLAVE_FAILED},
        {{23, nullptr, 801462, false, 0, true, {21, 21, 1, 1}, 1, 64, 128, 0, 3072, 5120, 255},
         "DSP Fx FPGA Programming failed",
         STATUS_DSP_FX_FAILED},
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i)
    {
        if (i == 4 && manager != nullptr)
            manager->USBSetPortPin(17, true);
        if (!Load(load, steps[i].mArguments))
        {
            LogError(JX_HERE, "%s", steps[i].mFailure);
            mStatus = steps[i].mStatus;
            return;
        }
    }
}

cCoreboxFPGAProgramming::~cCoreboxFPGAProgramming() = default;

bool cCoreboxFPGAProgramming::Load(const tFPGALoadFunction& load, sFPGALoaderArguments arguments)
{
    if (!load)
        return false;
    // The FPGA images are device firmware that does not ship; an empty image of the
    // stated size stands in.
    const std::vector<UBYTE> image(arguments.mImageSize, 0);
    arguments.mImage = image.empty() ? nullptr : image.data();
    return load(mUSBManager, arguments);
}
