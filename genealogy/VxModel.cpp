/*
 * Gives the person, union and grave-card records their small helpers. Grave cards keep the persons
 * they concern in Dotyczy as ids, each with a comma before and after, and both Concerns and
 * PersonIds read that form.
 */
#include "genealogy/VxModel.h"

void VX_Osoba::AddAttribute(const QString& name, const QString& value)
{
    if (value.isEmpty())
        return;
    if (name == u"Dataimienin" && value.trimmed() == u"-")
        return;
    Attributes.append(VX_PersonAtrValue(name, value));
}

int VX_Rodzina::Spouse(int personId) const
{
    // -1 must never match a missing partner.
    if (personId == -1)
        return -1;
    if (personId == Husband)
        return Wife;
    if (personId == Wife)
        return Husband;
    return -1;
}

bool VX_KartaG::Concerns(const QString& idText) const
{
    if (Dotyczy.isEmpty())
        return false;
    // Searching with the commas around the id keeps "2" from matching inside ",12,": the card
    // ",3,12," concerns "12" but not "2".
    return Dotyczy.contains(u',' + idText + u',');
}

std::vector<int> VX_KartaG::PersonIds() const
{
    std::vector<int> ids;
    const QList<QStringView> parts = QStringView(Dotyczy).split(u',');
    // Starting at 1 and stopping before the last piece skips the empty texts before the first
    // comma and after the last: ",3,12," splits into "", "3", "12", "".
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        bool ok = false;
        const int id = parts[i].toInt(&ok);
        if (ok && QString::number(id) == parts[i])
            ids.push_back(id);
    }
    return ids;
}

QString VX_KartaG::Text(const QString& prefix, const QString& separator) const
{
    if (IsEmpty())
        return QString();
    QString parts;
    for (const QString* part : {&CmNazwa, &CmAdres, &CmKwatera}) {
        if (part->isEmpty())
            continue;
        // The separator goes only between two filled parts. A name "A", an empty address and a
        // plot "7" joined by ", " give the prefix followed by "A, 7".
        if (!parts.isEmpty())
            parts += separator;
        parts += *part;
    }
    return prefix + parts;
}
