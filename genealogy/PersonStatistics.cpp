#include "genealogy/Qjtree.h"

#include "foundation/Unitdatatext.h"

#include <algorithm>

namespace {

// The element of a list for a generation; null outside the list, so a node whose generation
// the lists do not reach changes nothing.
int* At(QList<int>& list, int generation)
{
    if (generation < 0 || generation >= list.size())
        return nullptr;
    return &list[generation];
}

void Lower(int& value, int candidate)
{
    if (value == 0 || value > candidate)
        value = candidate;
}

void Raise(int& value, int candidate)
{
    if (value == 0 || value < candidate)
        value = candidate;
}

} // namespace

void QJ_Tree::ComputePersonStatistics()
{
    const int size = std::max(HighestGeneration, 0) + 1;
    for (QList<int>* list : {&PersonsPerGeneration, &WomenPerGeneration, &MenPerGeneration,
                             &EarliestBirthYear, &LatestBirthYear, &EarliestDeathYear,
                             &LatestDeathYear, &LifeSpanSum, &LifeSpanCount, &ShortestLifeSpan,
                             &LongestLifeSpan})
        list->fill(0, size);
    OldestPerson = nullptr;
    YoungestPerson = nullptr;

    for (const VX_Osoba& person : m_persons) {
        // Every person once: placeholders, spouse entries and second placings are not counted.
        if (person.Id == -1 || person.SpouseEntry || person.RepeatMark != 0)
            continue;
        const int g = person.Generation;
        if (!At(PersonsPerGeneration, g))
            continue;
        ++PersonsPerGeneration[g];
        ++(person.IsFemale() ? WomenPerGeneration[g] : MenPerGeneration[g]);

        if (person.BirthDate.IsDated()) {
            const double key = person.BirthDate.SortKey();
            if (!OldestPerson || key < OldestPerson->BirthDate.SortKey())
                OldestPerson = &person;
            if (!YoungestPerson || key > YoungestPerson->BirthDate.SortKey())
                YoungestPerson = &person;
        }
        // Calendar years (no year 0, so 0 stays "none"); they order as the years do.
        const bool born = person.BirthDate.IsDated();
        const bool died = person.DeathDate.IsDated();
        const int birth = person.BirthDate.Year();
        const int death = person.DeathDate.Year();
        if (born) {
            Lower(EarliestBirthYear[g], birth);
            Raise(LatestBirthYear[g], birth);
        }
        if (person.IsDeceased() && died) {
            Lower(EarliestDeathYear[g], death);
            Raise(LatestDeathYear[g], death);
        }
        // a living person keeps the generation open; no real year passes 9999
        if (!person.IsDeceased())
            LatestDeathYear[g] = 9999;
        // whole years counted as the prose counts an age, so the table and the text agree
        const int span = born && died ? WholeYearsBetweenDates(person.BirthDate, person.DeathDate, true) : -1;
        if (span >= 0) {
            LifeSpanSum[g] += span;
            if (++LifeSpanCount[g] == 1) {
                ShortestLifeSpan[g] = span;
                LongestLifeSpan[g] = span;
            } else {
                ShortestLifeSpan[g] = std::min(ShortestLifeSpan[g], span);
                LongestLifeSpan[g] = std::max(LongestLifeSpan[g], span);
            }
        }
    }
}

const KR_StatWykres* QJ_Tree::ChartAt(int index) const
{
    if (index < 0 || index >= ChartCount())
        return nullptr;
    return &StatCharts[static_cast<size_t>(index)];
}
