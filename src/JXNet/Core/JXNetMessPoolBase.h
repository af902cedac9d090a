#pragma once

class cJXNetMessage;

// A source of pre-built messages. Pools have no lock of their own: the registry calls
// them only under its buffer lock.
class cJXNetMessPoolBase
{
public:
    virtual ~cJXNetMessPoolBase() = default;
    virtual void ReleaseJXNetMessage(cJXNetMessage* message) = 0;
};
