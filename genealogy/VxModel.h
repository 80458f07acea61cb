#pragma once

#include <vector>

#include "foundation/Unitdata.h"

#include <QList>
#include <QString>

// One extra attribute of a person (name is one of VX_Baza's 26 attribute names).
class VX_PersonAtrValue {
public:
    VX_PersonAtrValue() = default;
    VX_PersonAtrValue(const QString& name, const QString& value) : Name(name), Value(value) {}

    QString Name;
    QString Value;
};

// One person of the database; the same record is the node of the book tree, whose builder
// and renderer fill the fields marked "book" in their own copies.
class VX_Osoba {
public:
    // Person texts (PersonTexts.cpp; the modes are listed in PersonTexts.h).
    QString FormatName(int mode, bool maidenOnNewLine = false, const QString& maidenOpen = QString(),
                       const QString& maidenClose = QString()) const;
    QString MaidenNameText() const;
    // The trimmed given names, or "N.N." for a person of the data without them.
    QString BookGivenNames() const;
    QString BirthLine(const QString& prefix, const QString& separator, const QString& label, bool withPlace,
                      bool always) const;
    QString DeathLine(const QString& prefix, const QString& separator, const QString& label, bool withPlace,
                      bool markMissing) const;

    int FamilyCount() const { return static_cast<int>(Families.size()); }
    int FamilyAt(int index) const { return Families.at(index); }
    void AddFamily(int id) { Families.append(id); }
    void AddPhoto(int id) { PhotoIds.append(id); }
    // Skips empty values, and a "Dataimienin" that is only a dash.
    void AddAttribute(const QString& name, const QString& value);

    bool IsFemale() const { return Sex == 0; }
    bool IsDeceased() const { return Deceased == 1; }

    int RepeatMark = 0;              // book: 1 for a placeholder of an ancestor met again, or a
                                     // descendant reached again (a reference to the first placing)
    qint64 FirstOccurrence = -1;     // book: ancestor number of that ancestor's first placing
    int FirstPlacing = -1;           // book (descendants): on a repeat, the tree index of the first placing
    int Id = -1;
    QString GedcomRef;               // with its "@" marks; empty for a Trevmoor person
    QString GivenNames;
    QString Surname;
    QString MaidenName;
    VXData BirthDate;
    QString BirthPlace;
    int Deceased = 0;                // non-zero: dead
    VXData DeathDate;
    QString DeathPlace;
    QString BurialPlace;
    QString Identifier;              // the data file's own identifier, as text
    int Sex = 0;                     // 0 woman, 1 man, 2 not given
    int DefaultPhoto = -1;
    int LinkingUnion = -1;           // book: the union in which an ancestor is parent of the person below
    int TreeIndex = -1;              // book: position in the tree's person list

    // Working texts of the book's copies; the readers leave them empty.
    QString NameLine;                // book driver: the name line
    QString DescriptionText;         // book driver: the description text
    QString SpareText;
    QString NarrativeText;           // narrative: the whole paragraph
    QString UnionsText;              // narrative: its second working text

    // Book links into the database are ids, never pointers: the persons may be sorted or
    // another file loaded while the tree is kept.
    int MotherId = -1;               // book (descendants): wife of the union the node descends from
    int FatherId = -1;               // book (descendants): husband of that union
    int BirthFamily = -1;            // book (descendants): id of that union
    int ChildrenPlaced = 0;          // book (descendants): children placed under the node
    int UnionOrdinal = 1;            // book (descendants): 1-based ordinal of the parent's union
    QList<int> UnionIds;             // book (descendants): ids of the unions walked for the node
    QList<VX_PersonAtrValue> Attributes;
    QList<int> Families;             // ids of the person's own unions, in file order
    QList<int> PhotoIds;             // photo ids registered by the GEDCOM conversion
    int Generation = -1;             // book
    qint64 AncestorNumber = -1;      // book: Sosa number
    int ChildPosition = 0;           // book (descendants): 1-based among the parent's children
    bool SpouseEntry = false;        // book (descendants)
    int SpouseUnion = -1;            // book (descendants): union a spouse entry stands for
    bool DrawnMark = false;          // descendants scheme's working mark
    QString DescendantNumber;        // book (descendants)
    QString LinkedNumber;            // book (descendants)
    bool PhotoDrawn = false;         // narrative: a picture box was placed
    int EntryPage = 0;               // descendants scheme: PDF page of the entry
    double EntryLineBottom = 0.0;    // descendants scheme: y of the bottom of the entry's first line
};

// One union of two partners with its children.
class VX_Rodzina {
public:
    int ChildCount() const { return static_cast<int>(Children.size()); }
    int ChildAt(int index) const { return Children.at(index); }
    bool HasChild(int personId) const { return Children.contains(personId); }
    void AddChild(int id) { Children.append(id); }
    void AddPhoto(int id) { PhotoIds.append(id); }
    // The other partner's id; -1 when the id is neither partner, or is -1 itself.
    int Spouse(int personId) const;

    int Id = -1;
    int Husband = -1;
    int Wife = -1;
    VXData MarriageDate;
    QString MarriagePlace;
    QString MarriageText;            // the file's further text of the marriage
    int UnionType = 0;               // 1 marriage; anything else an informal union
    int DefaultPhoto = -1;
    int EndOfUnion = 0;              // 0 none, 1 annulment, 2 divorce, 3 other end
    VXData EndDate;
    QString EndPlace;
    QList<int> Children;             // person ids, in file order
    QList<int> PhotoIds;             // photo ids registered by the GEDCOM conversion
};

// One entry of the place list.
class VX_Miejsce {
public:
    VX_Miejsce() = default;
    VX_Miejsce(const QString& fullText, const QString& name) : FullText(fullText), Name(name) {}

    QString FullText;                // "MSC"
    QString Name;                    // "NAZ": the name as persons and unions use it
};

// One grave card.
class VX_KartaG {
public:
    // True when ",idText," occurs in the persons concerned.
    bool Concerns(const QString& idText) const;
    // The ids of the persons concerned: the numbers written between two commas, each as
    // Concerns finds it (a number written otherwise, "017" or "+3", names nobody).
    std::vector<int> PersonIds() const;
    // The prefix and the non-empty ones of name, address and plot joined by the separator;
    // empty when all three are empty.
    QString Text(const QString& prefix, const QString& separator) const;
    bool IsEmpty() const { return CmNazwa.isEmpty() && CmAdres.isEmpty() && CmKwatera.isEmpty(); }

    QString Dotyczy;                 // person ids, each with a comma before and after
    QString CmNazwa;
    QString CmAdres;
    QString CmKwatera;
};

// One photo record: a file path, a "[#]" path inside the multimedia folder, or an address.
class VX_Miltimedia {
public:
    VX_Miltimedia() = default;
    VX_Miltimedia(int id, const QString& path) : Id(id), Path(path) {}

    int Id = -1;
    QString Path;
};
