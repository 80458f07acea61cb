#include "foundation/MonthForms.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"

namespace {

// The language keys of a form are its stem and the month's number: LABEL_MSC_PRZED_5.
QLatin1String StemOf(MonthForm form)
{
    switch (form) {
    case MonthForm::In:
        return QLatin1String("LABEL_W_MSC_");
    case MonthForm::Of:
        return QLatin1String("LABEL_DOP_MSC_");
    case MonthForm::Before:
        return QLatin1String("LABEL_MSC_PRZED_");
    case MonthForm::After:
        return QLatin1String("LABEL_MSC_PO_");
    case MonthForm::About:
        break;
    }
    return QLatin1String("LABEL_MSC_OKOLO_");
}

} // namespace

QString MonthWord(MonthForm form, int month)
{
    if (month < 1 || month > 12 || !gLangManager)
        return QString();
    return gLangManager->GetText(StemOf(form) + QString::number(month));
}

QString DayBeforeMonth(int day)
{
    const QString written = FormatChecked(LangText("LABEL_DZIEN_MSC"), {qint64(day)});
    return written.isEmpty() ? QString::number(day) : written;
}
