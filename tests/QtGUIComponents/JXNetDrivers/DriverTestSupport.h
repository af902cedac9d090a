#pragma once

#include "JXNet/Core/ContCtrl.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "support/RegistryFixture.h"

#include <string>
#include <vector>

// The least a value control does: keeps its position, signals user changes, and lets a test
// hold it as if a finger dragged it.
class cTestUserControl : public cUserControl
{
public:
    explicit cTestUserControl(int flags = 1) : cUserControl(flags, nullptr) {}
    ~cTestUserControl() override { EmitAboutToBeDeleted(); }

    void SetPosition(float position) override
    {
        if (mPosition.exchange(position) != position)
            emit PositionChanged(position);
    }
    void SetPositionNoSignal(float position) override { mPosition.store(position); }
    void TouchBegin(QPoint) override
    {
        if (!mDragging.exchange(true))
            emit DraggingChanged(true);
    }
    void TouchUpdate(QPoint) override {}
    void TouchEnd(QPoint) override
    {
        if (mDragging.exchange(false))
            emit DraggingChanged(false);
    }
    void SetDragging(bool dragging) { mDragging.store(dragging); }
};

// A manager whose encoder is a fixed path.
class cTestControllerManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControllerPath() override { return "Pr TFT Encoder"; }
};

struct sQueuedLink
{
    std::string mSource;
    UWORD mSourceParameter;
    std::string mDestination;
    UWORD mDestinationParameter;
    int mSync;
    int mRemove;
    int mBidirectional;

    bool operator==(const sQueuedLink& o) const
    {
        return mSource == o.mSource && mSourceParameter == o.mSourceParameter && mDestination == o.mDestination &&
               mDestinationParameter == o.mDestinationParameter && mSync == o.mSync && mRemove == o.mRemove &&
               mBidirectional == o.mBidirectional;
    }
};

inline std::ostream& operator<<(std::ostream& out, const sQueuedLink& l)
{
    return out << l.mSource << ":" << l.mSourceParameter << " -> " << l.mDestination << ":"
               << l.mDestinationParameter << " sync " << l.mSync << " remove " << l.mRemove << " bidir "
               << l.mBidirectional;
}

// A registry with a system builder whose queue the test reads back, and the look settings
// every user control reads.
class cDriverFixture : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
        gUISettings = new cUISettings();
    }
    void TearDown() override
    {
        cRegistryFixture::TearDown();
        delete gUISettings;
        gUISettings = nullptr;
    }

    // The commands queued since the last call, in order.
    static std::vector<sQueuedLink> TakeLinks()
    {
        std::vector<sQueuedLink> links;
        for (const sParameterLinkingCommand& c : GetSystemBuilder()->GetQueuedLinkCommands())
        {
            EXPECT_EQ(0, c.mDatagram);
            links.push_back({c.mSourcePath, c.mSourceParameter, c.mDestinationPath, c.mDestinationParameter, c.mSync,
                             c.mRemove, c.mBidirectional});
        }
        GetSystemBuilder()->ClearAllLinkCommands();
        return links;
    }

    // Subscribes the recorder to a parameter of the object, as a link would.
    static void Subscribe(cNetObject* source, UWORD parameter, cRecordingObject& recorder, bool sync = false)
    {
        cJXNetMessage request = MakeMessage(source->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(recorder.GetHandle(), 2);
        request.SetUWORD(parameter, 4);
        request.SetUWORD(parameter, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(sync ? 1 : 0, 9);
        Send(request);
    }

    static void SendTick()
    {
        cJXNetMessage tick = MakeMessage(REGISTRY_HANDLE, M_REG_TICK);
        Send(tick);
    }

    static void SendUWORD(cNetObject* object, UWORD method, UWORD value)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), method, 2);
        message.SetUWORD(value, 0);
        Send(message);
    }

    static std::vector<UWORD> Values(cRecordingObject& recorder, UWORD method)
    {
        std::vector<UWORD> values;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mMethod == method && m.mLength >= 2)
                values.push_back(m.GetUWORD(0));
        return values;
    }
};
