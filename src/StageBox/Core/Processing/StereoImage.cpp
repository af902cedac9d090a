#include "StageBox/Core/Processing/StereoImage.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/StereoImageDriver.h"
#include "StageBox/Core/QuentaIdentification.h"

cStereoImage::cStereoImage(cStereoImageDriver* driver, const char* name, UBYTE channel,
                           cNonVolatileStorageManager* storage)
    : cProcessingStore<cNetObject>(true, name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mChannel(channel)
    , mPaired(false)
    , mBlock(storage, name)
{
    mWidth = mBlock.Take<UWORD>();
    mMode = mBlock.Take<UBYTE>();
    mBlock.Close();
    mPaired = ReadPaired();
    if (mBlock.Validate(START_GUARD, END_GUARD))
        Apply();
    else
    {
        mSceneSafe = 0;
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
}

cStereoImage::~cStereoImage()
{
    UnregisterNetworkObject();
}

bool cStereoImage::ReadPaired() const
{
    if (gQuentaIdentification == nullptr)
        return false;
    const int pair = mChannel / 2;
    return pair < sInputConfigurationSettings::NUMBER_OF_PAIRS
        && gQuentaIdentification->GetInputConfiguration().mStereo[pair] != 0;
}

void cStereoImage::Apply()
{
    if (mDriver == nullptr)
        return;
    if (mPaired)
        mDriver->SetStereoImage(*mWidth, *mMode);
    else
        mDriver->SetStereoImage(MAXIMUM_WIDTH, MODE_LEFT_RIGHT);
}

void cStereoImage::LoadDefaults()
{
    *mWidth = MAXIMUM_WIDTH;
    *mMode = MODE_LEFT_RIGHT;
    Apply();
    InformUWORD(P_WIDTH, *mWidth);
    InformUBYTE(P_MODE, *mMode);
    MarkChanged();
}

void cStereoImage::Reconfigure()
{
    const bool paired = ReadPaired();
    if (paired == mPaired)
        return;
    mPaired = paired;
    LoadDefaults();
}

bool cStereoImage::ParameterMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case P_WIDTH:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return true;
        *mWidth = message.GetUWORD(0);
        break;
    case P_MODE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        *mMode = message.GetUBYTE(0);
        break;
    default:
        return false;
    }
    MarkChanged();
    Apply();
    PassOn(message);
    return true;
}

void cStereoImage::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Invalid version %d", message.GetUBYTE(0));
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 4))
        return;
    const UWORD width = message.GetUWORD(1);
    const UBYTE mode = message.GetUBYTE(3);
    if (width != *mWidth || mode != *mMode)
    {
        *mWidth = width;
        *mMode = mode;
        Apply();
        InformUWORD(P_WIDTH, width);
        InformUBYTE(P_MODE, mode);
    }
    MarkChanged();
}

void cStereoImage::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(4);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUWORD(*mWidth, 1);
    status.SetUBYTE(*mMode, 3);
}

void cStereoImage::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == P_WIDTH)
        SendReplyUWORD(connectionId, handle, destinationMethod, *mWidth);
    else if (sourceMethod == P_MODE)
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mMode);
    else
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
