#pragma once

#include "foundation/Waitcursor.h"

#include <memory>

// Long work of a window: the wait cursor while it runs, and no second start meanwhile (a
// question or a modal window inside it runs the event loop, where the user can click again).
class LongWork {
public:
    explicit LongWork(bool& busy)
        : m_busy(busy)
        , m_started(!busy)
    {
        if (m_started) {
            busy = true;
            m_cursor = std::make_unique<TWaitCursor>();
        }
    }
    ~LongWork()
    {
        if (m_started)
            m_busy = false;
    }
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // False when other long work was already running: the caller does nothing.
    bool Started() const { return m_started; }

private:
    bool& m_busy;
    bool m_started;
    std::unique_ptr<TWaitCursor> m_cursor;
};
