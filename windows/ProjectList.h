#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of the projects or PDF list: the file's last-write time as "yyyy-MM-dd hh:mm"
// and its name without extension.
struct ListRow {
    QString Date;
    QString Name;
};

// Column tags of the two lists; a sort code is a tag (ascending) or a tag + 10 (descending).
constexpr int kTagData = 1;
constexpr int kTagNazwa = 2;
constexpr int kDescending = 10;

// Rows from ListFolderFiles lines with the date prefix ("2024-01-31 12:00 | name.jwq"),
// in the order given: the extension goes, the rest splits at the first "|".
QList<ListRow> RowsFromListing(const QStringList& lines);

// Sorts by the code with the locale's comparison; equal rows keep their order.
void SortRows(QList<ListRow>& rows, int code);

// The code after a click on the column of tag: ascending first, descending when that column
// was already ascending. Tag 0 keeps the current code.
int NextSortCode(int current, int tag);
