#pragma once

#include <QString>

class Prompter;
class Shell;

// Opens a written PDF with the desktop's viewer. When none opens it, says where the file was
// written and offers to open its folder (and says so when that fails too).
void ShowWrittenPdf(Prompter& ask, Shell& desktop, const QString& pdfPath);
