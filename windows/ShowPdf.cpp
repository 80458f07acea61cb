#include "windows/ShowPdf.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "windows/Seams.h"

#include <QDir>
#include <QFileInfo>

void ShowWrittenPdf(Prompter& ask, Shell& desktop, const QString& pdfPath)
{
    if (desktop.Open(pdfPath))
        return;
    const QString native = QDir::toNativeSeparators(pdfPath);
    if (ask.Question(LangText("UWAGA"), FormatChecked(LangText("MSG_KSIEGA_NIE_OTWARTA"), {native})) != Prompter::Answer::Yes)
        return;
    const QString folder = QFileInfo(pdfPath).absolutePath();
    if (!desktop.Open(folder))
        ask.Message(FormatChecked(LangText("MSG_KSIEGA_FOLDER_NIE_OTWARTY"), {QDir::toNativeSeparators(folder)}));
}
