#include "windows/ShowPdf.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "windows/Seams.h"

#include <QDir>
#include <QFileInfo>

void ShowWrittenPdf(Prompter& ask, Shell& desktop, const QString& pdfPath)
{
    desktop.Open(pdfPath, [&ask, &desktop, pdfPath](bool opened) {
        if (opened)
            return;
        const QString native = QDir::toNativeSeparators(pdfPath);
        // Ostrelle's PDF is a poster
        const QString question = IsEditionZQ() ? LangText("MSG_KSIEGA_NIE_OTWARTA_ZQ") : LangText("MSG_KSIEGA_NIE_OTWARTA");
        if (ask.Question(LangText("UWAGA"), FormatChecked(question, {native})) != Prompter::Answer::Yes)
            return;
        const QString folder = QFileInfo(pdfPath).absolutePath();
        desktop.Open(folder, [&ask, folder](bool folderOpened) {
            if (!folderOpened)
                ask.Message(FormatChecked(LangText("MSG_KSIEGA_FOLDER_NIE_OTWARTY"), {QDir::toNativeSeparators(folder)}));
        });
    });
}

void OpenUserGuide(Prompter& ask, Shell& desktop)
{
    const QString file = gProgramFolder + QStringLiteral("/help.pdf");
    const QFileInfo help(file);
    if (!help.isFile() || !help.isReadable()) {
        ask.Message(FormatChecked(LangText("MSG_POMOC_BRAK_PLIKU"), {file}));
        return;
    }
    desktop.Open(file, [&ask, file](bool opened) {
        if (!opened)
            ask.Message(FormatChecked(LangText("MSG_POMOC_NIE_OTWARTA"), {file}));
    });
}
