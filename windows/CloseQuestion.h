#pragma once

#include <QString>

#include <functional>

class Prompter;

// The question before a changed window closes: Yes saves and closes, No closes without
// saving, Cancel keeps the window open. True when the window may close.
bool ConfirmClosing(Prompter& ask, const QString& caption, const QString& text, const std::function<void()>& save);
