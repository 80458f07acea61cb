#include "genealogy/PersonTexts.h"

#include "foundation/LangManager.h"
#include "foundation/Unitdata.h"
#include "genealogy/VxModel.h"

QString gMaidenNamePrefix = QStringLiteral("z d. ");
QString gNameLanguage = QStringLiteral("PL");

void UpdateNameTexts()
{
    if (!gLangManager)
        return;
    // No-break blanks: "z d." never ends a line apart from the maiden name.
    const QString noBreak(QChar(0x00A0));
    gMaidenNamePrefix = gLangManager->Format(QStringLiteral("LABEL_Z_DOMU"), noBreak, noBreak);
    gNameLanguage = gLangManager->CurrentLanguage;
}

namespace {

bool MaidenNameDiffers(const VX_Osoba& p)
{
    return !p.MaidenName.isEmpty() && p.MaidenName.trimmed().toUpper() != p.Surname.trimmed().toUpper();
}

QString Joined(const QString& first, const QString& second)
{
    return (first + u' ' + second).trimmed();
}

} // namespace

QString VX_Osoba::BookGivenNames() const
{
    // A person of the data whose given name it does not give is "N.N." wherever a book names
    // him; a blank place of the tree stays blank.
    const QString given = GivenNames.trimmed();
    return given.isEmpty() && Id != -1 ? gUnknownNameText : given;
}

QString VX_Osoba::MaidenNameText() const
{
    if (gNameLanguage == u"PL")
        return gMaidenNamePrefix + MaidenName;
    return u'(' + MaidenName + u')';
}

QString VX_Osoba::FormatName(int mode, bool maidenOnNewLine, const QString& maidenOpen,
                             const QString& maidenClose) const
{
    auto withMaiden = [&](const QString& name) {
        if (!MaidenNameDiffers(*this))
            return name;
        return name + (maidenOnNewLine ? QStringLiteral("\r\n") : QStringLiteral(" ")) + maidenOpen
               + MaidenNameText() + maidenClose;
    };
    switch (mode) {
    case 2:
        return Joined(Surname, GivenNames);
    case 3:
        return withMaiden(Joined(Surname, GivenNames));
    case 4:
        return withMaiden(Joined(GivenNames, Surname));
    case 100:
        return (QString::number(AncestorNumber) + QStringLiteral(". ") + BookGivenNames() + u' '
                + (MaidenName.isEmpty() ? Surname : MaidenName))
            .trimmed();
    case 120: {
        const QString name = withMaiden(Joined(BookGivenNames(), Surname));
        return name.isEmpty() ? gUnknownNameText : name;
    }
    default:
        return Joined(GivenNames, Surname);
    }
}

QString VX_Osoba::BirthLine(const QString& prefix, const QString& separator, const QString& label, bool withPlace,
                            bool always) const
{
    QString date = BirthDate.FormatText(false, true);
    if (withPlace && !date.isEmpty())
        date = (date + u' ' + BirthPlace).trimmed();
    if (date.isEmpty() && !always)
        return prefix;
    return prefix + (prefix.isEmpty() ? QString() : separator) + label + date;
}

QString VX_Osoba::DeathLine(const QString& prefix, const QString& separator, const QString& label, bool withPlace,
                            bool markMissing) const
{
    if (Deceased == 0)
        return prefix;
    QString date = DeathDate.FormatText(false, true);
    if (withPlace && !date.isEmpty())
        date = (date + u' ' + DeathPlace).trimmed();
    if (date.isEmpty() && markMissing)
        date = QStringLiteral("?");
    return prefix + (prefix.isEmpty() ? QString() : separator) + label + date;
}
