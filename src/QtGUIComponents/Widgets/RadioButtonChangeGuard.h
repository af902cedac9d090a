#pragma once

// Asked by a radio button container before its selection changes; a refusal is remembered and
// can be applied later.
class cRadioButtonChangeGuard
{
public:
    virtual ~cRadioButtonChangeGuard() = default;
    virtual bool CanChangeButton() = 0;
};
