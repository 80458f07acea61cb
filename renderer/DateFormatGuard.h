#pragma once

#include "foundation/Unitdata.h"

// Switches the process-wide date format code for the length of a scope: a section that
// writes its dates in another format leaves the old one behind, also when it stops early.
class DateFormatGuard {
public:
    explicit DateFormatGuard(int code) : m_saved(gDateFormatCode) { gDateFormatCode = code; }
    ~DateFormatGuard() { gDateFormatCode = m_saved; }
    DateFormatGuard(const DateFormatGuard&) = delete;
    DateFormatGuard& operator=(const DateFormatGuard&) = delete;

private:
    int m_saved;
};
