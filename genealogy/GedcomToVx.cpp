#include "genealogy/GedcomToVx.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"

#include <exception>
#include <new>
#include <vector>

QString GedcomGivenNames(const QString& given)
{
    const QString trimmed = given.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank < 0)
        return trimmed;
    return (trimmed.left(blank) + u' ' + trimmed.mid(blank + 1, 199).trimmed()).trimmed();
}

VXData GedcomDate(const QString& text)
{
    VXData date;
    // "około" read here rather than through the language's qualifier words: the same
    // qualifier as "about" in every language, and no word table for half the dates of a file.
    static const QString about = QStringLiteral("około ");
    if (text.startsWith(about) && !text.contains(QLatin1String(" - "))) {
        date.Qualifier = '7';
        if (!date.First.ParseText(QStringView(text).sliced(about.size()).left(100).trimmed())) {
            date.Reset();
            date.Text = text;
        }
        return date;
    }
    date.ParseText(text);
    return date;
}

int GedcomSex(const QString& sex)
{
    if (sex == u"F")
        return 0;
    if (sex == u"M")
        return 1;
    return 2;
}

bool IsGedcomPicture(const GED_Multimedia& item)
{
    if (item.Format == u"image/jpeg" || item.Format == u"image/png")
        return true;
    // The extension runs from the last dot that comes after every folder separator.
    const QString& file = item.File;
    qsizetype at = file.size() - 1;
    while (at >= 0 && file.at(at) != u'.' && file.at(at) != u'/' && file.at(at) != u'\\' && file.at(at) != u':')
        --at;
    if (at < 0 || file.at(at) != u'.')
        return false;
    const QStringView extension = QStringView(file).mid(at);
    for (const char16_t* picture : {u".JPG", u".JPEG", u".PNG", u".GIF", u".BMP"}) {
        if (extension.compare(QStringView(picture), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList SplitPictureList(QStringView list)
{
    QStringList entries;
    qsizetype i = 0;
    const qsizetype n = list.size();
    auto separator = [](QChar c) { return c == u',' || c.unicode() <= u' '; };
    while (i < n) {
        if (separator(list.at(i))) {
            ++i;
            continue;
        }
        QString entry;
        if (list.at(i) == u'"') {
            for (++i; i < n; ++i) {
                if (list.at(i) == u'"') {
                    if (i + 1 < n && list.at(i + 1) == u'"') {
                        entry += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += list.at(i);
            }
        } else {
            const qsizetype start = i;
            while (i < n && !separator(list.at(i)))
                ++i;
            entry = list.mid(start, i - start).toString();
        }
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

namespace {

// A date of a record; one kept as written is counted in the warnings with the record's line.
VXData RecordDate(const QString& text, int fileLine, VX_LoadWarnings& warnings)
{
    VXData date = GedcomDate(text);
    if (date.IsText()) {
        warnings.Add(warnings.KeepsMore() ? GED_Gedcom::LineWarning(
                                                fileLine, FormatChecked(LangText("MSG_VX_DATA_JAK_W_PLIKU"), {date.Text}))
                                          : QString());
    }
    return date;
}

// Puts the person's unions in the order of the individual's FAMS lines; unions it does not
// list follow in the order of the family records.
void OrderAsListed(VX_Osoba& person, int individual, const std::vector<int>& familyIds)
{
    if (person.Families.size() < 2)
        return;
    QList<int> ordered;
    ordered.reserve(person.Families.size());
    for (const QStringView reference : gGedcom->SpouseFamilies(individual)) {
        const int index = gGedcom->FamilyIndex(reference.toString());
        if (index < 0)
            continue;
        const int id = familyIds[static_cast<size_t>(index)];
        if (person.Families.contains(id) && !ordered.contains(id))
            ordered.append(id);
    }
    for (int id : person.Families) {
        if (!ordered.contains(id))
            ordered.append(id);
    }
    person.Families = ordered;
}

// Registers inline media items until one is chosen as the default photo; the items after it
// are passed over.
template <typename Record>
void AddInlineMedia(VX_Baza& base, const QString& reference, const std::vector<GED_Multimedia>& media, Record& record)
{
    for (const GED_Multimedia& item : media) {
        if (record.DefaultPhoto != -1)
            break;
        const int id = base.NextId(reference);
        base.AddPhoto(id, item.File);
        record.AddPhoto(id);
        if (IsGedcomPicture(item))
            record.DefaultPhoto = id;
    }
}

} // namespace

int VX_Baza::FindGedcomPerson(const QString& reference) const
{
    if (!gGedcom || reference.isEmpty())
        return -1;
    const int index = gGedcom->IndividualIndex(reference);
    return index < 0 ? -1 : gGedcom->Individuals[index].VXId;
}

int VX_Baza::ConvertGedcomPerson(int index, bool readPhotos)
{
    if (!gGedcom || index < 0 || index >= static_cast<int>(gGedcom->Individuals.size()))
        return -1;
    const GED_Osoba& source = gGedcom->Individuals[index];
    if (source.Reference.isEmpty())
        return -1;

    VX_Osoba person;
    person.Id = NextId(source.Reference);
    person.GedcomRef = source.Reference;
    person.GivenNames = GedcomGivenNames(source.GivenNames);
    person.Surname = source.MarriedName.isEmpty() ? source.Surname : source.MarriedName;
    person.MaidenName = source.MaidenName;
    person.BirthDate = RecordDate(source.BirthDate, source.FirstLine, Warnings);
    person.BirthPlace = PlaceWithoutEmptyParts(source.BirthPlace);
    person.Deceased = source.DeathFlag ? 1 : 0;
    person.DeathDate = RecordDate(source.DeathDate, source.FirstLine, Warnings);
    person.DeathPlace = PlaceWithoutEmptyParts(source.DeathPlace);
    // A death stated with neither date nor place ("1 DEAT Y") is one whose date is not known,
    // as a Trevmoor file keeps it, and is shown as such.
    if (source.DeathFlag && person.DeathDate.IsEmpty() && person.DeathPlace.isEmpty())
        person.DeathDate.Unknown = true;
    person.BurialPlace = PlaceWithoutEmptyParts(source.BurialPlace);
    person.Sex = GedcomSex(source.Sex);

    if (readPhotos) {
        AddInlineMedia(*this, source.Reference, source.Media, person);
        // AgelongTree lists its pictures by the references of its level-0 picture records;
        // the primary one is the default photo, ahead of any inline picture.
        if (!source.PictureList.isEmpty()) {
            for (const QString& entry : SplitPictureList(source.PictureList)) {
                const GED_PICTURE* picture = gGedcom->FindPicture(entry);
                if (!picture)
                    continue;
                const int id = NextId(source.Reference);
                AddPhoto(id, gGedcom->ResolveMediaPath(picture->Path));
                person.AddPhoto(id);
                if (entry == source.PrimaryPicture)
                    person.DefaultPhoto = id;
            }
        }
    }

    const int id = person.Id;
    AddPerson(std::move(person));
    return id;
}

bool VX_Baza::LoadGedcom(const QString& fileName, bool readPhotos)
{
    Clear();
    HighestId = 0;
    // The labels belong to the user fields of a Trevmoor file; a GEDCOM file has none.
    FieldLabels = {};
    if (!gGedcom) {
        LastError = FormatChecked(LangText("MSG_VX_GEDCOM_NIEDOSTEPNY"), {fileName});
        return false;
    }
    bool ok = false;
    try {
        if (!gGedcom->Load(fileName)) {
            LastError = gGedcom->LastError;
        } else {
            Warnings = gGedcom->Warnings;
            std::vector<GED_Osoba>& individuals = gGedcom->Individuals;
            ReservePersons(static_cast<int>(individuals.size()));
            for (int i = 0; i < static_cast<int>(individuals.size()); ++i)
                individuals[i].VXId = ConvertGedcomPerson(i, readPhotos);

            // The family that last took each person as partner or child: a person is one
            // union's partner and child at most once, and never both partners.
            std::vector<int> placedIn(static_cast<size_t>(HighestId) + 1, -1);
            std::vector<int> familyIds;
            familyIds.reserve(gGedcom->Families.size());
            ReserveFamilies(static_cast<int>(gGedcom->Families.size()));
            for (const GED_Fam& source : gGedcom->Families) {
                const auto warn = [&](const char* key, const QString& person) {
                    Warnings.Add(Warnings.KeepsMore()
                                     ? GED_Gedcom::LineWarning(source.FirstLine,
                                                               FormatChecked(LangText(key), {source.Reference, person}))
                                     : QString());
                };
                // A reference that names nobody in the file is left out, and said.
                const auto member = [&](const QString& reference) {
                    const int id = FindGedcomPerson(reference);
                    if (id == -1 && !reference.isEmpty())
                        warn("GEDCOM_OSTRZ_BRAK_OSOBY", reference);
                    return id;
                };
                VX_Rodzina family;
                const int husband = member(source.Husband);
                int wife = member(source.Wife);
                if (wife != -1 && wife == husband) {
                    warn("GEDCOM_OSTRZ_OSOBA_DWA_RAZY", source.Wife);
                    wife = -1;
                }
                family.Id = NextId(source.Reference);
                familyIds.push_back(family.Id);
                family.Husband = husband;
                family.Wife = wife;
                if (VX_Osoba* partner = FindPerson(husband))
                    partner->AddFamily(family.Id);
                if (VX_Osoba* partner = FindPerson(wife))
                    partner->AddFamily(family.Id);
                for (int partner : {husband, wife}) {
                    if (partner != -1)
                        placedIn[partner] = family.Id;
                }

                family.MarriageDate = RecordDate(source.MarriageDate, source.FirstLine, Warnings);
                family.MarriagePlace = PlaceWithoutEmptyParts(source.MarriagePlace);
                if (source.MarriageFlag) {
                    family.MarriageText = QStringLiteral("Ślub");
                    family.UnionType = 1;
                }
                family.EndOfUnion = source.EndCode;
                family.EndDate = RecordDate(source.EndDate, source.FirstLine, Warnings);
                family.EndPlace = PlaceWithoutEmptyParts(source.EndPlace);
                for (const QString& reference : source.Children) {
                    const int child = member(reference);
                    if (child == -1)
                        continue;
                    if (placedIn[child] == family.Id) {
                        warn("GEDCOM_OSTRZ_OSOBA_DWA_RAZY", reference);
                        continue;
                    }
                    placedIn[child] = family.Id;
                    family.AddChild(child);
                }
                if (readPhotos)
                    AddInlineMedia(*this, source.Reference, source.Media, family);
                AddFamily(std::move(family));
            }
            for (int i = 0; i < static_cast<int>(individuals.size()); ++i) {
                if (VX_Osoba* person = FindPerson(individuals[static_cast<size_t>(i)].VXId))
                    OrderAsListed(*person, i, familyIds);
            }
            FinishLoad();
            ok = true;
        }
    } catch (const std::bad_alloc&) {
        LastError = FormatChecked(LangText("MSG_VX_BRAK_PAMIECI"), {fileName});
    } catch (const std::exception& e) {
        LastError = FormatChecked(LangText("MSG_VX_NIEOCZEKIWANY_BLAD"), {fileName, QString::fromLocal8Bit(e.what())});
    }
    if (!ok) {
        Clear();
        HighestId = 0;
    }
    return ok;
}
