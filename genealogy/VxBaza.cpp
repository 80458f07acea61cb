#include "genealogy/VxBaza.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <numeric>

VX_Baza* gVXBaza = nullptr;
int gPersonSortKey = -1;
bool gPersonSortAscending = true;

namespace {

const QStringList& ExtraAttributeNames()
{
    static const QStringList names = {
        QStringLiteral("Email"), QStringLiteral("RelC"), QStringLiteral("Dataimienin"),
        QStringLiteral("GrupaKrwi"), QStringLiteral("ID"), QStringLiteral("Identyfikator"),
        QStringLiteral("Miejscowosc"), QStringLiteral("Nar"), QStringLiteral("Notatki"),
        QStringLiteral("OpisWidok"), QStringLiteral("Pole1"), QStringLiteral("Pole2"),
        QStringLiteral("Pole3"), QStringLiteral("Pole4"), QStringLiteral("Nick"),
        QStringLiteral("Przyczynazgonu"), QStringLiteral("Sufiks"), QStringLiteral("Obecnystatus"),
        QStringLiteral("WWW"), QStringLiteral("Telefon"), QStringLiteral("Tytul"),
        QStringLiteral("Wyksztalcenie"), QStringLiteral("Rel"), QStringLiteral("Zainteresowania"),
        QStringLiteral("Zawodwykonywany"), QStringLiteral("Zawodwyuczony"),
    };
    return names;
}

// The GEDCOM reference of a person by position, for the reference index.
auto ReferenceOf(const std::vector<VX_Osoba>& persons)
{
    return [&persons](int at) -> const QString& { return persons[at].GedcomRef; };
}

// The identifier column sorts by the leading whole number of the text: blanks and a sign
// may come first, the number ends at the first non-digit, no number gives 0.
qint64 LeadingNumber(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + (text.at(i).unicode() - u'0');
    }
    return negative ? -value : value;
}

} // namespace

VX_Baza::VX_Baza() : AttributeNames(ExtraAttributeNames()) {}

VX_Osoba* VX_Baza::FindPerson(int id, const QString& key)
{
    return const_cast<VX_Osoba*>(std::as_const(*this).FindPerson(id, key));
}

const VX_Osoba* VX_Baza::FindPerson(int id, const QString& key) const
{
    if (key.isEmpty()) {
        if (id == -1)
            return nullptr;
        const int at = m_personById.Find(id);
        return at < 0 ? nullptr : &m_persons[at];
    }
    // The first person in list order matching either spelling of the reference.
    const int marked = m_personByRef.Find(QString(u'@' + key + u'@'), ReferenceOf(m_persons));
    const int plain = m_personByRef.Find(key, ReferenceOf(m_persons));
    int at = marked;
    if (at < 0 || (plain >= 0 && plain < at))
        at = plain;
    return at < 0 ? nullptr : &m_persons[at];
}

VX_Rodzina* VX_Baza::FindFamily(int id)
{
    return const_cast<VX_Rodzina*>(std::as_const(*this).FindFamily(id));
}

const VX_Rodzina* VX_Baza::FindFamily(int id) const
{
    if (id == -1)
        return nullptr;
    const int at = m_familyById.Find(id);
    return at < 0 ? nullptr : &m_families[at];
}

VX_Rodzina* VX_Baza::FindParentsFamily(int personId)
{
    return const_cast<VX_Rodzina*>(std::as_const(*this).FindParentsFamily(personId));
}

const VX_Rodzina* VX_Baza::FindParentsFamily(int personId) const
{
    const int at = m_familyByChild.Find(personId);
    return at < 0 ? nullptr : &m_families[at];
}

VX_Miltimedia* VX_Baza::FindPhoto(int id)
{
    return const_cast<VX_Miltimedia*>(std::as_const(*this).FindPhoto(id));
}

const VX_Miltimedia* VX_Baza::FindPhoto(int id) const
{
    if (id == -1)
        return nullptr;
    const int at = m_photoById.Find(id);
    return at < 0 ? nullptr : &m_photos[at];
}

QString VX_Baza::PlaceName(const QString& name) const
{
    if (!UsePlaceList)
        return name;
    const auto at = m_placeByName.find(name);
    return at == m_placeByName.end() ? name : m_places[at->second].FullText;
}

void VX_Baza::IndexPerson(int index)
{
    const VX_Osoba& person = m_persons[index];
    if (person.Id != -1)
        m_personById.Insert(person.Id, index);
    if (!person.GedcomRef.isEmpty())
        m_personByRef.Insert(person.GedcomRef, index, ReferenceOf(m_persons));
}

void VX_Baza::IndexFamily(int index)
{
    const VX_Rodzina& family = m_families[index];
    if (family.Id != -1)
        m_familyById.Insert(family.Id, index);
    for (int child : family.Children)
        m_familyByChild.Insert(child, index);
}

void VX_Baza::ReindexPersons()
{
    m_personById.Clear();
    m_personByRef.Clear();
    m_personById.Reserve(m_persons.size());
    m_personByRef.Reserve(m_persons.size());
    for (int i = 0; i < PersonCount(); ++i)
        IndexPerson(i);
}

void VX_Baza::ReservePersons(int count)
{
    m_persons.reserve(count);
    m_personById.Reserve(count);
    m_personByRef.Reserve(count);
}

void VX_Baza::ReserveFamilies(int count)
{
    m_families.reserve(count);
    m_familyById.Reserve(count);
}

void VX_Baza::AddPerson(const VX_Osoba& person)
{
    m_persons.push_back(person);
    IndexPerson(PersonCount() - 1);
}

void VX_Baza::AddPerson(VX_Osoba&& person)
{
    m_persons.push_back(std::move(person));
    IndexPerson(PersonCount() - 1);
}

void VX_Baza::AddFamily(const VX_Rodzina& family)
{
    m_families.push_back(family);
    IndexFamily(FamilyCount() - 1);
}

void VX_Baza::AddFamily(VX_Rodzina&& family)
{
    m_families.push_back(std::move(family));
    IndexFamily(FamilyCount() - 1);
}

void VX_Baza::IndexPhoto(int index)
{
    if (m_photos[index].Id != -1)
        m_photoById.Insert(m_photos[index].Id, index);
}

void VX_Baza::AddPhoto(int id, const QString& path)
{
    m_photos.emplace_back(id, path);
    IndexPhoto(PhotoCount() - 1);
}

void VX_LoadWarnings::Add(const QString& text)
{
    ++Count;
    if (KeepsMore())
        Texts.append(text);
}

void VX_LoadWarnings::Clear()
{
    Count = 0;
    Texts.clear();
}

QString VX_Baza::WarningsText() const
{
    if (Warnings.IsEmpty())
        return QString();
    QString text = FormatChecked(LangText("MSG_VX_POMINIETE_WPISY"), {OpenFile, qint64(Warnings.Count)});
    for (const QString& warning : Warnings.Texts)
        text += u'\n' + warning;
    if (Warnings.Count > Warnings.Texts.size())
        text += u'\n' + FormatChecked(LangText("MSG_VX_POMINIETE_DALSZE"), {qint64(Warnings.Count - Warnings.Texts.size())});
    return text;
}

void VX_Baza::RegisterPhotoId(int id)
{
    if (id != -1)
        AddPhoto(id, QString());
}

void VX_Baza::AddPlace(const VX_Miejsce& place)
{
    m_places.push_back(place);
    m_placeByName.try_emplace(place.Name, PlaceCount() - 1);
}

void VX_Baza::AddGraveCard(const VX_KartaG& card)
{
    m_graveCards.push_back(card);
    IndexGraveCard(GraveCardCount() - 1);
}

void VX_Baza::IndexGraveCard(int index)
{
    for (const int id : m_graveCards[size_t(index)].PersonIds())
        m_graveCardByPerson.Insert(id, index);
}

const VX_KartaG* VX_Baza::FindGraveCard(int personId) const
{
    const int index = m_graveCardByPerson.Find(personId);
    return index >= 0 ? &m_graveCards[size_t(index)] : nullptr;
}

int VX_Baza::NextId(const QString& reference)
{
    Q_UNUSED(reference);
    return ++HighestId;
}

void VX_Baza::Clear()
{
    // Swapping with empty vectors gives the memory of a large file back.
    std::vector<VX_Rodzina>().swap(m_families);
    std::vector<VX_Osoba>().swap(m_persons);
    std::vector<VX_Miltimedia>().swap(m_photos);
    std::vector<VX_Miejsce>().swap(m_places);
    std::vector<VX_KartaG>().swap(m_graveCards);
    m_graveCardByPerson.Clear();
    m_personById.Clear();
    m_personByRef.Clear();
    m_familyById.Clear();
    m_familyByChild.Clear();
    m_photoById.Clear();
    m_placeByName = {};
    Warnings.Clear();
}

void VX_Baza::RebuildIndexes()
{
    ReindexPersons();
    m_familyById.Clear();
    m_familyByChild.Clear();
    m_photoById.Clear();
    m_placeByName.clear();
    m_familyById.Reserve(m_families.size());
    for (int i = 0; i < FamilyCount(); ++i)
        IndexFamily(i);
    for (int i = 0; i < PhotoCount(); ++i)
        IndexPhoto(i);
    for (int i = 0; i < PlaceCount(); ++i)
        m_placeByName.try_emplace(m_places[i].Name, i);
    m_graveCardByPerson.Clear();
    for (int i = 0; i < GraveCardCount(); ++i)
        IndexGraveCard(i);
}

void VX_Baza::SortPersons(int key, bool ascending)
{
    gPersonSortKey = key;
    gPersonSortAscending = ascending;

    const int n = PersonCount();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);

    // Each person's key is worked out once, then the positions are sorted.
    auto sortBy = [&](const auto& keys) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    };
    auto textKeys = [&](auto textOf) {
        QCollator collator; // the user's locale, case-sensitive
        collator.setCaseSensitivity(Qt::CaseSensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(n);
        for (int i = 0; i < n; ++i)
            keys.push_back(collator.sortKey(textOf(m_persons[i])));
        sortBy(keys);
    };
    auto numberKeys = [&](auto numberOf) {
        std::vector<decltype(numberOf(m_persons[0]))> keys;
        keys.reserve(n);
        for (int i = 0; i < n; ++i)
            keys.push_back(numberOf(m_persons[i]));
        sortBy(keys);
    };
    if (n < 2)
        return;

    switch (key) {
    case 0:
        textKeys([this](const VX_Osoba& p) {
            const VX_Miltimedia* photo = FindPhoto(p.DefaultPhoto);
            return photo ? photo->Path : QString();
        });
        break;
    case 2:
        textKeys([](const VX_Osoba& p) { return p.FormatName(3); });
        break;
    case 3:
        numberKeys([](const VX_Osoba& p) { return p.BirthDate.SortKey(); });
        break;
    case 4:
        // Living persons without a date first, then the dead without one, then unknown dates.
        numberKeys([](const VX_Osoba& p) {
            return static_cast<qint64>(std::trunc(p.DeathDate.SortKey())) - (p.Deceased == 0 ? 10 : 0);
        });
        break;
    case 5:
        numberKeys([](const VX_Osoba& p) { return LeadingNumber(p.Identifier); });
        break;
    case 6:
        numberKeys([](const VX_Osoba& p) { return p.Sex; });
        break;
    case 10:
        textKeys([](const VX_Osoba& p) { return p.BirthPlace; });
        break;
    case 11:
        textKeys([](const VX_Osoba& p) { return p.DeathPlace; });
        break;
    case 20:
        textKeys([](const VX_Osoba& p) { return p.MaidenName; });
        break;
    default:
        return;
    }

    std::vector<VX_Osoba> sorted;
    sorted.reserve(n);
    for (int i : order)
        sorted.push_back(std::move(m_persons[i]));
    m_persons.swap(sorted);
    ReindexPersons();
}

QString VX_Baza::ResolveMediaPath(const QString& path) const
{
    if (!path.startsWith(u"[#]"))
        return path;
    // A stored path must not lead out of the multimedia folder.
    return PathInsideFolder(QFileInfo(OpenFile).absolutePath() + QStringLiteral("/multimedia"), path.mid(3));
}

bool VX_Baza::OpenDataFile(const QString& fileName, bool readPhotos, const QString& downloadFolder)
{
    DownloadFolder = downloadFolder;
    if (fileName.isEmpty()) {
        LastError = LangText("MSG_VX_BRAK_NAZWY_PLIKU");
        return false;
    }
    if (fileName == OpenFile)
        return true;

    Clear();
    Source = SourceNone;
    OpenFile = fileName;
    bool ok = false;
    try {
        const QString suffix = QFileInfo(fileName).suffix();
        if (suffix.compare(u"ged", Qt::CaseInsensitive) == 0 || suffix.compare(u"gedcom", Qt::CaseInsensitive) == 0) {
            Source = SourceGedcom;
            ok = LoadGedcom(fileName, readPhotos);
        } else {
            Source = SourceXml;
            ok = LoadXml(fileName, readPhotos);
        }
    } catch (const std::bad_alloc&) {
        LastError = FormatChecked(LangText("MSG_VX_BRAK_PAMIECI"), {fileName});
    } catch (const std::exception& e) {
        LastError = FormatChecked(LangText("MSG_VX_NIEOCZEKIWANY_BLAD"), {fileName, QString::fromLocal8Bit(e.what())});
    } catch (...) {
        LastError = FormatChecked(LangText("MSG_VX_NIEOCZEKIWANY_BLAD"), {fileName, QString()});
    }
    if (!ok) {
        // A failed read leaves nothing half-loaded, and the next open reads the file again.
        Clear();
        Source = SourceNone;
        OpenFile.clear();
    }
    return ok;
}
