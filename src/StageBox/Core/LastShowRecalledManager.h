#pragma once

// Remembers which show the rack recalled last.
class cLastShowRecalledManager
{
public:
    cLastShowRecalledManager() = default;
    virtual ~cLastShowRecalledManager() = default;
    cLastShowRecalledManager(const cLastShowRecalledManager&) = delete;
    cLastShowRecalledManager& operator=(const cLastShowRecalledManager&) = delete;
};
