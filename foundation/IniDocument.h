#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// An ini text held in memory in its own order: sections of "name=value" entries.
// Section and entry names compare without regard to letter case; values are kept
// exactly as written after the first "=", trimmed at both ends.
class IniDocument {
public:
    struct Entry {
        QString Name;
        QString Value;
    };
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
        // Case-folded entry name -> position in Entries. Only long sections have it: a short
        // one is searched faster than a name is folded and hashed.
        QHash<QString, qsizetype> EntryIndex;
    };

    void Clear();

    struct ParseOptions {
        QChar Comment = u';';                                    // lines starting with it are skipped
        std::function<QString(const QString&)> Value;            // rewrites each value when set
        std::function<void(const QString&)> DuplicateSection;    // told of a section named again
    };

    // Adds the sections and entries of ini lines. Blank and comment lines are skipped; a section
    // named twice is merged, a later entry replacing an earlier one. Lines before the first
    // section and lines without "=" are ignored.
    void ParseLines(const QStringList& lines, const ParseOptions& options);
    void ParseLines(const QStringList& lines);

    bool HasSection(const QString& section) const;
    // The raw value, or nullptr when the section or entry is missing.
    const QString* Value(const QString& section, const QString& name) const;
    // Sets an entry, creating its section (at the end) and the entry when missing.
    void SetValue(const QString& section, const QString& name, const QString& value);
    // Adds a section at the end when it is missing; returns false when it was already there.
    bool AddSection(const QString& section);
    // Removes the named sections (missing ones are ignored); the others keep their order.
    void RemoveSections(const QStringList& sections);

    QStringList SectionNames() const;
    const std::vector<Section>& Sections() const { return m_sections; }

    // The whole text: "[name]", one "name=value" line per entry and a blank line per section.
    QString ToText() const;

private:
    Section* Find(const QString& section);
    const Section* Find(const QString& section) const;
    void Reindex();

    std::vector<Section> m_sections;
    QHash<QString, qsizetype> m_index; // lower-case name -> position in m_sections
};
