#include "windows/DataLoadReport.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/VxBaza.h"
#include "windows/Seams.h"

bool LoadDataFileAndReport(Prompter& ask, const QString& fileName, const QString& downloadFolder, const QString& failure)
{
    if (!gVXBaza)
        return false;
    const bool reads = gVXBaza->OpenFile != fileName;
    if (!gVXBaza->OpenDataFile(fileName, true, downloadFolder)) {
        ask.Message(gVXBaza->LastError.isEmpty() ? failure : failure + QStringLiteral("\n\n") + gVXBaza->LastError);
        return false;
    }
    const QString warnings = gVXBaza->WarningsText();
    if (reads && !warnings.isEmpty()) {
        const qsizetype firstLineEnd = warnings.indexOf(u'\n');
        ask.Report(warnings.left(firstLineEnd), firstLineEnd < 0 ? QString() : warnings.mid(firstLineEnd + 1));
    }
    return true;
}

void ReportMissingPhotos(Prompter& ask, const QStringList& missing)
{
    if (!missing.isEmpty())
        ask.Report(FormatChecked(LangText("MSG_KSIEGA_BRAK_ZDJEC"), {qint64(missing.size())}), missing.join(u'\n'));
}
