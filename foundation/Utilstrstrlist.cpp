/*
 * Keeps text pairs in a std::map, so each positional access walks the map in key order with
 * std::next, costing time that grows with the index; an index out of range gives the empty text or
 * changes nothing.
 */
#include "foundation/Utilstrstrlist.h"

#include <iterator>

void UTILStrStrList::Add(const QString& key, const QString& value)
{
    m_entries.emplace(key, value);
}

QString UTILStrStrList::KeyAt(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    // Index 0 is the smallest key.
    return std::next(m_entries.begin(), index)->first;
}

QString UTILStrStrList::ValueAt(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return std::next(m_entries.begin(), index)->second;
}

void UTILStrStrList::SetValueAt(int index, const QString& value)
{
    if (index < 0 || index >= Count())
        return;
    std::next(m_entries.begin(), index)->second = value;
}

QString UTILStrStrList::ValueOf(const QString& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? QString() : found->second;
}
