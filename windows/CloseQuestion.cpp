#include "windows/CloseQuestion.h"

#include "windows/Seams.h"

bool ConfirmClosing(Prompter& ask, const QString& caption, const QString& text, const std::function<void()>& save)
{
    switch (ask.Question(caption, text)) {
    case Prompter::Answer::Yes:
        save();
        return true;
    case Prompter::Answer::No:
        return true;
    case Prompter::Answer::Cancel:
        break;
    }
    return false;
}
