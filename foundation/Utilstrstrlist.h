#pragma once

#include <QString>

#include <map>

// Text pairs sorted by key (ordinal comparison of the UTF-16 code units, so capital letters
// come before small ones), one value per key. Carries the fields of an HTTP request, sent in
// key order, and the reply members that a caller wants picked out of a reply.
class UTILStrStrList {
public:
    UTILStrStrList() = default;

    // Inserts the pair when the key is new; a present key keeps its first value.
    void Add(const QString& key, const QString& value);
    int Count() const { return int(m_entries.size()); }
    // The i-th key or value in key order; the empty text for an index out of range.
    QString KeyAt(int index) const;
    QString ValueAt(int index) const;
    // Replaces the value of the i-th pair; nothing for an index out of range.
    void SetValueAt(int index, const QString& value);
    // The value stored under key, the empty text when the key is absent.
    QString ValueOf(const QString& key) const;
    // Removes every pair.
    void DestroyMap() { m_entries.clear(); }

    const std::map<QString, QString>& Entries() const { return m_entries; }

private:
    std::map<QString, QString> m_entries;
};
