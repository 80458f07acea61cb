#include "renderer/CustomFields.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Utilfunction.h"
#include "genealogy/VxBaza.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/RichText.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

QString SeparatorText(const QString& setting)
{
    if (setting.startsWith(QLatin1String("2NL")))
        return kLineBreak + kLineBreak;
    if (setting.startsWith(QLatin1String("NL")))
        return kLineBreak;
    return EscapeRichText(setting);
}

QString LabelText(const GF_WachlarzProjekt& project, const VX_Baza& base, const GF_VXAtr& field)
{
    QString label = field.Etykieta;
    for (int i = 0; i < 4; ++i) {
        label.replace(QStringLiteral("[#POLE_%1#]").arg(i + 1), base.FieldLabels.at(i));
    }
    label = EscapeRichText(label);
    if (project.VXAtrNameBold)
        label = QStringLiteral("<b>") + label + QStringLiteral("</b>");
    if (field.NewLine && project.VXAtrSeperator.contains(QLatin1String("NL")))
        label += kLineBreak;
    return label;
}

bool Applies(const GF_VXAtr& field, const VX_Osoba& person)
{
    switch (field.Dotyczy) {
    case 0: return true;
    case 1: return !person.IsDeceased();
    case 2: return person.IsDeceased();
    default: return false;
    }
}

} // namespace

QString PersonAttributeValue(const VX_Osoba& person, const QString& name)
{
    for (const VX_PersonAtrValue& attribute : person.Attributes) {
        if (attribute.Name == name)
            return attribute.Value.trimmed();
    }
    return QString();
}

QString CustomFieldsText(const GF_WachlarzDraw& draw, const VX_Baza& base, const VX_Osoba& person, bool leadIn)
{
    if (!draw.Projekt)
        return QString();
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const QString separator = SeparatorText(project.VXAtrSeperator);
    QString text;
    for (const GF_VXAtr& field : project.VXAtr) {
        if (field.Nazwa == QLatin1String("-1") || !Applies(field, person))
            continue;
        text = JoinLabelled(text, separator, LabelText(project, base, field),
                            EscapeRichText(PersonAttributeValue(person, field.Nazwa)));
    }
    if (text.isEmpty())
        return text;
    if (project.VXAtrStartEnd.size() == 2)
        text = EscapeRichText(project.VXAtrStartEnd.at(0)) + text + EscapeRichText(project.VXAtrStartEnd.at(1));
    if (leadIn)
        text.prepend(project.VXAtrSeperator.startsWith(QLatin1String("2NL")) ? kLineBreak + kLineBreak : kLineBreak);
    return text;
}

QString GraveCardText(const VX_Baza& base, int personId, const QString& prefix, const QString& separator)
{
    const VX_KartaG* card = base.FindGraveCard(personId);
    if (!card)
        return QString();
    const QString text = card->Text(QString(), separator);
    return text.isEmpty() ? text : prefix + EscapeRichText(text);
}
