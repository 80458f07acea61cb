#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The plain records a GEDCOM file is read into. Every text starts empty; values are kept as
// the file writes them (references with their at-signs), except the dates of birth,
// baptism, death, burial, marriage, engagement, end of union and citations, which are
// rewritten by ConvertGedcomDate.

// One row of the table of further events: the GEDCOM tag and its label.
struct GED_gedcom_event {
    QString Tag;
    QString Label;
};

// An address (ADDR structure).
struct GED_Adres {
    QString Line;
    QString City;
    QString State;
    QString PostalCode;
    QString Country;
};

// One source citation (SOUR below a record or an event).
struct GED_ODWOLANIE {
    QString Source;      // a pointer, or the text of an inline source
    int Quality = 0;     // QUAY when it is a whole number
    QString Page;
    QString Context;     // label of the event it stands under, or its EVEN value
    QString Date;
    QString Text;
};

// One inline media item (OBJE).
struct GED_Multimedia {
    QString Format;      // FORM
    QString File;        // FILE, resolved against the folder of the GEDCOM file
    QString Title;       // TITL
    QString Note;
};

// One further event of the event table.
struct GED_event {
    QString Tag;
    QString Type;
    QString Label;       // the table's label; for EVEN the TYPE when there is one
    QString Date;        // as written
    QString Place;
    QString Note;
};

// One individual (INDI record).
struct GED_Osoba {
    int VXId = -1;                 // id of the database person made from it, -1 for none
    QString FullName;              // the NAME value, slashes included
    QString MaidenName;
    QString Reference;             // cross-reference identifier, at-signs included
    QString GivenNames;
    QString Surname;
    QString NamePrefix;
    QString NameSuffix;
    QString Nationality;
    QString Religion;
    QString Nickname;
    quint8 MarriedNameFlag = 0;
    QString MarriedName;
    QString Sex;                   // the SEX value as written
    QString BirthDate;
    QString BirthPlace;
    QString BirthNote;
    QString BaptismDate;
    QString BaptismPlace;
    QString Godparents;
    QString BaptismNote;
    quint8 DeathFlag = 0;
    QString DeathDate;
    QString DeathPlace;
    QString DeathCause;
    QString DeathNote;
    QString Occupation;
    QString BurialDate;
    QString BurialPlace;
    QString BurialNote;
    QString PictureList;           // AgelongTree's PICTURES value
    QString PrimaryPicture;
    QString AdoptiveFamily;
    QString Notes;
    GED_Adres Address;
    std::vector<GED_ODWOLANIE> Citations;
    std::vector<GED_Multimedia> Media;
    std::vector<GED_event> Events;
    int FirstLine = -1;            // number of the record's line in the file
};

// One family (FAM record).
struct GED_Fam {
    QString Reference;
    QString Husband;
    QString Wife;
    int MarriageFlag = 0;
    QString MarriageDate;
    QString MarriagePlace;
    QString MarriageNote;
    int EngagementFlag = 0;
    QString EngagementDate;
    QString EngagementPlace;
    QString EngagementNote;
    int EndCode = 0;               // 0 none, 1 annulment, 2 divorce; "DIV N" is none
    QString EndDate;
    QString EndPlace;
    QString EndNote;
    QString Notes;
    int FirstLine = -1;
    QStringList Children;          // child references in file order
    std::vector<GED_ODWOLANIE> Citations;
    std::vector<GED_Multimedia> Media;
    std::vector<GED_event> Events;
};

// One source (SOUR record).
struct GED_SOURCE {
    QString Reference;
    QString Title;
    QString Publication;
    QString Author;
    QString Abbreviation;
    QString CallNumber;
    QString Medium;
    QString Text;
};

// One level-0 "Picture" record of AgelongTree.
struct GED_PICTURE {
    QString Reference;
    QString Path;
    QString Name;
    QString Description;
};

// One NOTE record.
struct GED_NOTE {
    QString Reference;
    QString Text;
};

// Fills given names, surname, suffix and maiden name from the full NAME value where the
// GIVN and SURN lines left them empty. A value without slashes is all given names. With
// agelongTree the value is read the way AgelongTree writes it: "Given /Surname(Maiden)/".
void SplitGedcomName(GED_Osoba& person, bool agelongTree);
