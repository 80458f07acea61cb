/*
 * Builds the book's index of persons. AddEntry normalises each person's names and number and files
 * the entry under a heading keyed by the folded surname, using m_byKey to find an existing
 * heading. Sort orders the headings, and the entries under each, with the collator of the book's
 * language, then rebuilds m_byKey because sorting moves the headings.
 */
#include "renderer/KrIndeks.h"

#include "foundation/LangManager.h"
#include "foundation/Unitdata.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>

KR_Indeks* gIndeks = nullptr;

namespace {

const QString kUnknownName = QStringLiteral("?");

// Empty or whitespace-only text becomes "?", so no entry has an empty surname or name part;
// NameText relies on both being "?" to spot a nameless person.
QString OrUnknown(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? kUnknownName : trimmed;
}

} // namespace

qint64 KR_IndexWpis::Number() const
{
    bool ok = false;
    const qint64 value = NumberText.toLongLong(&ok);
    // A number text with a bracketed part, such as "12 [5]", does not parse as a whole and gives
    // 0, not 12.
    return ok ? value : 0;
}

QString KR_IndexWpis::NameText() const
{
    // Only a person with neither part known gets the shared unknown-name text; one unknown part
    // still prints as "?".
    if (Surname == kUnknownName && DisplayName == kUnknownName)
        return gUnknownNameText;
    return Surname + QStringLiteral(", ") + DisplayName;
}

void KR_IndeksItem::SortEntries(const QCollator& order)
{
    std::stable_sort(Entries.begin(), Entries.end(), [&order](const KR_IndexWpis& a, const KR_IndexWpis& b) {
        return CompareIndexEntries(order, a, b);
    });
}

void KR_Indeks::Clear()
{
    m_items.clear();
    m_byKey.clear();
}

void KR_Indeks::AddEntry(const QString& surname, const QString& displayName, int personId,
                         const QString& numberText, int generation, const QString& birthText,
                         const QString& deathText, double birthKey)
{
    KR_IndexWpis entry;
    entry.Surname = OrUnknown(surname);
    entry.DisplayName = OrUnknown(displayName);
    entry.NumberText = numberText;
    // the head is the number before a bracketed second one, the whole number when there is none
    const int blank = numberText.indexOf(u' ');
    // Example: "12 [5]" has its blank at 2, so the head is "12"; "[" stands at 3, and mid(4) "5]"
    // without "]" gives "5".
    entry.NumberHead = (blank < 0 ? numberText : numberText.left(blank)).trimmed();
    const int bracket = numberText.indexOf(u'[');
    if (bracket >= 0)
        entry.BracketText = numberText.mid(bracket + 1, 100).remove(u']');
    entry.PersonId = personId;
    entry.Generation = generation;
    entry.BirthText = birthText;
    entry.DeathText = deathText;
    entry.BirthKey = birthKey;

    // Entries whose surnames fold to the same key share one heading.
    const QString key = FoldedSurnameHeading(FoldSurnameKey(entry.Surname));
    const auto found = m_byKey.constFind(key);
    if (found != m_byKey.constEnd()) {
        m_items[found.value()].Entries.push_back(std::move(entry));
        return;
    }
    // Count() before the push_back is the position the new heading takes.
    m_byKey.insert(key, Count());
    m_items.push_back(KR_IndeksItem{key, {std::move(entry)}});
}

void KR_Indeks::Sort()
{
    const QCollator order = BookCollator();
    std::stable_sort(m_items.begin(), m_items.end(), [&order](const KR_IndeksItem& a, const KR_IndeksItem& b) {
        return CompareIndexHeadings(order, a, b);
    });
    // The stored positions are stale after the sort, so the map is rebuilt from the new order.
    m_byKey.clear();
    for (int i = 0; i < Count(); ++i) {
        m_byKey.insert(m_items[i].Key, i);
        m_items[i].SortEntries(order);
    }
}

QCollator BookCollator()
{
    QCollator order(LanguageLocale());
    order.setCaseSensitivity(Qt::CaseSensitive);
    return order;
}

bool CompareIndexHeadings(const QCollator& order, const KR_IndeksItem& a, const KR_IndeksItem& b)
{
    return order.compare(a.Key, b.Key) < 0;
}

bool CompareIndexEntries(const QCollator& order, const KR_IndexWpis& a, const KR_IndexWpis& b)
{
    const int byName = order.compare(a.Surname + a.DisplayName, b.Surname + b.DisplayName);
    if (byName != 0)
        return byName < 0;
    // Equal birth keys return false, so stable_sort keeps such entries in the order they were
    // added.
    return a.BirthKey < b.BirthKey;
}
