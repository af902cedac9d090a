#pragma once

#include "support/RegistryFixture.h"

#include <vector>

// Subscribes a local recorder to a parameter of source; the recorder receives it under the same method.
inline void SubscribeLocal(const cNetObject& source, const cNetObject& subscriber, UWORD method, bool sync = false)
{
    cJXNetMessage m = MakeMessage(source.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10, subscriber.GetHandle(), 0);
    m.SetUWORD(0, 0);
    m.SetUWORD(subscriber.GetHandle(), 2);
    m.SetUWORD(method, 4);
    m.SetUWORD(method, 6);
    m.SetUBYTE(0, 8);
    m.SetUBYTE(sync ? 1 : 0, 9);
    Send(m);
}

// The messages of one method a recorder received, in order.
inline std::vector<cJXNetMessage> ReceivedWithMethod(cRecordingObject& recorder, UWORD method)
{
    std::vector<cJXNetMessage> result;
    for (const cJXNetMessage& m : recorder.Received())
        if (m.mMethod == method)
            result.push_back(m);
    return result;
}
