#pragma once

#include <QString>

class Prompter;
class Shell;

// Opens a written PDF with the desktop's viewer. When none opens it, also when the desktop
// finds that out only later, says where the file was written and offers to open its folder
// (and says so when that fails too). The prompter and the shell must outlive the answer.
void ShowWrittenPdf(Prompter& ask, Shell& desktop, const QString& pdfPath);

// Opens the user's guide beside the program ("help.pdf"); a guide that is missing or that no
// program opens is named in a message. The prompter must outlive the answer.
void OpenUserGuide(Prompter& ask, Shell& desktop);
