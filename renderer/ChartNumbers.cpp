#include "renderer/ChartNumbers.h"

#include "foundation/LangManager.h"
#include "genealogy/Qjtree.h"

#include <limits>

bool AncestorNumberInRange(const QJ_Page& page, qint64 number)
{
    for (;;) {
        if (number == page.Root || (page.First <= number && number <= page.Last))
            return true;
        if (number > page.Last || number < page.Root || number <= 0
            || number > std::numeric_limits<qint64>::max() / 2)
            return false;
        number *= 2;
    }
}

QString GenerationCaption(int generation, qint64 number)
{
    if (generation == kAllCaptionCharacters) {
        const QString word = LangText("LABEL_POKOLENIE");
        return word + word.toUpper() + LangText("LABEL_DZIADKOWIE_OJCA") + LangText("LABEL_DZIADKOWIE_MATKI")
            + LangText("LABEL_PROBANT") + LangText("LABEL_RODZENSTWO_PROBANT") + LangText("LABEL_RODZICE")
            + LangText("LABEL_DZIADKOWIE") + LangText("LABEL_PRADZIADKOWIE") + LangText("LABEL_PRADZIADKOWIE_OJCA")
            + LangText("LABEL_PRADZIADKOWIE_MATKI") + QStringLiteral("(,)^0123456789IVX?<>");
    }
    QString label;
    switch (generation) {
    case 1:
        label = number == 1 ? LangText("LABEL_PROBANT") : LangText("LABEL_RODZENSTWO_PROBANT");
        break;
    case 2:
        label = LangText("LABEL_RODZICE");
        break;
    case 3:
        label = number >= 4 && number <= 5   ? LangText("LABEL_DZIADKOWIE_OJCA")
            : number >= 6 && number <= 7 ? LangText("LABEL_DZIADKOWIE_MATKI")
                                         : LangText("LABEL_DZIADKOWIE");
        break;
    case 4:
        label = number >= 8 && number <= 11   ? LangText("LABEL_PRADZIADKOWIE_OJCA")
            : number >= 12 && number <= 15 ? LangText("LABEL_PRADZIADKOWIE_MATKI")
                                           : LangText("LABEL_PRADZIADKOWIE");
        break;
    default:
        return {};
    }
    return u'(' + label + u')';
}
