#pragma once

#include "genealogy/StatChart.h"

#include <QCollator>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <vector>

// One line of the index of persons.
struct KR_IndexWpis {
    QString DisplayName;   // given names and the book's additions; "?" when empty
    QString Surname;       // the surname the entry stands under; "?" when empty
    QString NumberText;    // the person's number as the book forms it
    QString NumberHead;    // the number text up to its first blank
    QString BracketText;   // the bracketed second number, without brackets; may be empty
    int PersonId = -1;
    int Generation = 0;
    QString BirthText;
    QString DeathText;
    double BirthKey = 0.0; // VXData::SortKey of the birth date
    double NameWidth = 0.0; // working value of DrawIndex

    // The number text read as a 64-bit integer; 0 when it is not one.
    qint64 Number() const;
    // "Surname, given names" as the index prints it; "N.N." for a person without any name.
    QString NameText() const;
};

// One heading of the index and the persons under it.
struct KR_IndeksItem {
    QString Key;
    std::vector<KR_IndexWpis> Entries;

    int EntryCount() const { return static_cast<int>(Entries.size()); }
    const KR_IndexWpis& EntryAt(int index) const { return Entries.at(index); }
    void SortEntries(const QCollator& order);
};

// The book's index of persons: headings in the order they were added until Sort.
class KR_Indeks {
public:
    void Clear();
    // Files the entry under the folded heading of its surname, made when new.
    void AddEntry(const QString& surname, const QString& displayName, int personId,
                  const QString& numberText, int generation, const QString& birthText,
                  const QString& deathText, double birthKey);
    // Headings, then the entries of each, in the order of the book's language; stable, so
    // entries that compare equal keep the order they were added in.
    void Sort();

    int Count() const { return static_cast<int>(m_items.size()); }
    const KR_IndeksItem& ItemAt(int index) const { return m_items.at(index); }
    KR_IndeksItem& ItemAt(int index) { return m_items.at(index); }

private:
    std::vector<KR_IndeksItem> m_items;
    QHash<QString, int> m_byKey;   // heading key -> position in m_items
};

// The collation of the book's language (gLangManager's current one; Polish without a
// manager): "Ł" after "L", "Ż" last in a Polish book. Case-sensitive.
QCollator BookCollator();

// Ordering of the index: headings by key; entries by surname and display name joined,
// then by birth key (unknown and empty dates, with keys -1 and -2, first).
bool CompareIndexHeadings(const QCollator& order, const KR_IndeksItem& a, const KR_IndeksItem& b);
bool CompareIndexEntries(const QCollator& order, const KR_IndexWpis& a, const KR_IndexWpis& b);

// The index of the book being drawn: the program entry creates it.
extern KR_Indeks* gIndeks;
