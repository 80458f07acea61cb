#include "renderer/IndexTexts.h"

#include "foundation/Unitdata.h"
#include "genealogy/VxModel.h"

namespace {

QString PrefixText(const QString& prefix)
{
    return prefix.size() > 1 ? prefix + u' ' : prefix;
}

QString IndexDateText(const VXData& date)
{
    return date.IsRange() ? date.FormatCompact(true) : date.FormatText(false, true);
}

} // namespace

QString IndexKeyText(const VX_Osoba& person, bool ancestorMode)
{
    if (ancestorMode)
        return QString::number(person.AncestorNumber);
    if (person.LinkedNumber.isEmpty())
        return person.DescendantNumber;
    return person.DescendantNumber + QStringLiteral(" [") + person.LinkedNumber + u']';
}

QString IndexBirthText(const VX_Osoba& person, const QString& prefix)
{
    const QString date = IndexDateText(person.BirthDate);
    return date.isEmpty() ? QString() : PrefixText(prefix) + date;
}

QString IndexDeathText(const VX_Osoba& person, const QString& prefix)
{
    if (!person.IsDeceased())
        return {};
    const QString date = IndexDateText(person.DeathDate);
    return PrefixText(prefix) + (date.isEmpty() ? QStringLiteral("?") : date);
}
