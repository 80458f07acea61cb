#include "genealogy/VxBaza.h"

#include <QDate>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The latest year a date allows; INT_MAX when it allows any year.
int LatestYear(const VXData& date)
{
    if (!date.IsDated())
        return INT_MAX;
    if (date.IsRange())
        return date.Second.CalendarYear();
    if (date.Qualifier == '3' || date.Qualifier == '4' || date.Qualifier == '8' || date.Qualifier == '0')
        return INT_MAX;
    return date.First.CalendarYear();
}

// The latest year a person can have been born in: by the birth, or else by the death.
int LatestBirthYear(const VX_Osoba& person)
{
    return std::min(LatestYear(person.BirthDate), LatestYear(person.DeathDate));
}

// The key a union takes its place by among a person's unions: its marriage date, or without
// one the earliest birth of its children; none when neither is known.
std::optional<double> UnionOrderKey(const VX_Baza& base, const VX_Rodzina& family)
{
    if (family.MarriageDate.IsDated())
        return family.MarriageDate.SortKey();
    std::optional<double> key;
    for (int id : family.Children) {
        const VX_Osoba* child = base.FindPerson(id);
        if (child && child->BirthDate.IsDated() && (!key || child->BirthDate.SortKey() < *key))
            key = child->BirthDate.SortKey();
    }
    return key;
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
            const std::optional<double> key = family ? UnionOrderKey(*this, *family) : std::nullopt;
            if (key) {
                dated.emplace_back(*key, person.Families.at(i));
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
    const int lastChildBirthYear = currentYear - 96;
    const int n = PersonCount();
    enum : char { Unknown, Open, LongAgo, NotKnown };
    std::vector<char> state(static_cast<size_t>(n), Unknown);
    for (int i = 0; i < n; ++i) {
        const int latest = LatestBirthYear(m_persons[static_cast<size_t>(i)]);
        if (latest != INT_MAX)
            state[static_cast<size_t>(i)] = latest <= lastBirthYear ? LongAgo : NotKnown;
    }
    // The parents of a child born more than 95 years ago are no longer alive, whatever their
    // own births say.
    for (const VX_Rodzina& family : m_families) {
        const bool oldChild = std::any_of(family.Children.begin(), family.Children.end(), [&](int id) {
            const VX_Osoba* child = FindPerson(id);
            return child && LatestBirthYear(*child) <= lastChildBirthYear;
        });
        for (int parentId : {family.Husband, family.Wife}) {
            if (const VX_Osoba* parent = oldChild ? FindPerson(parentId) : nullptr)
                state[static_cast<size_t>(parent - m_persons.data())] = LongAgo;
        }
    }
    std::vector<int> living; // without a death and without a birth that tells
    for (int i = 0; i < n; ++i) {
        VX_Osoba& person = m_persons[static_cast<size_t>(i)];
        const int latest = LatestYear(person.BirthDate);
        if (person.IsDeceased())
            continue;
        if (!person.DeathDate.IsEmpty() || state[static_cast<size_t>(i)] == LongAgo)
            person.Deceased = 1;
        else if (latest == INT_MAX)
            living.push_back(i);
    }
    // A person whose own birth says nothing was born before a marriage of theirs, and at the
    // latest in the year after a parent's death.
    const auto bornBy = [this](const VX_Osoba& person) {
        int latest = INT_MAX;
        for (int id : person.Families) {
            if (const VX_Rodzina* family = FindFamily(id))
                latest = std::min(latest, LatestYear(family->MarriageDate));
        }
        if (const VX_Rodzina* parents = FindParentsFamily(person.Id)) {
            for (int parentId : {parents->Husband, parents->Wife}) {
                const VX_Osoba* parent = FindPerson(parentId);
                const int death = parent ? LatestYear(parent->DeathDate) : INT_MAX;
                if (death != INT_MAX)
                    latest = std::min(latest, death + 1);
            }
        }
        return latest;
    };
    const auto open = [&](int index) {
        state[static_cast<size_t>(index)] = bornBy(m_persons[static_cast<size_t>(index)]) <= lastBirthYear ? LongAgo : Open;
    };
    // Failing that, when a descendant was born long ago: looked for depth first through the
    // children whose births say nothing either, each person once (a loop in the data ends there).
    struct Frame {
        int Person;
        qsizetype Family = 0;
        qsizetype Child = 0;
        const VX_Rodzina* Union = nullptr;
    };
    std::vector<Frame> stack;
    for (int root : living) {
        if (state[static_cast<size_t>(root)] == Unknown) {
            open(root);
            stack.push_back({root});
        }
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const VX_Osoba& person = m_persons[static_cast<size_t>(frame.Person)];
            int next = -1;
            while (state[static_cast<size_t>(frame.Person)] == Open && next < 0 && frame.Family < person.Families.size()) {
                if (!frame.Union)
                    frame.Union = FindFamily(person.Families.at(frame.Family));
                if (!frame.Union || frame.Child >= frame.Union->Children.size()) {
                    ++frame.Family;
                    frame.Child = 0;
                    frame.Union = nullptr;
                    continue;
                }
                const VX_Osoba* child = FindPerson(frame.Union->Children.at(frame.Child++));
                if (!child)
                    continue;
                const auto c = static_cast<size_t>(child - m_persons.data());
                if (state[c] == LongAgo)
                    state[static_cast<size_t>(frame.Person)] = LongAgo;
                else if (state[c] == Unknown)
                    next = static_cast<int>(c);
            }
            if (next >= 0) {
                open(next);
                stack.push_back({next});
                continue;
            }
            const int done = frame.Person;
            if (state[static_cast<size_t>(done)] == Open)
                state[static_cast<size_t>(done)] = NotKnown;
            stack.pop_back();
            if (!stack.empty() && state[static_cast<size_t>(done)] == LongAgo)
                state[static_cast<size_t>(stack.back().Person)] = LongAgo;
        }
        if (state[static_cast<size_t>(root)] == LongAgo)
            m_persons[static_cast<size_t>(root)].Deceased = 1;
    }
}
