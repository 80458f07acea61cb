#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The cleaned lines of one GEDCOM file, each split once into level, tag and value. The
// views handed out stay valid until the next Build or Clear.
class GED_Lines {
public:
    // Of a line's text after its first blank only this many characters are read.
    static constexpr int kLineCut = 1024;

    // Replaces the lines by those of a decoded file. Control characters become "?" (a TAB a
    // blank), DEL is dropped; CR LF, CR and LF end a line, except that a bare LF is dropped,
    // joining the next line to this one, unless a digit and a blank follow it or the text
    // ends within three characters. Lines are trimmed; empty ones are left out. Never fails.
    void Build(QString text);
    void Clear();

    int Count() const { return static_cast<int>(m_lines.size()); }
    QStringView Text(int i) const { return view(m_lines[i].TextStart, m_lines[i].TextLength); }
    // A line whose level is no whole number continues the line before: it takes that
    // line's level and tag, or after a NOTE or TEXT line the next level and "CONC".
    // A line without a blank repeats the level and tag of the line before, with no value.
    // The first line of a file without a level of its own gets -1.
    int Level(int i) const { return m_lines[i].Level; }
    QStringView Tag(int i) const;
    QStringView Value(int i) const { return view(m_lines[i].ValueStart, m_lines[i].ValueLength); }

    // A line "SOUR AgelongTree" (any level) was met: the file comes from AgelongTree.
    bool FromAgelongTree() const { return m_agelongTree; }

    // The 1-based number of the line in the file where the line begins (joined lines count
    // from the first of them).
    int FileLine(int i) const { return m_lines[i].FileLine; }
    // The lines that were repaired: those without a level of their own, and those whose text
    // was cut at kLineCut characters.
    const std::vector<int>& LinesWithoutLevel() const { return m_withoutLevel; }
    const std::vector<int>& CutLines() const { return m_cut; }
    // The lines holding bytes that the file's character set does not define (decoded as U+FFFD).
    const std::vector<int>& UndecodedLines() const { return m_undecoded; }

private:
    struct Line {
        int Level = -1;
        int TextStart = 0;
        int TextLength = 0;
        int TagStart = 0;    // kContinuation: the tag is "CONC"
        int TagLength = 0;
        int ValueStart = 0;
        int ValueLength = 0;
        int FileLine = 0;
    };
    static constexpr int kContinuation = -1;

    QStringView view(int start, int length) const { return QStringView(m_text).sliced(start, length); }
    void addLine(int start, int end, int fileLine, bool undecoded);

    QString m_text;
    std::vector<Line> m_lines;
    std::vector<int> m_withoutLevel;
    std::vector<int> m_cut;
    std::vector<int> m_undecoded;
    bool m_agelongTree = false;
    int m_lastLevel = -1;
    int m_lastTagStart = 0;
    int m_lastTagLength = 0;
};

// An exact comparison with a literal tag; inline because a load makes millions of them.
template <qsizetype N>
inline bool TagIs(QStringView tag, const char16_t (&literal)[N])
{
    if (tag.size() != N - 1)
        return false;
    const char16_t* text = tag.utf16();
    for (qsizetype i = 0; i < N - 1; ++i) {
        if (text[i] != literal[i])
            return false;
    }
    return true;
}

// A whole number: an optional sign and decimal digits that fit in 32 bits.
bool IsInteger(QStringView text);
