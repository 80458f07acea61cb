#pragma once

#include "foundation/Unitdata.h"

#include <QList>
#include <QString>
#include <QStringList>

class GF_WachlarzProjekt;

// The prefix of photographs copied into a project's multimedia folder.
extern const QString gLocalPhotoPrefix; // "local_"

// One person of the poster: a box of the chart, identified by its ancestor number and Type.
class ZQ_Osoba {
public:
    // Back to a new person's values.
    void Reset();

    // First names and surname, then the maiden name when it differs from the surname:
    // after maidenPrefix in Polish names (nameLanguage "PL"), in parentheses otherwise.
    QString FullName(const QString& nameLanguage, const QString& maidenPrefix) const;

    // The text of the person's box after the display settings of gProjekt: the name line,
    // birth and death lines (one line in one-line mode) and the marriage line, joined by
    // CR LF; without gProjekt the empty name line alone. The other arguments of the chart do
    // not change it; layoutMode becomes 2.
    QString BoxText(bool familyMode, qint64 number, int type, int generation, int& layoutMode) const;

    // The first photo; unless raw, a "local_" name as a path in the project's multimedia folder
    // (the empty text for a "local_" name with a folder part, which no copy has).
    QString PhotoPath(bool raw) const;
    // Appends a photo path; an empty one is ignored.
    void AddPhoto(const QString& path);
    QString GetNote() const;
    void SetNote(const QString& text);

    qint64 Numer = -1;          // ancestor number
    int VxId = -1;              // the database person it was taken from, -1 entered by hand
    int Type = -1;              // 1 proband's side, 2 the spouse's side (family poster), 3 a child
    QString Imie;
    QString Nazwisko;
    QString Rodowe;             // maiden name
    VXData UrData;
    QString UrMsc;
    int Plec = 0;               // 0 woman, 1 man, 2 not given
    bool Zg = false;            // deceased
    VXData ZgData;
    QString ZgMsc;
    VXData ZwData;              // marriage
    QString ZwMsc;
    QString PochMsc;            // burial place (no poster file stores it)
    QStringList Zdjecia;        // photos; only the first is used
    QStringList Opisy;          // notes; only the first is used
    qint64 FirstPlacing = -1;   // an ancestor met again: the number it was placed under first

private:
    bool MaidenNameDiffers() const;
    QString PlainName() const; // first names and surname

};

// The persons of the poster in the order they were added. Lookups give the first match.
class ZQ_Baza {
public:
    int Count() const { return static_cast<int>(m_persons.size()); }
    const ZQ_Osoba& At(int index) const { return m_persons.at(index); }
    ZQ_Osoba& At(int index) { return m_persons[index]; }

    ZQ_Osoba* Find(qint64 number, int type);
    const ZQ_Osoba* Find(qint64 number, int type) const;
    // The other person of a couple: in family mode (of gProjekt) number 1 of the other
    // Type; otherwise number - 1 for an odd number and number + 1 for an even one.
    ZQ_Osoba* FindPartner(qint64 number, int type);

    void Add(const ZQ_Osoba& person) { m_persons.append(person); }
    void Clear() { m_persons.clear(); }

private:
    QList<ZQ_Osoba> m_persons;
};

// gDataFolder + "Multimedia/files_" + the project's TempFolderId when set, else the name's
// file name without the project-file extension (a book name without one is taken whole).
// create makes every missing level (the path is returned
// whether or not that succeeds).
QString ProjectMultimediaFolder(const GF_WachlarzProjekt* project, const QString& name, bool create);

// Copies a picture into folder as "local_" + its file name in lower case and returns the
// name of the copy: a file of that name and the same size is reused; another one makes the
// copy "local_name (2).ext" and so on up to 30. The empty text when the source is empty or
// missing; the source path unchanged when the folder is missing, every name is taken or
// the copy fails (nothing is overwritten and no partial copy is left).
QString ImportPhoto(const QString& source, const QString& folder);

// The size of a file, 0 when there is none.
qint64 FileSize(const QString& path);
bool SameFileSize(const QString& a, const QString& b);

// ImportPhoto into the multimedia folder of gProjekt (made when missing); "" without a project.
QString ImportPersonPhoto(const QString& photoSource);
