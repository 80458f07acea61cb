#pragma once

#include <QString>
#include <QStringList>

// What a load passed over or repaired in a file that still opened (a duplicate record, a
// reference to nothing, a value that is no number, a date kept as written): how many, and the
// first few as texts with their line.
class VX_LoadWarnings {
public:
    static constexpr int KeptTexts = 20;

    // Counts the warning; its text is kept while fewer than KeptTexts are.
    void Add(const QString& text);
    bool KeepsMore() const { return Texts.size() < KeptTexts; }
    void Clear();
    bool IsEmpty() const { return Count == 0; }

    int Count = 0;
    QStringList Texts;
};
