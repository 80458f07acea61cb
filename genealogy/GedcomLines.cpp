/*
 * Cleans a decoded GEDCOM text in place and cuts it into lines. Build rewrites the buffer and
 * hands each finished line to addLine. addLine trims the line and records its level, tag and value
 * as offsets into m_text, so views into m_text hold no copies. A line with no usable level borrows
 * from the line before, through m_lastLevel, m_lastTagStart and m_lastTagLength; Clear resets
 * these so that the first such line gets -1. IsInteger and the level parsing share ParseInteger.
 */
#include "genealogy/GedcomLines.h"

#include <limits>

namespace {

bool IsBlankOrControl(char16_t c)
{
    return c <= 0x20;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The whole number of a text, or false when it is none or does not fit in 32 bits.
bool ParseInteger(QStringView text, int& value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size())
        return false;
    qint64 number = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsDigit(c))
            return false;
        number = number * 10 + (c - u'0');
        // The bound is one past the int maximum so that "-2147483648" survives until the sign is
        // applied; stopping here also keeps a long run of digits from overflowing the 64-bit sum.
        if (number > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        number = -number;
    // With the sign applied, 2147483648 is rejected and -2147483648 is kept.
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

bool IsInteger(QStringView text)
{
    int value = 0;
    return ParseInteger(text, value);
}

void GED_Lines::Clear()
{
    m_text.clear();
    m_lines.clear();
    m_withoutLevel.clear();
    m_cut.clear();
    m_undecoded.clear();
    m_agelongTree = false;
    m_lastLevel = -1;
    m_lastTagStart = 0;
    m_lastTagLength = 0;
}

QStringView GED_Lines::Tag(int i) const
{
    const Line& line = m_lines[i];
    // A continuation line made by addLine has no tag text of its own in the buffer, so a fixed
    // "CONC" stands for it.
    if (line.TagStart == kContinuation)
        return u"CONC";
    return view(line.TagStart, line.TagLength);
}

void GED_Lines::Build(QString text)
{
    Clear();
    m_text = std::move(text);
    const int n = static_cast<int>(m_text.size());
    // data() gives a private buffer, so the cleaning writes below never reach a copy still held by
    // the caller.
    char16_t* d = reinterpret_cast<char16_t*>(m_text.data());
    m_lines.reserve(n / 16 + 1);

    // Cleans in place: the write position never passes the read position.
    int write = 0;
    int lineStart = 0;
    int fileLine = 1;      // of the character being read
    int startFileLine = 1; // of the line being collected
    bool undecoded = false; // the line being collected holds U+FFFD
    bool afterCR = false;
    for (int i = 0; i < n; ++i) {
        char16_t c = d[i];
        if (c == u'\r') {
            // A CR ends the line at once; afterCR stops the LF of a CR LF pair from being counted
            // as another line.
            addLine(lineStart, write, startFileLine, undecoded);
            lineStart = write;
            startFileLine = ++fileLine;
            undecoded = false;
            afterCR = true;
            continue;
        }
        if (c == u'\n') {
            const bool bare = !afterCR;
            afterCR = false;
            if (bare) {
                ++fileLine;
                // For "1 NAME Jan\n/Kowalski/", the '/' after the LF is no digit, so the line
                // continues as "1 NAME Jan/Kowalski/" and keeps its first file line. The n - i < 3
                // test also keeps d[i + 1] and d[i + 2] inside the text.
                if (n - i < 3 || (IsDigit(d[i + 1]) && d[i + 2] == u' ')) {
                    addLine(lineStart, write, startFileLine, undecoded);
                    lineStart = write;
                    startFileLine = fileLine;
                    undecoded = false;
                }
            }
            continue;
        }
        afterCR = false;
        if (c == 0x7F)
            continue;
        // After this, every character at or below U+0020 left in the buffer is a blank, so the
        // trimming in addLine removes only blanks.
        if (c < 0x20)
            c = c == u'\t' ? u' ' : u'?';
        undecoded = undecoded || c == 0xFFFD;
        d[write++] = c;
    }
    addLine(lineStart, write, startFileLine, undecoded);
    // Truncated only after the last addLine, because every stored offset lies below write.
    m_text.truncate(write);
}

void GED_Lines::addLine(int start, int end, int fileLine, bool undecoded)
{
    const char16_t* d = reinterpret_cast<const char16_t*>(m_text.constData());
    while (start < end && IsBlankOrControl(d[start]))
        ++start;
    while (end > start && IsBlankOrControl(d[end - 1]))
        --end;
    if (start == end)
        return;

    Line line;
    line.TextStart = start;
    line.TextLength = end - start;
    line.FileLine = fileLine;
    // Count() is taken before the push, so it is this line's own index.
    if (undecoded)
        m_undecoded.push_back(Count());

    int firstBlank = start;
    while (firstBlank < end && d[firstBlank] != u' ')
        ++firstBlank;
    // The whole trimmed text is a single token, such as a wrapped word "Kowalski", so there is no
    // level and no tag to read.
    if (firstBlank == end) {
        // No blank: the level and tag of the line before, no value.
        m_withoutLevel.push_back(Count());
        line.Level = m_lastLevel;
        line.TagStart = m_lastTagStart;
        line.TagLength = m_lastTagLength;
        line.ValueStart = end;
        m_lines.push_back(line);
        return;
    }

    int restStart = firstBlank;
    // Text longer than the cut is still kept whole in Text(i); only the tag and value stop after
    // kLineCut characters, e.g. firstBlank + 1024 for a 1500-character rest.
    int restEnd = qMin(end, firstBlank + kLineCut);
    if (restEnd < end)
        m_cut.push_back(Count());
    while (restStart < restEnd && IsBlankOrControl(d[restStart]))
        ++restStart;
    while (restEnd > restStart && IsBlankOrControl(d[restEnd - 1]))
        --restEnd;
    int tagEnd = restStart;
    while (tagEnd < restEnd && d[tagEnd] != u' ')
        ++tagEnd;
    int valueStart = tagEnd;
    while (valueStart < restEnd && IsBlankOrControl(d[valueStart]))
        ++valueStart;
    line.TagStart = restStart;
    line.TagLength = tagEnd - restStart;
    line.ValueStart = valueStart;
    line.ValueLength = restEnd - valueStart;

    const QStringView tag = view(line.TagStart, line.TagLength);
    if (TagIs(tag, u"SOUR") && TagIs(view(line.ValueStart, line.ValueLength), u"AgelongTree"))
        m_agelongTree = true;

    int level = 0;
    // The level is the text before the first blank, so "+1" and "-3" are accepted as levels too.
    if (ParseInteger(QStringView(d + start, firstBlank - start), level)) {
        line.Level = level;
    } else {
        m_withoutLevel.push_back(Count());
        const QStringView lastTag = m_lastTagStart == kContinuation ? QStringView(u"CONC")
                                                                    : view(m_lastTagStart, m_lastTagLength);
        if (TagIs(lastTag, u"TEXT") || TagIs(lastTag, u"NOTE")) {
            // Guards the increment against overflow when the previous level is already the int
            // maximum.
            line.Level = m_lastLevel < std::numeric_limits<int>::max() ? m_lastLevel + 1 : m_lastLevel;
            line.TagStart = kContinuation;
            line.TagLength = 4;
        } else {
            line.Level = m_lastLevel;
            line.TagStart = m_lastTagStart;
            line.TagLength = m_lastTagLength;
        }
    }
    // Repaired lines also become the line before, so a run of lines without a level all continue
    // the same way.
    m_lastLevel = line.Level;
    m_lastTagStart = line.TagStart;
    m_lastTagLength = line.TagLength;
    m_lines.push_back(line);
}
