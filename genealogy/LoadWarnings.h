#pragma once

#include <QString>
#include <QStringList>

// What a load passed over or repaired in a file that still opened (a duplicate record, a
// reference to nothing, a value that is no number, a date kept as written): how many, and
// their texts with their line. The user copies the whole list from the report; only a file
// broken throughout passes the bound, which keeps it from filling the memory.
class VX_LoadWarnings {
public:
    static constexpr int KeptTexts = 10000;

    // Counts the warning; its text is kept while fewer than KeptTexts are.
    void Add(const QString& text);
    bool KeepsMore() const { return Texts.size() < KeptTexts; }
    void Clear();
    bool IsEmpty() const { return Count == 0; }

    int Count = 0;
    QStringList Texts;
};
