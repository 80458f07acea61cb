#pragma once

// Shows the wait cursor for its lifetime; the cursor shown before comes back when it ends.
// Without a GUI application (a command-line run) it does nothing.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool m_shown = false;
};

// The picture functions' name for the same guard.
using TWaitCursorLok = TWaitCursor;
