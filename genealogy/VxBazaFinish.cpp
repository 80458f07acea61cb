#include "genealogy/VxBaza.h"

#include <QDate>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// The latest year the birth date allows; INT_MAX when it allows any year.
int LatestBirthYear(const VXData& birth)
{
    if (birth.First.Year == 0)
        return INT_MAX;
    if (birth.IsRange())
        return birth.Second.Year;
    if (birth.Qualifier == '3' || birth.Qualifier == '4' || birth.Qualifier == '8' || birth.Qualifier == '0')
        return INT_MAX;
    return birth.First.Year;
}

} // namespace

void VX_Baza::FinishLoad()
{
    OrderUnionsByMarriage();
    MarkLongDead(QDate::currentDate().year());
}

void VX_Baza::OrderUnionsByMarriage()
{
    std::vector<std::pair<double, int>> dated; // marriage key, union id
    std::vector<qsizetype> slots;
    for (VX_Osoba& person : m_persons) {
        if (person.Families.size() < 2)
            continue;
        dated.clear();
        slots.clear();
        for (qsizetype i = 0; i < person.Families.size(); ++i) {
            const VX_Rodzina* family = FindFamily(person.Families.at(i));
            const double key = family ? family->MarriageDate.SortKey() : -2.0;
            if (key >= 0.0) {
                dated.emplace_back(key, person.Families.at(i));
                slots.push_back(i);
            }
        }
        if (dated.size() < 2)
            continue;
        std::stable_sort(dated.begin(), dated.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t k = 0; k < slots.size(); ++k)
            person.Families[slots[k]] = dated[k].second;
    }
}

void VX_Baza::MarkLongDead(int currentYear)
{
    const int lastBirthYear = currentYear - 111;
    const int n = PersonCount();
    // Born that long ago, and so are all their ancestors: marked from each such birth up
    // through the parents (each person once, so a loop in the data ends).
    std::vector<char> longAgo(static_cast<size_t>(n), 0);
    std::vector<int> queue;
    for (int i = 0; i < n; ++i) {
        if (LatestBirthYear(m_persons[static_cast<size_t>(i)].BirthDate) <= lastBirthYear) {
            longAgo[static_cast<size_t>(i)] = 1;
            queue.push_back(i);
        }
    }
    while (!queue.empty()) {
        const int child = queue.back();
        queue.pop_back();
        const VX_Rodzina* parents = FindParentsFamily(m_persons[static_cast<size_t>(child)].Id);
        if (!parents)
            continue;
        for (int parentId : {parents->Husband, parents->Wife}) {
            const VX_Osoba* parent = FindPerson(parentId);
            if (!parent)
                continue;
            const auto index = static_cast<size_t>(parent - m_persons.data());
            if (!longAgo[index]) {
                longAgo[index] = 1;
                queue.push_back(static_cast<int>(index));
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        VX_Osoba& person = m_persons[static_cast<size_t>(i)];
        if (!person.IsDeceased() && (!person.DeathDate.IsEmpty() || longAgo[static_cast<size_t>(i)]))
            person.Deceased = 1;
    }
}
