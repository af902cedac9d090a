#pragma once

#include "JXNet/Core/NetObjct.h"

#include <string>

// One row of panel keys of which exactly one is lit and selected. The members are linked by
// name both ways, so a member's state and the manager's member parameter follow each other.
class cRadioSwitchManager : public cNetObject
{
public:
    enum : UWORD
    {
        M_SELECTED = PARAMETER_BASE,
        M_DISABLED = PARAMETER_BASE + 2,
        M_MEMBER_PRESSED = PARAMETER_BASE + 3,
        M_MEMBER_FIRST = PARAMETER_BASE + 4,
    };

    // Member i is the object the format (one "%02d") names with i + 1.
    cRadioSwitchManager(const char* name, const char* memberFormat, UBYTE members);
    ~cRadioSwitchManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetMemberCount() const { return mMembers; }
    UBYTE GetSelectedIndex() const { return mSelected; }
    UBYTE GetPreviousIndex() const { return mPrevious; }
    bool IsDisabled() const { return mDisabled; }
    std::string GetMemberName(UBYTE index) const;

protected:
    bool IsMemberMethod(UWORD method) const { return method >= M_MEMBER_FIRST && method < M_MEMBER_FIRST + mMembers; }
    // Sets member i's state (and its LED) through the link.
    void SetMember(UBYTE index, UBYTE value);

private:
    void Select(cJXNetMessage& message);
    void MemberChanged(UBYTE index, UBYTE value);
    void Inform(UWORD method, UBYTE value);

    UBYTE mMembers;
    UBYTE mSelected = 0;
    UBYTE mPrevious = 0;
    std::string mMemberFormat;
    bool mDisabled = false;
};
