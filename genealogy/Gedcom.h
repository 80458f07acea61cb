#pragma once

#include "genealogy/DataFileCheck.h"
#include "genealogy/GedcomDates.h"
#include "genealogy/GedcomLines.h"
#include "genealogy/GedcomRecords.h"
#include "genealogy/LoadWarnings.h"
#include "genealogy/TextIndex.h"

#include <QByteArrayView>
#include <QString>

#include <QList>

#include <array>
#include <utility>
#include <vector>

// The GEDCOM reader: turns a GEDCOM file into tables of plain records. One object,
// gGedcom, lives for the whole run; a load is Clear, LoadFile, Parse (or Load, which does
// all three and checks the result). The tables stay filled until the next load.
class GED_Gedcom {
public:
    // Why the last load failed.
    enum class Failure {
        None,
        Unreadable,   // the file cannot be opened or read
        Empty,        // the file has no bytes
        TooLarge,     // larger than kMaxFileSize
        NotGedcom,    // the text does not begin with a "0 HEAD" line
        NoPersons,    // the file holds no INDI record
        Internal,     // anything else went wrong (out of memory)
    };

    static constexpr qint64 kMaxFileSize = kMaxDataFileSize;

    GED_Gedcom();

    // Empties the record tables and the lines, clears the AgelongTree mark and the error.
    void Clear();

    // Clear, LoadFile and Parse, and a check that the file held at least one individual.
    // On failure returns false with LastError (a language text naming the file and the
    // reason) and LastFailure set; the tables are then empty. Never throws.
    bool Load(const QString& fileName);

    // Remembers the path and replaces the lines by those of the file, decoded by its
    // byte-order mark or header (see DetectGedcomCharset). On failure (unreadable, empty,
    // too large, no "0 HEAD" first line) returns false with LastError and LastFailure set
    // and leaves no lines. Never throws.
    bool LoadFile(const QString& fileName);
    // The same for bytes already read; fileName only names the file in messages and gives
    // the folder of relative media paths.
    bool LoadBytes(QByteArrayView bytes, const QString& fileName);

    // Reads the lines into the record tables: notes, individuals, families, sources and
    // pictures, in that order, and indexes them by reference. A file without its closing
    // TRLR line keeps its last record too, named in a warning. What is left out or repaired
    // goes into Warnings. False only when memory runs out (LastError says so; the tables
    // are then empty). Never throws.
    bool Parse();

    // Lookups by reference (exactly as written, at-signs included); the first record with
    // the reference wins. None: nullptr, -1 or an empty text.
    const GED_NOTE* FindNote(const QString& reference) const;
    QString NoteText(const QString& reference) const;
    const GED_PICTURE* FindPicture(const QString& reference) const;
    int IndividualIndex(const QString& reference) const;
    int FamilyIndex(const QString& reference) const;
    // The FAMS references of the individual at an index, in its record's order; views into the
    // lines, valid until the next load.
    QList<QStringView> SpouseFamilies(int individual) const;

    // The table of further events.
    bool IsEventTag(QStringView tag) const;
    QString EventLabel(QStringView tag) const;

    // A media path as written: unchanged when it is absolute and names an existing file;
    // otherwise, with backslashes as slashes, the file of that name in the folder of the
    // GEDCOM file (".." and "." resolved) when it exists there. A relative path that would
    // leave that folder gives the empty text (a missing picture); any other path comes back
    // unchanged. The working folder is never searched.
    QString ResolveMediaPath(const QString& path) const;

    static QString ConvertDate(QStringView date) { return ConvertGedcomDate(date); }

    // The value of the first line directly below the structure that opened at level limit,
    // searched from start, whose tag is tag; empty when there is none.
    QString FindSubTag(int start, QStringView tag, int limit) const;
    // The same as a view into the lines.
    QStringView FindSubValue(int start, QStringView tag, int limit) const;
    // An inline note: from start, the first NOTE line of exactly noteLevel before a line at
    // or below limit, with its CONC and CONT lines; empty when there is none.
    QString ReadInlineNote(int start, int limit, int noteLevel) const;

    const GED_Lines& Lines() const { return m_lines; }
    bool AgelongTree() const { return m_agelongTree; }

    std::vector<GED_gedcom_event> Events;
    QString FileName;
    std::array<QString, 9> ContextLabels;
    std::vector<GED_Osoba> Individuals;
    std::vector<GED_Fam> Families;
    std::vector<GED_SOURCE> Sources;
    std::vector<GED_PICTURE> Pictures;
    std::vector<GED_NOTE> Notes;

    QString LastError;
    Failure LastFailure = Failure::None;
    VX_LoadWarnings Warnings;        // of the last load: lines repaired, records left out

    // Counts a warning about a line of the file (its number in the file), the text made and
    // kept only while the warnings keep texts.
    template <typename MakeText>
    void Warn(int fileLine, MakeText makeText)
    {
        Warnings.Add(Warnings.KeepsMore() ? LineWarning(fileLine, makeText()) : QString());
    }
    static QString LineWarning(int fileLine, const QString& text);

private:
    void WarnRepairedLines();
    void WarnUnreferenced(QStringView keyword);
    template <typename Record>
    void WarnRepeatedReferences(const std::vector<int>& repeated, const std::vector<Record>& records);
    void FillEventTable();
    void AddEvent(const QString& tag, const QString& label);
    void Fail(Failure failure, const QString& message);

    // The level-0 lines whose value is keyword, each with the index of the line after its
    // last line (the next level-0 line, or the end of the lines).
    struct RecordSpan {
        int Open;
        int End;
    };
    std::vector<RecordSpan> Records(QStringView keyword) const;

    void ReadNotes();
    void ReadIndividuals();
    void ReadFamilies();
    void ReadSources();
    void ReadPictures();

    // The converted DATE below the event line, into a date still empty.
    void FillDate(QString& date, int line) const;
    GED_event ReadEvent(int line) const;
    QString ReadRecordNote(int line) const;
    GED_Multimedia ReadMedia(int line) const;
    GED_ODWOLANIE ReadCitation(int line, const QString& context) const;

    std::vector<quint64> m_eventKeys; // the event tags packed, row by row (IsEventTag)
    GED_Lines m_lines;
    std::vector<int> m_level0;
    int m_cutRecord = -1;            // the level-0 line of the last record when no TRLR follows, -1 for none
    std::vector<std::pair<int, int>> m_spouseLinks; // individual index, FAMS line, in reading order
    bool m_agelongTree = false;
    TextIndex m_noteIndex;
    TextIndex m_pictureIndex;
    TextIndex m_individualIndex;
    TextIndex m_familyIndex;
};

extern GED_Gedcom* gGedcom;
