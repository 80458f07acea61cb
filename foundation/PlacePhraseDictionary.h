#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QCollator;

// The place-phrase dictionary: lines "place=phrase" (Kraków=w Krakowie) giving the declined
// phrase of a place for the narrative. Kept sorted without regard to letter case (the default
// locale's order); names are looked up without regard to letter case. Stored in
// "miejsca.txt" as UTF-8 with a byte-order mark, one line per entry, CR LF line ends.
class PlacePhraseDictionary {
public:
    // Replaces the lines by those of the file. A line that is not UTF-8 is read as
    // Windows-1250 (the Polish code page); lines without "=" or with an empty place are
    // skipped. False when the file cannot be opened (the dictionary is then empty).
    bool Load(const QString& path);

    // Writes every line, whole or not at all. False when the file cannot be written; the
    // old file then stays as it was.
    bool Save(const QString& path) const;

    // Adds a line in its sorted place. False, and nothing added, when the line holds a line
    // break or equals one already there with letter case ignored.
    bool Add(const QString& line);

    // Whether a line names the place, letter case ignored.
    bool Contains(const QString& name) const { return m_firstLines.contains(name.toCaseFolded()); }
    // The first line, in sorted order, whose place equals name with letter case ignored; -1.
    int IndexOfName(const QString& name) const;
    // The phrase of that line; empty when there is none.
    QString Value(const QString& name) const;

    // Writes the dictionary after an addition: at once when now is set or no hold is on,
    // else once, when the last hold ends. A failure to write is not reported.
    void SaveAddition(const QString& path, bool now);

    void Clear();
    int Count() const { return static_cast<int>(m_lines.size()); }
    const QStringList& Lines() const { return m_lines; }

    // A line's place (before its first "=") and phrase (after it).
    static QString NameOf(const QString& line);
    static QString ValueOf(const QString& line);

private:
    friend class PlacePhraseWritesHeld;

    // Makes the line the first of its place unless one there sorts before it or equal to it.
    void IndexLine(const QString& line, const QCollator& order);

    QStringList m_lines;
    QSet<QString> m_foldedLines;
    QHash<QString, QString> m_firstLines; // case-folded place -> its first line in sorted order
    int m_writesHeld = 0;
    QString m_savePending; // where the additions of a hold go when it ends
};

// Holds back the writing of the dictionary while it lives (a book being made): the places
// added meanwhile are written once, when the last hold ends, instead of the whole file once
// per place (a new data file brings hundreds of them).
class PlacePhraseWritesHeld {
public:
    explicit PlacePhraseWritesHeld(PlacePhraseDictionary& dictionary);
    ~PlacePhraseWritesHeld();
    PlacePhraseWritesHeld(const PlacePhraseWritesHeld&) = delete;
    PlacePhraseWritesHeld& operator=(const PlacePhraseWritesHeld&) = delete;

private:
    PlacePhraseDictionary& m_dictionary;
};
