#pragma once

#include "genealogy/IdIndex.h"
#include "genealogy/LoadWarnings.h"
#include "genealogy/SeededHash.h"
#include "genealogy/TextIndex.h"
#include "genealogy/VxModel.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <unordered_map>
#include <vector>

// The genealogy database: the in-memory form of one data file (a Trevmoor XML data file or a
// GEDCOM file). One object, gVXBaza, is refilled at every load. Records refer to one another
// by id, -1 meaning none; look-ups go through hash indexes that answer the first record in
// list order, as a scan would. Pointers returned by look-ups stay valid until the lists change
// (a load, an append, a sort). Ids, children and partners must be changed only through the
// operations below, or RebuildIndexes called afterwards.
class VX_Baza {
public:
    VX_Baza();

    enum SourceKind { SourceNone = 0, SourceXml = 1, SourceGedcom = 2 };

    // Counts and accessors (an index outside the list is the caller's error).
    int PersonCount() const { return static_cast<int>(m_persons.size()); }
    VX_Osoba& PersonAt(int index) { return m_persons.at(index); }
    const VX_Osoba& PersonAt(int index) const { return m_persons.at(index); }
    int FamilyCount() const { return static_cast<int>(m_families.size()); }
    VX_Rodzina& FamilyAt(int index) { return m_families.at(index); }
    const VX_Rodzina& FamilyAt(int index) const { return m_families.at(index); }
    int PhotoCount() const { return static_cast<int>(m_photos.size()); }
    const VX_Miltimedia& PhotoAt(int index) const { return m_photos.at(index); }
    int PlaceCount() const { return static_cast<int>(m_places.size()); }
    const VX_Miejsce& PlaceAt(int index) const { return m_places.at(index); }
    int GraveCardCount() const { return static_cast<int>(m_graveCards.size()); }
    const VX_KartaG& GraveCardAt(int index) const { return m_graveCards.at(index); }

    // With an empty key: the first person with the id (null for -1). With a key: the first
    // person whose GEDCOM reference is "@" + key + "@" or the key itself; the id is not used.
    VX_Osoba* FindPerson(int id, const QString& key = QString());
    const VX_Osoba* FindPerson(int id, const QString& key = QString()) const;
    VX_Rodzina* FindFamily(int id);
    const VX_Rodzina* FindFamily(int id) const;
    // The first union whose children hold the person.
    VX_Rodzina* FindParentsFamily(int personId);
    const VX_Rodzina* FindParentsFamily(int personId) const;
    VX_Miltimedia* FindPhoto(int id);
    const VX_Miltimedia* FindPhoto(int id) const;
    // The first grave card, in list order, that concerns the person (VX_KartaG::Concerns);
    // null for none.
    const VX_KartaG* FindGraveCard(int personId) const;
    // With the place list in use, the full text of the first place of that name; otherwise,
    // or when no place has the name, the text itself.
    QString PlaceName(const QString& name) const;

    // Appending; each keeps the indexes.
    void AddPerson(const VX_Osoba& person);
    void AddPerson(VX_Osoba&& person);
    void AddFamily(const VX_Rodzina& family);
    void AddFamily(VX_Rodzina&& family);
    void AddPhoto(int id, const QString& path);
    // Appends a photo record with an empty path; nothing for -1.
    void RegisterPhotoId(int id);
    void AddPlace(const VX_Miejsce& place);
    void AddGraveCard(const VX_KartaG& card);
    // Raises the highest id by one and returns it.
    int NextId(const QString& reference);
    void ReservePersons(int count);
    void ReserveFamilies(int count);

    // Empties the five record lists and the load warnings; labels, names, flags and the
    // highest id stay.
    void Clear();
    void RebuildIndexes();
    bool IsGedcomSource() const { return Source == SourceGedcom; }

    // Sorts the persons by a person-list column tag (0 photo path, 2 name, 3 birth date,
    // 4 death date, 5 identifier, 6 sex, 10 birth place, 11 death place, 20 maiden name)
    // and stores key and direction in gPersonSortKey and gPersonSortAscending. Persons
    // that compare equal keep their order.
    void SortPersons(int key, bool ascending);

    // A "[#]" path becomes a file in the "multimedia" folder beside the open data file;
    // one that would leave that folder gives the empty text (a missing picture). Any other
    // path is returned unchanged.
    QString ResolveMediaPath(const QString& path) const;

    // The path of the first photo record with the id through LocalPhotoPath; "" when no record
    // has the id. Windows that only list paths pass mayDownload false (VxBazaPhotos.cpp).
    QString PhotoPathById(int id, bool mayDownload);

    // For an http or https address with a usable extension: the cached copy in the download
    // folder, fetched once after the user agreed (AskDownloadPhotos, once per run; a refusal
    // switches downloads off for the run). On a refusal, a failed download (reason in
    // gPhotoDownloadError) or any other text, the text itself; callers take a path that is
    // no file as a missing picture. A failed address is not fetched again in this run.
    QString LocalPhotoPath(const QString& address, bool mayDownload);

    // Loads a data file: ".ged" and ".gedcom" (any case) through the GEDCOM reader, every
    // other file as a Trevmoor XML data file. The same file as the open one answers true at
    // once without reading. On failure the database is empty, the open file is forgotten,
    // LastError says why and the result is false; no exception leaves.
    bool OpenDataFile(const QString& fileName, bool readPhotos, const QString& downloadFolder);

    // Reads a Trevmoor XML data file (Importvx.cpp). A file that cannot be read (not a
    // regular file, too large, not XML, no known root, no persons section) gives false with
    // the database empty and the reason in LastError. Slips in a readable file are passed
    // over into Warnings: a later record with an id already read is skipped, a reference to
    // a union, person or photo that is not there is dropped, a person named twice in one
    // union is kept once, a value that is no whole number keeps the field's default, a
    // missing ROD_i or DZI_i leaves its entry out. Throws nothing.
    bool LoadXml(const QString& fileName, bool readPhotos);

    // Reads a GEDCOM file through gGedcom and converts its records (GedcomToVx.cpp): persons,
    // unions and the photo records of their media, with ids from 1 on; no field labels. With readPhotos off
    // no photo records are made. On failure (no reader, a file the reader refuses, no
    // memory) returns false with the database empty and the reason in LastError; throws
    // nothing. gGedcom keeps its records afterwards for FindGedcomPerson.
    bool LoadGedcom(const QString& fileName, bool readPhotos);
    // Appends the person made from gGedcom's individual at index and returns its id; -1
    // when nothing was added (no such individual, or one without a reference).
    int ConvertGedcomPerson(int index, bool readPhotos = true);
    // The database id stored on gGedcom's first individual with exactly this reference;
    // -1 when there is none or it was not converted.
    int FindGedcomPerson(const QString& reference) const;

    // What both readers do once a file is read (VxBazaFinish.cpp): each person's unions put in
    // the order of their marriage dates where the dates allow it, and the long dead marked.
    void FinishLoad();
    // Each person's dated unions sorted by marriage date into the places the dated ones hold;
    // a union without a marriage date is dated by its earliest child's birth. Unions dated by
    // neither keep their places (so their order among themselves). Equal dates keep their
    // order.
    void OrderUnionsByMarriage();
    // Marks as deceased (with no death date) every person not marked so who has a death date,
    // who was born in currentYear - 111 or earlier (more than 110 years before, so no longer
    // alive), or who is a parent of a child born in currentYear - 96 or earlier. A person whose
    // birth is not known was born by the year of their death, before a marriage of theirs, in
    // the year after a parent's death at the latest, and before a descendant. A date known only
    // as "after" a year, or a period without its end, gives no bound.
    void MarkLongDead(int currentYear);

    QString LastXmlFile;             // the Trevmoor data file last read to the end
    bool SecondGivenNames = false;   // append the second given name when reading XML
    bool UsePlaceList = false;       // read the place list and map place names through it
    bool UseGraveCards = false;      // read the grave cards
    const QStringList AttributeNames; // the 26 extra person attributes, in order
    QString LastError;
    VX_LoadWarnings Warnings;        // of the last load that read
    // For the windows after a load: the file, how many entries were passed over and the
    // kept warnings; empty when there were none.
    QString WarningsText() const;
    std::array<QString, 4> FieldLabels; // the file's four user field labels
    int HighestId = 0;
    QString OpenFile;                // the file of the last open that read
    QString DownloadFolder;
    int Source = SourceNone;
    bool DownloadsAgreed = false;
    bool DownloadsAllowed = true;

private:
    std::vector<VX_Rodzina> m_families;
    std::vector<VX_Osoba> m_persons;
    std::vector<VX_Miltimedia> m_photos;
    std::vector<VX_Miejsce> m_places;
    std::vector<VX_KartaG> m_graveCards;

    void IndexPerson(int index);
    void IndexFamily(int index);
    void IndexPhoto(int index);
    void IndexGraveCard(int index);
    void ReindexPersons();

    // Every index maps a key to the position of its first record.
    IdIndex m_personById;
    TextIndex m_personByRef;         // by GEDCOM reference
    IdIndex m_familyById;
    IdIndex m_familyByChild;
    IdIndex m_photoById;
    IdIndex m_graveCardByPerson;
    std::unordered_map<QString, int, SeededHash> m_placeByName;

    QSet<QString> m_failedPhotoFiles; // cache files whose download failed in this run
};

extern VX_Baza* gVXBaza;
extern int gPersonSortKey;           // -1 until the first sort
extern bool gPersonSortAscending;
