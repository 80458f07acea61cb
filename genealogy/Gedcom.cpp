#include "genealogy/Gedcom.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "genealogy/GedcomCharset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

GED_Gedcom* gGedcom = nullptr;

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// A language text filled with the file name and a detail; the key itself when no language
// text is loaded, so that a message is never empty.
QString Message(const QString& key, const QString& fileName, const QString& detail = QString())
{
    QString text;
    if (gLangManager)
        text = detail.isNull() ? gLangManager->Format(key, fileName) : gLangManager->Format(key, fileName, detail);
    if (text.isEmpty())
        text = JoinNonEmpty(key + QStringLiteral(": ") + fileName, QStringLiteral(": "), detail);
    return text;
}

} // namespace

GED_Gedcom::GED_Gedcom()
{
    FillEventTable();
    ContextLabels = {
        QStringLiteral("dot. małżeństwa"), QStringLiteral("dot. zaręczyn"),
        QStringLiteral("dot. anulowania związku"), QStringLiteral("dot. rozwodu"),
        QStringLiteral("dot. urodzenia"), QStringLiteral("dot. chrztu"),
        QStringLiteral("dot. zgonu"), QStringLiteral("dot. pochówku"),
        QStringLiteral("dot. adopcji"),
    };
}

namespace {

// A tag of one to four UTF-16 units, none of them 0, as one number (its length shows in the
// number), 0 for any other: the event tags all have four letters, and the event test runs
// for nearly every level-1 line of a file.
quint64 PackedTag(QStringView tag)
{
    if (tag.isEmpty() || tag.size() > 4)
        return 0;
    quint64 key = 0;
    for (QChar c : tag) {
        if (c.unicode() == 0)
            return 0;
        key = (key << 16) | c.unicode();
    }
    return key;
}

} // namespace

void GED_Gedcom::AddEvent(const QString& tag, const QString& label)
{
    Events.push_back({tag, label});
    m_eventKeys.push_back(PackedTag(tag));
}

void GED_Gedcom::FillEventTable()
{
    AddEvent(QStringLiteral("ADOP"), QStringLiteral("Adopcja"));
    AddEvent(QStringLiteral("BARM"), QStringLiteral("Bar micwa"));
    AddEvent(QStringLiteral("BASM"), QStringLiteral("Bat micwa"));
    AddEvent(QStringLiteral("BLES"), QStringLiteral("Błogosławieństwo"));
    AddEvent(QStringLiteral("CENS"), QStringLiteral("Spis ludności"));
    AddEvent(QStringLiteral("CONF"), QStringLiteral("Bierzmowanie"));
    AddEvent(QStringLiteral("EVEN"), QStringLiteral("Zadarzenie"));
    AddEvent(QStringLiteral("EMIG"), QStringLiteral("Emigracja"));
    AddEvent(QStringLiteral("GRAD"), QStringLiteral("Ukończenie szkoły"));
    AddEvent(QStringLiteral("IMMI"), QStringLiteral("Imigracja"));
    AddEvent(QStringLiteral("NATU"), QStringLiteral("Naturalizacja"));
    AddEvent(QStringLiteral("ORDN"), QStringLiteral("Wyświęcenie"));
    AddEvent(QStringLiteral("RETI"), QStringLiteral("Przejście na emeryturę"));
    AddEvent(QStringLiteral("PROB"), QStringLiteral("Zatwierdzenie testamentu"));
    AddEvent(QStringLiteral("WILL"), QStringLiteral("Testament"));
    AddEvent(QStringLiteral("MARB"), QStringLiteral("Zapowiedzi"));
    AddEvent(QStringLiteral("MARC"), QStringLiteral("Umowa małżeńska"));
    AddEvent(QStringLiteral("MARL"), QStringLiteral("MARR LICENSE"));
    AddEvent(QStringLiteral("MARS"), QStringLiteral("Intercyza"));
}

void GED_Gedcom::Clear()
{
    Individuals.clear();
    Families.clear();
    Sources.clear();
    Pictures.clear();
    Notes.clear();
    m_lines.Clear();
    m_level0.clear();
    m_cutRecord = -1;
    m_spouseLinks.clear();
    m_agelongTree = false;
    Warnings.Clear();
    m_noteIndex.Clear();
    m_pictureIndex.Clear();
    m_individualIndex.Clear();
    m_familyIndex.Clear();
    LastError.clear();
    LastFailure = Failure::None;
}

void GED_Gedcom::Fail(Failure failure, const QString& message)
{
    const QString fileName = FileName;
    Clear();
    FileName = fileName;
    LastFailure = failure;
    LastError = message;
}

bool GED_Gedcom::Load(const QString& fileName)
{
    Clear();
    if (!LoadFile(fileName) || !Parse())
        return false;
    if (Individuals.empty()) {
        Fail(Failure::NoPersons, Message(QStringLiteral("GEDCOM_BRAK_OSOB"), fileName));
        return false;
    }
    return true;
}

bool GED_Gedcom::LoadFile(const QString& fileName)
{
    FileName = fileName;
    m_lines.Clear();
    m_level0.clear();
    try {
        if (const QString notRegular = DataFileNotRegular(fileName); !notRegular.isEmpty()) {
            Fail(Failure::Unreadable, Message(QStringLiteral("GEDCOM_BLAD_ODCZYTU"), fileName, notRegular));
            return false;
        }
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(Failure::Unreadable, Message(QStringLiteral("GEDCOM_BLAD_ODCZYTU"), fileName, file.errorString()));
            return false;
        }
        if (file.size() > kMaxFileSize) {
            Fail(Failure::TooLarge, Message(QStringLiteral("GEDCOM_ZA_DUZY"), fileName));
            return false;
        }
        // One read of the known size: readAll grows its buffer step by step.
        const QByteArray bytes = file.size() > 0 ? file.read(file.size()) : file.readAll();
        if (file.error() != QFileDevice::NoError) {
            Fail(Failure::Unreadable, Message(QStringLiteral("GEDCOM_BLAD_ODCZYTU"), fileName, file.errorString()));
            return false;
        }
        return LoadBytes(bytes, fileName);
    } catch (const std::exception& e) {
        Fail(Failure::Internal, Message(QStringLiteral("GEDCOM_BLAD"), fileName, QString::fromLocal8Bit(e.what())));
        return false;
    }
}

bool GED_Gedcom::LoadBytes(QByteArrayView bytes, const QString& fileName)
{
    FileName = fileName;
    m_lines.Clear();
    m_level0.clear();
    try {
        if (bytes.isEmpty()) {
            Fail(Failure::Empty, Message(QStringLiteral("GEDCOM_PUSTY_PLIK"), fileName));
            return false;
        }
        if (bytes.size() > kMaxFileSize) {
            Fail(Failure::TooLarge, Message(QStringLiteral("GEDCOM_ZA_DUZY"), fileName));
            return false;
        }
        m_lines.Build(DecodeGedcomBytes(bytes, DetectGedcomCharset(bytes)));
        if (m_lines.Count() == 0 || m_lines.Level(0) != 0 || m_lines.Tag(0) != u"HEAD") {
            Fail(Failure::NotGedcom, Message(QStringLiteral("GEDCOM_BRAK_NAGLOWKA"), fileName));
            return false;
        }
        m_agelongTree = m_lines.FromAgelongTree();
        for (int i = 0; i < m_lines.Count(); ++i) {
            if (m_lines.Level(i) == 0)
                m_level0.push_back(i);
        }
        // A file that does not end with its TRLR line may have been cut off: its last record
        // is read as it stands, and named in a warning.
        m_cutRecord = m_level0.size() > 1 && m_lines.Tag(m_level0.back()) != u"TRLR" ? m_level0.back() : -1;
        WarnRepairedLines();
        return true;
    } catch (const std::exception& e) {
        Fail(Failure::Internal, Message(QStringLiteral("GEDCOM_BLAD"), fileName, QString::fromLocal8Bit(e.what())));
        return false;
    }
}

bool GED_Gedcom::Parse()
{
    try {
        ReadNotes();
        ReadIndividuals();
        ReadFamilies();
        ReadSources();
        ReadPictures();
        if (m_cutRecord >= 0) {
            const qint64 persons = static_cast<qint64>(Individuals.size());
            const QString record = m_lines.Tag(m_cutRecord).toString() + u' ' + m_lines.Value(m_cutRecord).toString();
            Warn(m_lines.FileLine(m_cutRecord),
                 [&] { return FormatChecked(LangText("GEDCOM_OSTRZ_KONIEC_PLIKU"), {persons, record}); });
        }
        return true;
    } catch (const std::exception& e) {
        Fail(Failure::Internal, Message(QStringLiteral("GEDCOM_BLAD"), FileName, QString::fromLocal8Bit(e.what())));
        return false;
    }
}

QString GED_Gedcom::LineWarning(int fileLine, const QString& text)
{
    return FormatChecked(LangText("MSG_VX_WIERSZ"), {qint64(fileLine), text});
}

void GED_Gedcom::WarnRepairedLines()
{
    for (int line : m_lines.LinesWithoutLevel())
        Warn(m_lines.FileLine(line), [] { return LangText("GEDCOM_OSTRZ_WIERSZ_BEZ_POZIOMU"); });
    for (int line : m_lines.UndecodedLines())
        Warn(m_lines.FileLine(line), [] { return LangText("GEDCOM_OSTRZ_ZNAKI"); });
    for (int line : m_lines.CutLines())
        Warn(m_lines.FileLine(line), [] { return FormatChecked(LangText("GEDCOM_OSTRZ_WIERSZ_OBCIETY"), {qint64(GED_Lines::kLineCut)}); });
}

void GED_Gedcom::WarnUnreferenced(QStringView keyword)
{
    for (int open : m_level0) {
        if (m_lines.Tag(open) == keyword && m_lines.Value(open).isEmpty())
            Warn(m_lines.FileLine(open),
                 [&] { return FormatChecked(LangText("GEDCOM_OSTRZ_ZAPIS_BEZ_ODNOSNIKA"), {keyword.toString()}); });
    }
}

// ---- lookups ----

namespace {

// Indexes the references of a record table that has just been filled; the first record of
// a reference wins.
// The positions of the records whose reference an earlier record has already.
template <typename Record>
std::vector<int> IndexReferences(TextIndex& index, const std::vector<Record>& records)
{
    index.Clear();
    index.Reserve(records.size());
    const auto referenceAt = [&records](int at) -> const QString& { return records[at].Reference; };
    std::vector<int> repeated;
    for (size_t k = 0; k < records.size(); ++k) {
        if (!index.Insert(records[k].Reference, static_cast<int>(k), referenceAt))
            repeated.push_back(static_cast<int>(k));
    }
    return repeated;
}

// The position of the first record with the reference in a table indexed by IndexReferences.
template <typename Record>
int FindReference(const TextIndex& index, const std::vector<Record>& records, QStringView reference)
{
    return index.Find(reference, [&records](int at) -> const QString& { return records[at].Reference; });
}

} // namespace

template <typename Record>
void GED_Gedcom::WarnRepeatedReferences(const std::vector<int>& repeated, const std::vector<Record>& records)
{
    for (int k : repeated) {
        const Record& record = records[static_cast<size_t>(k)];
        Warn(record.FirstLine,
             [&] { return FormatChecked(LangText("GEDCOM_OSTRZ_POWTORZONY_ODNOSNIK"), {record.Reference}); });
    }
}

const GED_NOTE* GED_Gedcom::FindNote(const QString& reference) const
{
    const int position = FindReference(m_noteIndex, Notes, reference);
    return position < 0 ? nullptr : &Notes[position];
}

QString GED_Gedcom::NoteText(const QString& reference) const
{
    const GED_NOTE* note = FindNote(reference);
    return note ? note->Text : QString();
}

const GED_PICTURE* GED_Gedcom::FindPicture(const QString& reference) const
{
    const int position = FindReference(m_pictureIndex, Pictures, reference);
    return position < 0 ? nullptr : &Pictures[position];
}

int GED_Gedcom::IndividualIndex(const QString& reference) const
{
    return FindReference(m_individualIndex, Individuals, reference);
}

QList<QStringView> GED_Gedcom::SpouseFamilies(int individual) const
{
    QList<QStringView> references;
    const auto first = std::lower_bound(m_spouseLinks.begin(), m_spouseLinks.end(), std::pair(individual, -1));
    for (auto at = first; at != m_spouseLinks.end() && at->first == individual; ++at)
        references.append(m_lines.Value(at->second));
    return references;
}

int GED_Gedcom::FamilyIndex(const QString& reference) const
{
    return FindReference(m_familyIndex, Families, reference);
}

bool GED_Gedcom::IsEventTag(QStringView tag) const
{
    const quint64 key = PackedTag(tag);
    if (key != 0 && m_eventKeys.size() == Events.size())
        return std::find(m_eventKeys.begin(), m_eventKeys.end(), key) != m_eventKeys.end();
    for (const GED_gedcom_event& row : Events) {
        if (row.Tag == tag)
            return true;
    }
    return false;
}

QString GED_Gedcom::EventLabel(QStringView tag) const
{
    for (const GED_gedcom_event& row : Events) {
        if (row.Tag == tag)
            return row.Label;
    }
    return QString();
}

QString GED_Gedcom::ResolveMediaPath(const QString& path) const
{
    if (path.isEmpty())
        return QString();
    // Only an absolute path stands as written: a relative one is looked for in the folder of
    // the GEDCOM file, never in the working folder.
    const bool absolute = QDir::isAbsolutePath(path);
    if (absolute && QFileInfo(path).isFile())
        return path;
    const QString joined = PathInsideFolder(QFileInfo(FileName).absolutePath(), path);
    if (!joined.isEmpty() && QFileInfo(joined).isFile())
        return joined;
    if (joined.isEmpty() && !absolute)
        return QString();
    return path;
}

// ---- shared reading steps ----

namespace {

int FindSubLine(const GED_Lines& lines, int start, QStringView tag, int limit)
{
    for (int i = start; i < lines.Count() && lines.Level(i) > limit; ++i) {
        if (lines.Level(i) == limit + 1 && lines.Tag(i) == tag)
            return i;
    }
    return -1;
}

} // namespace

QStringView GED_Gedcom::FindSubValue(int start, QStringView tag, int limit) const
{
    const int line = FindSubLine(m_lines, start, tag, limit);
    return line < 0 ? QStringView() : m_lines.Value(line);
}

QString GED_Gedcom::FindSubTag(int start, QStringView tag, int limit) const
{
    return FindSubValue(start, tag, limit).toString();
}

QString GED_Gedcom::ReadInlineNote(int start, int limit, int noteLevel) const
{
    QString text;
    bool found = false;
    for (int i = start; i < m_lines.Count(); ++i) {
        const QStringView tag = m_lines.Tag(i);
        if (!found) {
            if (TagIs(tag, u"NOTE") && m_lines.Level(i) == noteLevel) {
                found = true;
                text = m_lines.Value(i).toString();
            } else if (m_lines.Level(i) <= limit) {
                return QString();
            }
        } else if (TagIs(tag, u"CONC")) {
            text += m_lines.Value(i);
        } else if (TagIs(tag, u"CONT")) {
            text = JoinNonEmpty(text, kLineBreak, m_lines.Value(i).toString());
        } else {
            break;
        }
    }
    return text;
}

namespace {

// A sub-tag of a media item or repository that newer GEDCOM writes one level deeper, below
// another sub-structure (FORM below FILE, MEDI below CALN).
QString FindSubTagOrBelow(const GED_Gedcom& reader, int line, QStringView tag, QStringView parent)
{
    const GED_Lines& lines = reader.Lines();
    const int level = lines.Level(line);
    QString value = reader.FindSubTag(line + 1, tag, level);
    if (value.isEmpty()) {
        const int parentLine = FindSubLine(lines, line + 1, parent, level);
        if (parentLine >= 0)
            value = reader.FindSubTag(parentLine + 1, tag, level + 1);
    }
    return value;
}

// A field that an event repeated later in its record fills only when the earlier one left it
// empty: the first event of a kind is the one a program writes first, and a second one (often
// without a date) must not wipe what the first said.
template <typename Read>
void FillEmpty(QString& field, const Read& read)
{
    if (field.isEmpty())
        field = read();
}

// "1 DIV N": the file says that the union did not end (a value N or NO, in any case), and
// gives no date or place of an end.
bool Denied(const GED_Lines& lines, int line)
{
    const QStringView value = lines.Value(line);
    if (value.compare(u"N", Qt::CaseInsensitive) != 0 && value.compare(u"NO", Qt::CaseInsensitive) != 0)
        return false;
    return FindSubLine(lines, line + 1, u"DATE", lines.Level(line)) < 0
           && FindSubLine(lines, line + 1, u"PLAC", lines.Level(line)) < 0;
}

} // namespace

void GED_Gedcom::FillDate(QString& date, int line) const
{
    if (date.isEmpty())
        date = ConvertDate(FindSubValue(line + 1, u"DATE", 1));
}

GED_event GED_Gedcom::ReadEvent(int line) const
{
    const int level = m_lines.Level(line);
    GED_event event;
    event.Tag = m_lines.Tag(line).toString();
    event.Date = FindSubTag(line + 1, u"DATE", level);
    event.Place = FindSubTag(line + 1, u"PLAC", level);
    event.Type = FindSubTag(line + 1, u"TYPE", level);
    event.Label = EventLabel(event.Tag);
    if (event.Tag == u"EVEN" && !event.Type.isEmpty())
        event.Label = event.Type;
    event.Note = ReadInlineNote(line + 1, level, level + 1);
    return event;
}

QString GED_Gedcom::ReadRecordNote(int line) const
{
    const QStringView value = m_lines.Value(line);
    if (value.isEmpty())
        return ReadInlineNote(line, m_lines.Level(line), m_lines.Level(line));
    return NoteText(value.toString());
}

GED_Multimedia GED_Gedcom::ReadMedia(int line) const
{
    const int level = m_lines.Level(line);
    GED_Multimedia item;
    item.Format = FindSubTagOrBelow(*this, line, u"FORM", u"FILE");
    item.Title = FindSubTagOrBelow(*this, line, u"TITL", u"FILE");
    item.File = ResolveMediaPath(FindSubTag(line + 1, u"FILE", level));
    item.Note = ReadInlineNote(line + 1, level, level + 1);
    return item;
}

GED_ODWOLANIE GED_Gedcom::ReadCitation(int line, const QString& context) const
{
    const int level = m_lines.Level(line);
    GED_ODWOLANIE citation;
    citation.Source = m_lines.Value(line).toString();
    citation.Context = context;
    for (int i = line + 1; i < m_lines.Count() && m_lines.Level(i) > level; ++i) {
        const QStringView tag = m_lines.Tag(i);
        const int depth = m_lines.Level(i) - level;
        if (TagIs(tag, u"PAGE"))
            citation.Page = m_lines.Value(i).toString();
        if (TagIs(tag, u"EVEN"))
            citation.Context = m_lines.Value(i).toString();
        if (TagIs(tag, u"DATE") && depth == 2)
            citation.Date = ConvertDate(m_lines.Value(i));
        if (TagIs(tag, u"TEXT") && depth == 2)
            citation.Text = m_lines.Value(i).toString();
        if (TagIs(tag, u"CONC") && (depth == 3 || depth == 1))
            citation.Text += m_lines.Value(i);
        if (TagIs(tag, u"CONT") && (depth == 3 || depth == 1))
            citation.Text = JoinNonEmpty(citation.Text, kLineBreak, m_lines.Value(i).toString());
        if (TagIs(tag, u"QUAY") && IsInteger(m_lines.Value(i)))
            citation.Quality = m_lines.Value(i).toInt();
    }
    return citation;
}

std::vector<GED_Gedcom::RecordSpan> GED_Gedcom::Records(QStringView keyword) const
{
    std::vector<RecordSpan> spans;
    for (size_t k = 0; k < m_level0.size(); ++k) {
        const int open = m_level0[k];
        if (m_lines.Value(open) != keyword)
            continue;
        const int end = k + 1 < m_level0.size() ? m_level0[k + 1] : m_lines.Count();
        spans.push_back({open, end});
    }
    return spans;
}

// ---- record passes ----

void GED_Gedcom::ReadNotes()
{
    const std::vector<RecordSpan> spans = Records(u"NOTE");
    Notes.reserve(spans.size());
    for (const RecordSpan& span : spans) {
        GED_NOTE note;
        note.Reference = m_lines.Tag(span.Open).toString();
        bool collecting = true;
        for (int i = span.Open + 1; i < span.End; ++i) {
            if (m_lines.Level(i) != 1)
                collecting = false;
            if (!collecting)
                continue;
            const QStringView tag = m_lines.Tag(i);
            if (TagIs(tag, u"CONC"))
                note.Text += m_lines.Value(i);
            else if (TagIs(tag, u"CONT"))
                note.Text = JoinNonEmpty(note.Text, kLineBreak, m_lines.Value(i).toString());
        }
        Notes.push_back(std::move(note));
    }
    IndexReferences(m_noteIndex, Notes);
}

void GED_Gedcom::ReadIndividuals()
{
    const std::vector<RecordSpan> spans = Records(u"INDI");
    Individuals.reserve(spans.size());
    for (const RecordSpan& span : spans) {
        GED_Osoba person;
        person.Reference = m_lines.Tag(span.Open).toString();
        person.FirstLine = m_lines.FileLine(span.Open);
        QString nameType;
        QString context;
        for (int i = span.Open + 1; i < span.End; ++i) {
            const int level = m_lines.Level(i);
            const QStringView tag = m_lines.Tag(i);
            const QStringView value = m_lines.Value(i);
            if (level == 2) {
                const bool maidenType = nameType == u"MAIDEN" || nameType == u"3";
                if (nameType.isEmpty()) {
                    if (TagIs(tag, u"GIVN"))
                        person.GivenNames = value.toString();
                    else if (TagIs(tag, u"NPFX"))
                        person.NamePrefix = value.toString();
                    else if (TagIs(tag, u"NSFX"))
                        person.NameSuffix = value.toString();
                    else if (TagIs(tag, u"MIDDLE"))
                        person.GivenNames += u' ' + value.toString();
                    else if (TagIs(tag, u"SURN"))
                        person.Surname = value.toString();
                    else if (TagIs(tag, u"_MARNM") || TagIs(tag, u"_MAR")) {
                        person.MarriedName = value.toString();
                        person.MarriedNameFlag = 1;
                    }
                } else if (maidenType && TagIs(tag, u"SURN")) {
                    person.MaidenName = value.toString();
                }
            }
            if ((level == 1 || level == 2) && TagIs(tag, u"SOUR"))
                person.Citations.push_back(ReadCitation(i, level == 2 ? context : QString()));
            if (level != 1)
                continue;

            context.clear();
            if (TagIs(tag, u"NAME")) {
                nameType = FindSubTag(i + 1, u"TYPE", 1).trimmed();
                if (nameType.toUpper() == u"BIRTH")
                    nameType.clear();
                if (nameType.isEmpty())
                    person.FullName = value.toString();
                else if (nameType == u"MAIDEN" || nameType == u"3")
                    person.MaidenName = value.toString().remove(u'/');
            } else if (TagIs(tag, u"SEX")) {
                person.Sex = value.toString();
            } else if (TagIs(tag, u"FAMS")) {
                m_spouseLinks.push_back({static_cast<int>(Individuals.size()), i});
            } else if (TagIs(tag, u"BIRT")) {
                context = ContextLabels[4];
                FillDate(person.BirthDate, i);
                FillEmpty(person.BirthPlace, [&] { return FindSubTag(i + 1, u"PLAC", 1); });
                FillEmpty(person.BirthNote, [&] { return ReadInlineNote(i + 1, 1, 2); });
            } else if (TagIs(tag, u"BAPM") || TagIs(tag, u"BAPTISM") || TagIs(tag, u"CHR")) {
                context = ContextLabels[5];
                FillDate(person.BaptismDate, i);
                FillEmpty(person.BaptismPlace, [&] { return FindSubTag(i + 1, u"PLAC", 1); });
                FillEmpty(person.Godparents, [&] {
                    const QString godparents = FindSubTag(i + 1, u"_GODP", 1);
                    return !godparents.isEmpty() ? godparents
                                                 : JoinNonEmpty(FindSubTag(i + 1, u"GODFATHER", 1), QStringLiteral("; "),
                                                                FindSubTag(i + 1, u"GODMOTHER", 1));
                });
                FillEmpty(person.BaptismNote, [&] { return ReadInlineNote(i + 1, 1, 2); });
            } else if (TagIs(tag, u"DEAT")) {
                context = ContextLabels[6];
                person.DeathFlag = 1;
                FillDate(person.DeathDate, i);
                FillEmpty(person.DeathPlace, [&] { return FindSubTag(i + 1, u"PLAC", 1); });
                FillEmpty(person.DeathCause, [&] { return FindSubTag(i + 1, u"CAUS", 1); });
                FillEmpty(person.DeathNote, [&] { return ReadInlineNote(i + 1, 1, 2); });
            } else if (TagIs(tag, u"BURI")) {
                context = ContextLabels[7];
                FillDate(person.BurialDate, i);
                FillEmpty(person.BurialPlace, [&] { return FindSubTag(i + 1, u"PLAC", 1); });
                FillEmpty(person.BurialNote, [&] { return ReadInlineNote(i + 1, 1, 2); });
            } else if (TagIs(tag, u"OCCU")) {
                person.Occupation = value.toString();
            } else if (TagIs(tag, u"NICK")) {
                person.Nickname = value.toString();
            } else if (TagIs(tag, u"NATI")) {
                person.Nationality = value.toString();
            } else if (TagIs(tag, u"RELI")) {
                person.Religion = value.toString();
            } else if (TagIs(tag, u"ADDR")) {
                GED_Adres& address = person.Address;
                address.Line = FindSubTag(i + 1, u"ADDR", 1);
                const QString firstLine = FindSubTag(i + 1, u"ADR1", 1);
                if (!firstLine.isEmpty())
                    address.Line = firstLine;
                address.City = FindSubTag(i + 1, u"CITY", 1);
                address.State = FindSubTag(i + 1, u"STAE", 1);
                address.PostalCode = FindSubTag(i + 1, u"POST", 1);
                address.Country = FindSubTag(i + 1, u"CTRY", 1);
                if (address.City.isEmpty())
                    address.City = FindSubTag(i + 1, u"PLAC", 1);
            } else if (TagIs(tag, u"ADOPT")) {
                context = ContextLabels[8];
                person.AdoptiveFamily = FindSubTag(i + 1, u"FAMC", 1);
            } else if (TagIs(tag, u"NOTE")) {
                person.Notes = JoinNonEmpty(person.Notes, kLineBreak, ReadRecordNote(i));
            } else if (TagIs(tag, u"OBJE")) {
                person.Media.push_back(ReadMedia(i));
            } else if (TagIs(tag, u"PICTURES")) {
                person.PictureList = value.toString();
                for (int j = i + 1; j < span.End && m_lines.Level(j) > level; ++j) {
                    if (TagIs(m_lines.Tag(j), u"CONC"))
                        person.PictureList += m_lines.Value(j);
                    else if (TagIs(m_lines.Tag(j), u"PRIMARY"))
                        person.PrimaryPicture = m_lines.Value(j).toString();
                }
            }
            if (IsEventTag(tag))
                person.Events.push_back(ReadEvent(i));
        }
        SplitGedcomName(person, m_agelongTree);
        Individuals.push_back(std::move(person));
    }
    WarnRepeatedReferences(IndexReferences(m_individualIndex, Individuals), Individuals);
    WarnUnreferenced(u"INDI");
}

void GED_Gedcom::ReadFamilies()
{
    const std::vector<RecordSpan> spans = Records(u"FAM");
    Families.reserve(spans.size());
    for (const RecordSpan& span : spans) {
        GED_Fam family;
        family.Reference = m_lines.Tag(span.Open).toString();
        family.FirstLine = m_lines.FileLine(span.Open);
        QString context;
        for (int i = span.Open + 1; i < span.End; ++i) {
            const int level = m_lines.Level(i);
            const QStringView tag = m_lines.Tag(i);
            if (level == 1) {
                context.clear();
                if (TagIs(tag, u"HUSB")) {
                    family.Husband = m_lines.Value(i).toString();
                } else if (TagIs(tag, u"WIFE")) {
                    family.Wife = m_lines.Value(i).toString();
                } else if (TagIs(tag, u"CHIL")) {
                    family.Children.append(m_lines.Value(i).toString());
                } else if (TagIs(tag, u"MARR")) {
                    family.MarriageFlag = 1;
                    context = ContextLabels[0];
                    FillDate(family.MarriageDate, i);
                    FillEmpty(family.MarriagePlace, [&] { return FindSubTag(i + 1, u"PLAC", 1); });
                    FillEmpty(family.MarriageNote, [&] { return ReadInlineNote(i + 1, 1, 2); });
                } else if (TagIs(tag, u"ENGA")) {
                    context = ContextLabels[1];
                    family.EngagementFlag = 1;
                    FillDate(family.EngagementDate, i);
                    FillEmpty(family.EngagementPlace, [&] { return FindSubTag(i + 1, u"PLAC", 1); });
                    FillEmpty(family.EngagementNote, [&] { return ReadInlineNote(i + 1, 1, 2); });
                } else if ((TagIs(tag, u"ANUL") || TagIs(tag, u"DIV")) && !Denied(m_lines, i)) {
                    const bool annulment = TagIs(tag, u"ANUL");
                    context = ContextLabels[annulment ? 2 : 3];
                    family.EndCode = annulment ? 1 : 2;
                    family.EndDate = ConvertDate(FindSubValue(i + 1, u"DATE", 1));
                    family.EndPlace = FindSubTag(i + 1, u"PLAC", 1);
                    family.EndNote = ReadInlineNote(i + 1, 1, 2);
                } else if (TagIs(tag, u"NOTE")) {
                    family.Notes = JoinNonEmpty(family.Notes, kLineBreak, ReadRecordNote(i));
                } else if (TagIs(tag, u"OBJE")) {
                    family.Media.push_back(ReadMedia(i));
                }
                if (IsEventTag(tag))
                    family.Events.push_back(ReadEvent(i));
            }
            if ((level == 1 || level == 2) && TagIs(tag, u"SOUR"))
                family.Citations.push_back(ReadCitation(i, context));
        }
        Families.push_back(std::move(family));
    }
    WarnRepeatedReferences(IndexReferences(m_familyIndex, Families), Families);
    WarnUnreferenced(u"FAM");
}

void GED_Gedcom::ReadSources()
{
    const std::vector<RecordSpan> spans = Records(u"SOUR");
    Sources.reserve(spans.size());
    for (const RecordSpan& span : spans) {
        GED_SOURCE source;
        source.Reference = m_lines.Tag(span.Open).toString();
        bool collecting = false;
        for (int i = span.Open + 1; i < span.End; ++i) {
            const int level = m_lines.Level(i);
            const QStringView tag = m_lines.Tag(i);
            if (collecting && level != 2)
                collecting = false;
            if (level == 1) {
                if (TagIs(tag, u"TITL")) {
                    source.Title = m_lines.Value(i).toString();
                } else if (TagIs(tag, u"AUTH")) {
                    source.Author = m_lines.Value(i).toString();
                } else if (TagIs(tag, u"PUBL")) {
                    source.Publication = m_lines.Value(i).toString();
                } else if (TagIs(tag, u"ABBR")) {
                    source.Abbreviation = m_lines.Value(i).toString();
                } else if (TagIs(tag, u"REPO")) {
                    source.CallNumber = FindSubTag(i + 1, u"CALN", 1);
                    source.Medium = FindSubTagOrBelow(*this, i, u"MEDI", u"CALN");
                } else if (TagIs(tag, u"TEXT")) {
                    source.Text = m_lines.Value(i).toString();
                    collecting = true;
                }
            } else if (collecting && level == 2) {
                if (TagIs(tag, u"CONC"))
                    source.Text += m_lines.Value(i);
                else if (TagIs(tag, u"CONT"))
                    source.Text = JoinNonEmpty(source.Text, kLineBreak, m_lines.Value(i).toString());
            }
        }
        Sources.push_back(std::move(source));
    }
}

void GED_Gedcom::ReadPictures()
{
    const std::vector<RecordSpan> spans = Records(u"Picture");
    Pictures.reserve(spans.size());
    for (const RecordSpan& span : spans) {
        GED_PICTURE picture;
        picture.Reference = m_lines.Tag(span.Open).toString();
        for (int i = span.Open + 1; i < span.End; ++i) {
            if (m_lines.Level(i) != 1)
                continue;
            const QStringView tag = m_lines.Tag(i);
            if (TagIs(tag, u"PATH"))
                picture.Path = m_lines.Value(i).toString();
            else if (TagIs(tag, u"NAME"))
                picture.Name = m_lines.Value(i).toString();
            else if (TagIs(tag, u"DESCRIPTION"))
                picture.Description = m_lines.Value(i).toString();
        }
        Pictures.push_back(std::move(picture));
    }
    IndexReferences(m_pictureIndex, Pictures);
}
