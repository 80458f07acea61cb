#include "windows/ProjectList.h"

#include <algorithm>

QList<ListRow> RowsFromListing(const QStringList& lines)
{
    QList<ListRow> rows;
    rows.reserve(lines.size());
    for (const QString& line : lines) {
        QString entry = line;
        const qsizetype dot = entry.lastIndexOf(u'.');
        if (dot > entry.lastIndexOf(u'|'))
            entry.truncate(dot);
        const qsizetype bar = entry.indexOf(u'|');
        rows.append({entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed()});
    }
    return rows;
}

void SortRows(QList<ListRow>& rows, int code)
{
    const int tag = code > kDescending ? code - kDescending : code;
    if (tag != kTagData && tag != kTagNazwa)
        return;
    const bool descending = code > kDescending;
    std::stable_sort(rows.begin(), rows.end(), [&](const ListRow& a, const ListRow& b) {
        const int order = tag == kTagData ? QString::localeAwareCompare(a.Date, b.Date)
                                          : QString::localeAwareCompare(a.Name, b.Name);
        return descending ? order > 0 : order < 0;
    });
}

int NextSortCode(int current, int tag)
{
    if (tag == 0)
        return current;
    return current == tag ? tag + kDescending : tag;
}
