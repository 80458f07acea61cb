#include "genealogy/Importvx.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "genealogy/DataFileCheck.h"
#include "genealogy/VxBaza.h"

#include <QFile>
#include <QHashFunctions>
#include <QStringBuilder>
#include <QStringDecoder>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// Reading the file as UTF-8

bool StartsWith(const char* data, std::size_t size, std::string_view prefix)
{
    return size >= prefix.size() && std::memcmp(data, prefix.data(), prefix.size()) == 0;
}

// The value of encoding="..." in an XML declaration at the start of the data, or empty.
QString DeclaredEncoding(const char* data, std::size_t size)
{
    if (!StartsWith(data, size, "<?xml"))
        return QString();
    const std::string_view head(data, std::min<std::size_t>(size, 1024));
    const std::size_t end = head.find("?>");
    if (end == std::string_view::npos)
        return QString();
    const std::string_view prolog = head.substr(0, end);
    std::size_t at = prolog.find("encoding");
    if (at == std::string_view::npos)
        return QString();
    at = prolog.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return QString();
    const std::size_t close = prolog.find(prolog[at], at + 1);
    if (close == std::string_view::npos)
        return QString();
    return QString::fromLatin1(prolog.substr(at + 1, close - at - 1)).trimmed();
}

} // namespace

QString XmlFileEncoding(const char* data, std::size_t size)
{
    if (StartsWith(data, size, "\xEF\xBB\xBF"))
        return QStringLiteral("UTF-8");
    if (StartsWith(data, size, "\xFF\xFE") || StartsWith(data, size, std::string_view("<\0?\0", 4)))
        return QStringLiteral("UTF-16LE");
    if (StartsWith(data, size, "\xFE\xFF") || StartsWith(data, size, std::string_view("\0<\0?", 4)))
        return QStringLiteral("UTF-16BE");
    const QString declared = DeclaredEncoding(data, size);
    // An 8-bit file that claims UTF-16 can only be read as UTF-8.
    if (declared.isEmpty() || declared.compare(u"UTF-8", Qt::CaseInsensitive) == 0
        || declared.compare(u"UTF8", Qt::CaseInsensitive) == 0 || declared.startsWith(u"UTF-16", Qt::CaseInsensitive))
        return QStringLiteral("UTF-8");
    return declared;
}

bool VX_XmlFile::Load(const QString& fileName, QString& error)
{
    m_doc.reset();
    m_text = nullptr;
    m_size = 0;

    if (const QString notRegular = DataFileNotRegular(fileName); !notRegular.isEmpty()) {
        error = FormatChecked(LangText("MSG_VX_BLAD_OTWARCIA"), {fileName, notRegular});
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = FormatChecked(LangText("MSG_VX_BLAD_OTWARCIA"), {fileName, file.errorString()});
        return false;
    }
    const qint64 size = file.size();
    if (size <= 0) {
        error = FormatChecked(LangText("MSG_VX_PLIK_PUSTY"), {fileName});
        return false;
    }
    if (size > kMaxDataFileSize) {
        error = FormatChecked(LangText("MSG_VX_ZA_DUZY"), {fileName});
        return false;
    }

    // The text is read into memory that pugixml then owns and parses in place.
    const pugi::allocation_function allocate = pugi::get_memory_allocation_function();
    const pugi::deallocation_function release = pugi::get_memory_deallocation_function();
    auto* text = static_cast<char*>(allocate(static_cast<std::size_t>(size)));
    if (!text)
        throw std::bad_alloc();
    std::size_t length = static_cast<std::size_t>(size);
    if (file.read(text, size) != size) {
        release(text);
        error = FormatChecked(LangText("MSG_VX_BLAD_OTWARCIA"), {fileName, file.errorString()});
        return false;
    }
    file.close();

    const QString encoding = XmlFileEncoding(text, length);
    if (encoding != u"UTF-8") {
        QStringDecoder decoder(encoding.toLatin1().constData());
        if (!decoder.isValid()) {
            release(text);
            error = FormatChecked(LangText("MSG_VX_NIEZNANE_KODOWANIE"), {fileName, encoding});
            return false;
        }
        const QString decoded = decoder(QByteArrayView(text, static_cast<qsizetype>(length)));
        release(text);
        const QByteArray utf8 = decoded.toUtf8();
        length = static_cast<std::size_t>(utf8.size());
        text = static_cast<char*>(allocate(length ? length : 1));
        if (!text)
            throw std::bad_alloc();
        std::memcpy(text, utf8.constData(), length);
    }

    m_text = text;
    m_size = length;
    const pugi::xml_parse_result result =
        m_doc.load_buffer_inplace_own(text, length, pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        const QString detail =
            FormatChecked(LangText("MSG_VX_NIE_XML"), {QString::fromUtf8(result.description())});
        error = FormatChecked(LangText("MSG_VX_BLAD_W_WIERSZU"), {fileName, qint64(LineAt(result.offset)), detail});
        m_doc.reset();
        m_text = nullptr;
        m_size = 0;
        return false;
    }
    return true;
}

int VX_XmlFile::LineAt(std::ptrdiff_t offset) const
{
    if (!m_text || offset < 0)
        return 0;
    const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(offset), m_size);
    return 1 + static_cast<int>(std::count(m_text, m_text + end, '\n'));
}

namespace {

// ---------------------------------------------------------------------------------------
// Walking the document

// A fault that stops the read: reported with the line of the element it was found in.
struct ReadFault {
    QString Detail;
    std::ptrdiff_t Offset;
};

// The 26 extra person attributes, in the order of VX_Baza::AttributeNames.
constexpr std::string_view kExtraNames[] = {
    "Email", "RelC", "Dataimienin", "GrupaKrwi", "ID", "Identyfikator", "Miejscowosc", "Nar", "Notatki",
    "OpisWidok", "Pole1", "Pole2", "Pole3", "Pole4", "Nick", "Przyczynazgonu", "Sufiks", "Obecnystatus",
    "WWW", "Telefon", "Tytul", "Wyksztalcenie", "Rel", "Zainteresowania", "Zawodwykonywany", "Zawodwyuczony",
};
constexpr int kExtraCount = static_cast<int>(std::size(kExtraNames));
// Whether an extra attribute's values repeat from person to person (occupations, places,
// blood groups), so that equal values are worth sharing; ids, notes and addresses do not.
constexpr bool kExtraRepeats[] = {
    false, true, true, true, false, false, true, true, false, false, true, true, true,
    true, false, true, true, true, false, false, true, true, true, true, true, true,
};
static_assert(std::size(kExtraRepeats) == std::size(kExtraNames));
static_assert(kExtraCount <= 32, "the extras found are kept as bits of one word");

enum PersonField {
    P_ID, P_ImiePierwsze, P_ImieDrugie, P_Nazwisko, P_Rodowe, P_Dataur, P_Miejsceur, P_Zmarla, P_Datazg,
    P_Miejscezg, P_Miejscepochowku, P_Identyfikator, P_Plec, P_ROD, P_IdZdjecieDomyslne, P_Count
};

enum FamilyField {
    F_ID, F_Maz, F_Zona, F_TYPE_F, F_SK_N, F_SK_D, F_SK_P, F_END, F_END_D, F_END_P, F_IdZdjecieDom, F_DZI, F_Count
};

// What an attribute name stands for: a field, an extra attribute, or both (-1 for none).
struct AttributeSlot {
    int Field = -1;
    int Extra = -1;
};

// Attribute names looked up by their first character, then compared: cheaper than hashing
// for the handful of names each letter has.
template <typename Slot>
class NameTable {
public:
    Slot& operator[](std::string_view name)
    {
        auto& bucket = m_buckets[static_cast<unsigned char>(name.front()) & 0x7F];
        for (auto& [known, slot] : bucket) {
            if (known == name)
                return slot;
        }
        bucket.emplace_back(name, Slot{});
        return bucket.back().second;
    }

    const Slot* Find(const char* name) const
    {
        const unsigned char first = static_cast<unsigned char>(name[0]);
        if (first >= 0x80)
            return nullptr;
        // Names are short: comparing in place beats measuring the name first.
        for (const auto& [known, slot] : m_buckets[first]) {
            std::size_t i = 1;
            while (i < known.size() && name[i] == known[i])
                ++i;
            if (i == known.size() && name[i] == '\0')
                return &slot;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string_view, Slot>> m_buckets[0x80];
};

using SlotMap = NameTable<AttributeSlot>;

const SlotMap& PersonSlots()
{
    static const SlotMap slots = [] {
        SlotMap map;
        const std::pair<std::string_view, int> fields[] = {
            {"ID", P_ID}, {"ImiePierwsze", P_ImiePierwsze}, {"ImieDrugie", P_ImieDrugie},
            {"Nazwisko", P_Nazwisko}, {"Rodowe", P_Rodowe}, {"Dataur", P_Dataur}, {"Miejsceur", P_Miejsceur},
            {"Zmarla", P_Zmarla}, {"Datazg", P_Datazg}, {"Miejscezg", P_Miejscezg},
            {"Miejscepochowku", P_Miejscepochowku}, {"Identyfikator", P_Identyfikator}, {"Plec", P_Plec},
            {"ROD", P_ROD}, {"IdZdjecieDomyslne", P_IdZdjecieDomyslne},
        };
        for (const auto& [name, field] : fields)
            map[name].Field = field;
        for (int i = 0; i < kExtraCount; ++i)
            map[kExtraNames[i]].Extra = i;
        return map;
    }();
    return slots;
}

struct FamilySlot {
    int Field = -1;
};

const NameTable<FamilySlot>& FamilySlots()
{
    static const NameTable<FamilySlot> slots = [] {
        NameTable<FamilySlot> map;
        const std::pair<std::string_view, int> fields[] = {
            {"ID", F_ID}, {"Maz", F_Maz}, {"Zona", F_Zona}, {"TYPE_F", F_TYPE_F}, {"SK_N", F_SK_N},
            {"SK_D", F_SK_D}, {"SK_P", F_SK_P}, {"END", F_END}, {"END_D", F_END_D}, {"END_P", F_END_P},
            {"IdZdjecieDom", F_IdZdjecieDom}, {"DZI", F_DZI},
        };
        for (const auto& [name, field] : fields)
            map[name].Field = field;
        return map;
    }();
    return slots;
}

// "ROD_12" gives 12 for the stem "ROD_"; with adoptSuffix, "DZI_12_ADOP" gives 12 and sets it.
std::optional<int> NumberedName(std::string_view name, std::string_view stem, bool* adopted = nullptr)
{
    if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem)
        return std::nullopt;
    name.remove_prefix(stem.size());
    if (adopted) {
        *adopted = name.size() > 5 && name.substr(name.size() - 5) == "_ADOP";
        if (*adopted)
            name.remove_suffix(5);
    }
    if (name.empty() || name.size() > 9 || name.front() == '0')
        return std::nullopt;
    int value = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Texts of the document by their UTF-8 bytes (open addressing, seeded hash). The keys point
// into the document's text, which outlives the pool.
class TextPool {
public:
    // The text stored for the bytes, or null.
    const QString* Find(std::string_view key) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t hash = Hash(key);
        for (std::size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Entry& e = m_slots[i];
            if (!e.Key)
                return nullptr;
            if (e.Hash == hash && e.Size == key.size() && std::memcmp(e.Key, key.data(), key.size()) == 0)
                return &e.Text;
        }
    }

    // The text of the bytes: the stored one, or make(key) stored first.
    template <typename Make>
    const QString& Get(std::string_view key, Make make)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        const std::size_t hash = Hash(key);
        std::size_t i = hash & (m_slots.size() - 1);
        for (;; i = (i + 1) & (m_slots.size() - 1)) {
            Entry& e = m_slots[i];
            if (!e.Key)
                break;
            if (e.Hash == hash && e.Size == key.size() && std::memcmp(e.Key, key.data(), key.size()) == 0)
                return e.Text;
        }
        Entry& e = m_slots[i];
        e.Hash = hash;
        e.Key = key.data();
        e.Size = key.size();
        e.Text = make(key);
        ++m_count;
        return e.Text;
    }

private:
    struct Entry {
        std::size_t Hash = 0;
        const char* Key = nullptr;
        std::size_t Size = 0;
        QString Text;
    };

    // Seeded multiply-and-shift over eight bytes at a time: the keys are short, and a general
    // hash cost more than the rest of a look-up.
    std::size_t Hash(std::string_view key) const
    {
        constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
        std::uint64_t h = m_seed ^ (key.size() * 0x9E3779B97F4A7C15ull);
        const char* p = key.data();
        std::size_t n = key.size();
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            h = (h ^ chunk) * kMultiplier;
            h ^= h >> 32;
        }
        if (n) {
            std::uint64_t chunk = 0;
            for (std::size_t i = 0; i < n; ++i)
                chunk |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
            h = (h ^ chunk) * kMultiplier;
            h ^= h >> 32;
        }
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }

    void Grow()
    {
        std::vector<Entry> old(m_slots.empty() ? 256 : m_slots.size() * 2);
        old.swap(m_slots);
        for (Entry& e : old) {
            if (!e.Key)
                continue;
            std::size_t i = e.Hash & (m_slots.size() - 1);
            while (m_slots[i].Key)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = std::move(e);
        }
    }

    std::vector<Entry> m_slots;
    std::size_t m_count = 0;
    std::uint64_t m_seed = QHashSeed::globalSeed();
};

// An attribute as its name and value texts, both owned by the document; a missing one has
// no value. Plain pointers keep the walk from calling into pugixml for every test.
struct AttributeText {
    AttributeText() = default;
    AttributeText(const char* name, const char* value) : Name(name), Value(value) {}
    explicit AttributeText(const pugi::xml_attribute& attribute)
        : Name(attribute.name()), Value(attribute ? attribute.value() : nullptr)
    {
    }
    explicit operator bool() const { return Value != nullptr; }

    const char* Name = nullptr;
    const char* Value = nullptr;
};

// A numbered list (ROD_i, DZI_i) as found in one element: position, value attribute.
struct NumberedValue {
    int Position;
    AttributeText Attribute;
};

// One entry of a numbered list as read: its position and its id.
struct NumberedId {
    int Position;
    int Id;
};

// Gives the free pages of the heap back to the system.
void ReleaseFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The elements of one name in a section, each removed from the document once the walk
// moves past it: the document's pages go back to the allocator while the database grows,
// which keeps the two from being held in full at the same time.
class ConsumedChildren {
public:
    ConsumedChildren(pugi::xml_node section, const char* name) : m_section(section), m_name(name) {}

    class Iterator {
    public:
        Iterator(pugi::xml_node section, pugi::xml_node element, const char* name)
            : m_section(section), m_element(element), m_name(name)
        {
        }
        const pugi::xml_node& operator*() const { return m_element; }
        Iterator& operator++()
        {
            const pugi::xml_node next = m_element.next_sibling(m_name);
            m_section.remove_child(m_element);
            m_element = next;
            // The freed pages lie between live blocks; only a trim returns them.
            if (++m_removed % 8192 == 0)
                ReleaseFreeMemory();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_element != other.m_element; }

    private:
        pugi::xml_node m_section;
        pugi::xml_node m_element;
        const char* m_name;
        int m_removed = 0;
    };

    Iterator begin() const { return Iterator(m_section, m_section.child(m_name), m_name); }
    Iterator end() const { return Iterator(m_section, pugi::xml_node(), m_name); }

private:
    pugi::xml_node m_section;
    const char* m_name;
};

class TrevmoorReader {
public:
    TrevmoorReader(VX_Baza& base, VX_XmlFile& file, bool readPhotos)
        : m_base(base), m_file(file), m_readPhotos(readPhotos)
    {
    }

    void Read();

private:
    // A slip that the read passes over: counted, with its line while texts are kept.
    void Warn(std::ptrdiff_t offset, const QString& detail);
    void Warn(const pugi::xml_node& node, const QString& detail) { Warn(node.offset_debug(), detail); }

    // The attribute's whole number; a value that is none is passed over with a warning.
    std::optional<int> Number(const pugi::xml_node& element, const AttributeText& attribute);
    // Sets the field from a number attribute when it is there and reads as a number.
    void ReadNumber(const pugi::xml_node& element, const AttributeText& attribute, int& field)
    {
        if (attribute)
            field = Number(element, attribute).value_or(field);
    }
    static QString Text(const AttributeText& attribute)
    {
        return QString::fromUtf8(attribute ? attribute.Value : "");
    }
    // Names, places and short attributes repeat across a file: equal values share one text.
    QString Shared(const AttributeText& attribute);
    // A place name mapped through the place list (when in use), as VX_Baza::PlaceName does.
    QString Place(const AttributeText& attribute);
    // A stored date; one dropped or kept as written is warned of.
    VXData Date(const pugi::xml_node& element, const AttributeText& attribute);
    // The entries of the positions 1..count of a numbered list, in order; a missing or
    // unreadable position is left out with a warning.
    void NumberedList(const pugi::xml_node& element, std::vector<NumberedValue>& found, int count,
                      std::string_view stem, std::vector<NumberedId>& values);
    // A default photo id as the record keeps it: -1 (with a warning) when the photos are read
    // and the file has no photo of that id.
    int DefaultPhoto(const pugi::xml_node& element, const AttributeText& attribute);
    // True when the id was read before for another element of the same kind (then warned).
    bool Duplicate(const pugi::xml_node& element, int id, bool seen);

    void ReadPlaces(const pugi::xml_node& section);
    void ReadGraveCards(const pugi::xml_node& section);
    void ReadPersons(const pugi::xml_node& section);
    void ReadFamilies(const pugi::xml_node& section);
    void ReadPhotos(const pugi::xml_node& section);
    void SetPhotoPaths();
    void DropDanglingReferences();

    VX_Baza& m_base;
    VX_XmlFile& m_file;
    bool m_readPhotos;
    // Keys are views of the document's text, which outlives the reader.
    TextPool m_shared;
    TextPool m_placeText;            // place list: name -> full text, empty parts left out
    TextPool m_places;               // places not mapped: as written, empty parts left out
    std::vector<std::ptrdiff_t> m_personOffsets;
    std::vector<std::ptrdiff_t> m_familyOffsets;
    // The references to check once everything is read, in the order a scan of the lists
    // meets them, kept apart so that the check need not visit the records again.
    std::vector<std::pair<int, int>> m_unionRefs;  // person index, union id
    std::vector<std::pair<int, int>> m_personRefs; // union index, partner or child id
    // The file's photos, read before the records that name them: the first of each id.
    IdIndex m_photoIndex;                          // id -> position in m_photos
    std::vector<std::pair<int, AttributeText>> m_photos; // id, "Plik"
};

void TrevmoorReader::Warn(std::ptrdiff_t offset, const QString& detail)
{
    VX_LoadWarnings& warnings = m_base.Warnings;
    warnings.Add(warnings.KeepsMore()
                     ? FormatChecked(LangText("MSG_VX_WIERSZ"), {qint64(m_file.LineAt(offset)), detail})
                     : QString());
}

std::optional<int> TrevmoorReader::Number(const pugi::xml_node& element, const AttributeText& attribute)
{
    // Plain decimal numbers are read here; other forms go through the shared integer reader.
    const char* s = attribute.Value;
    const char* p = s;
    while (*p == ' ')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    std::optional<qint64> value = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && p - digits < 12)
        *value = *value * 10 + (*p++ - '0');
    if (p == digits || *p != '\0')
        value = ParseWholeInteger(QString::fromUtf8(s));
    else if (negative)
        value = -*value;
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        Warn(element, FormatChecked(LangText("MSG_VX_ZLA_LICZBA"),
                                    {QString::fromUtf8(attribute.Name), QString::fromUtf8(element.name()),
                                     QString::fromUtf8(s)}));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

QString TrevmoorReader::Shared(const AttributeText& attribute)
{
    if (!attribute)
        return QString();
    const std::string_view value = attribute.Value;
    if (value.empty())
        return QString();
    // Long texts (notes) hardly ever repeat.
    if (value.size() > 32)
        return Text(attribute);
    return m_shared.Get(value, [](std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    });
}

QString TrevmoorReader::Place(const AttributeText& attribute)
{
    if (!attribute || *attribute.Value == '\0')
        return QString();
    if (m_base.UsePlaceList) {
        if (const QString* text = m_placeText.Find(attribute.Value))
            return *text;
    }
    // Each place once, however many records name it.
    return m_places.Get(attribute.Value, [](std::string_view bytes) {
        return PlaceWithoutEmptyParts(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    });
}

VXData TrevmoorReader::Date(const pugi::xml_node& element, const AttributeText& attribute)
{
    // A stored date is a few ASCII characters: read it without making a text of its own. The
    // date copies whatever it keeps of it (VXData::ParseText), so nothing points here after.
    const char* value = attribute ? attribute.Value : "";
    char16_t wide[20];
    int n = 0;
    while (n < 20 && value[n] > 0) {
        wide[n] = static_cast<char16_t>(value[n]);
        ++n;
    }
    VXData date;
    const bool read = value[n] == '\0' ? date.ParseStored(QString::fromRawData(reinterpret_cast<const QChar*>(wide), n))
                                       : date.ParseStored(Text(attribute));
    if (!read)
        Warn(element, FormatChecked(LangText("MSG_VX_DATA_POMINIETA"), {Text(attribute)}));
    else if (date.IsText())
        Warn(element, FormatChecked(LangText("MSG_VX_DATA_JAK_W_PLIKU"), {date.Text}));
    return date;
}

void TrevmoorReader::NumberedList(const pugi::xml_node& element, std::vector<NumberedValue>& found, int count,
                                  std::string_view stem, std::vector<NumberedId>& values)
{
    values.clear();
    if (count <= 0)
        return;
    // The first attribute of each position counts. Files write the positions in order, so
    // sorting is needed only when they are not.
    const auto before = [](const NumberedValue& a, const NumberedValue& b) { return a.Position < b.Position; };
    const auto same = [](const NumberedValue& a, const NumberedValue& b) { return a.Position == b.Position; };
    const auto notAscending = [](const NumberedValue& a, const NumberedValue& b) { return a.Position >= b.Position; };
    if (std::adjacent_find(found.begin(), found.end(), notAscending) != found.end()) {
        std::stable_sort(found.begin(), found.end(), before);
        found.erase(std::unique(found.begin(), found.end(), same), found.end());
    }
    // Positions run from 1 without gaps in a sound file; the first one missing is reported.
    int missing = 0;
    int expected = 1;
    for (const NumberedValue& entry : found) {
        if (entry.Position > count)
            break;
        if (entry.Position != expected && missing == 0)
            missing = expected;
        expected = entry.Position + 1;
        if (const std::optional<int> id = Number(element, entry.Attribute))
            values.push_back({entry.Position, *id});
    }
    if (expected <= count && missing == 0)
        missing = expected;
    if (missing != 0) {
        const QString name = QString::fromUtf8(stem.data(), static_cast<qsizetype>(stem.size())) + QString::number(missing);
        Warn(element, FormatChecked(LangText("MSG_VX_BRAK_ATRYBUTU"), {QString::fromUtf8(element.name()), name}));
    }
}

int TrevmoorReader::DefaultPhoto(const pugi::xml_node& element, const AttributeText& attribute)
{
    int id = -1;
    ReadNumber(element, attribute, id);
    if (id != -1 && m_readPhotos && m_photoIndex.Find(id) < 0) {
        Warn(element, FormatChecked(LangText("MSG_VX_BRAK_ZDJECIA_O_ID"), {QString::fromUtf8(element.name()), qint64(id)}));
        return -1;
    }
    m_base.RegisterPhotoId(id);
    return id;
}

bool TrevmoorReader::Duplicate(const pugi::xml_node& element, int id, bool seen)
{
    if (id == -1 || !seen)
        return false;
    Warn(element, FormatChecked(LangText("MSG_VX_POWTORZONY_ID"), {qint64(id), QString::fromUtf8(element.name())}));
    return true;
}

void TrevmoorReader::ReadPlaces(const pugi::xml_node& section)
{
    for (const pugi::xml_node& element : section.children("Miejsce")) {
        const pugi::xml_attribute name = element.attribute("NAZ");
        const VX_Miejsce place(Text(AttributeText(element.attribute("MSC"))), Text(AttributeText(name)));
        m_base.AddPlace(place);
        m_placeText.Get(name.value(), [&place](std::string_view) { return PlaceWithoutEmptyParts(place.FullText); });
    }
}

void TrevmoorReader::ReadGraveCards(const pugi::xml_node& section)
{
    for (const pugi::xml_node& element : section.children("KartaG")) {
        VX_KartaG card;
        card.Dotyczy = Text(AttributeText(element.attribute("Dotyczy")));
        // Framed by commas, so that ",17," finds 17 and not 1 or 7.
        if (!card.Dotyczy.isEmpty())
            card.Dotyczy = u',' + card.Dotyczy + u',';
        card.CmNazwa = Text(AttributeText(element.attribute("CmNazwa")));
        card.CmAdres = Text(AttributeText(element.attribute("CmAdres")));
        card.CmKwatera = Text(AttributeText(element.attribute("CmKwatera")));
        m_base.AddGraveCard(card);
    }
}

void TrevmoorReader::ReadPersons(const pugi::xml_node& section)
{
    const SlotMap& slots = PersonSlots();
    std::vector<NumberedValue> families;
    std::vector<NumberedId> ids;
    for (const pugi::xml_node& element : ConsumedChildren(section, "Osoba")) {
        AttributeText field[P_Count];
        AttributeText extra[kExtraCount];
        std::uint32_t extraFound = 0; // bit i: extra[i] is set
        families.clear();
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            const AttributeSlot* slot = slots.Find(name);
            if (!slot) {
                if (const std::optional<int> position = NumberedName(name, "ROD_"))
                    families.push_back({*position, AttributeText(name, attribute.value())});
                continue;
            }
            // The first of two attributes of one name counts.
            if (slot->Field >= 0 && !field[slot->Field])
                field[slot->Field] = AttributeText(name, attribute.value());
            if (slot->Extra >= 0 && !(extraFound & (1u << slot->Extra))) {
                extra[slot->Extra] = AttributeText(name, attribute.value());
                extraFound |= 1u << slot->Extra;
            }
        }

        VX_Osoba person;
        ReadNumber(element, field[P_ID], person.Id);
        if (Duplicate(element, person.Id, m_base.FindPerson(person.Id) != nullptr))
            continue;
        if (field[P_ImiePierwsze])
            person.GivenNames = Shared(field[P_ImiePierwsze]);
        if (field[P_ImieDrugie] && m_base.SecondGivenNames)
            person.GivenNames = QString(person.GivenNames % u' ' % Text(field[P_ImieDrugie])).trimmed();
        if (field[P_Nazwisko])
            person.Surname = Shared(field[P_Nazwisko]);
        if (field[P_Rodowe])
            person.MaidenName = Shared(field[P_Rodowe]);
        if (field[P_Dataur])
            person.BirthDate = Date(element, field[P_Dataur]);
        if (field[P_Miejsceur])
            person.BirthPlace = Place(field[P_Miejsceur]);
        ReadNumber(element, field[P_Zmarla], person.Deceased);
        if (field[P_Datazg])
            person.DeathDate = Date(element, field[P_Datazg]);
        if (field[P_Miejscezg])
            person.DeathPlace = Place(field[P_Miejscezg]);
        if (field[P_Miejscepochowku])
            person.BurialPlace = Place(field[P_Miejscepochowku]);
        if (field[P_Identyfikator])
            person.Identifier = Text(field[P_Identyfikator]);
        ReadNumber(element, field[P_Plec], person.Sex);
        int familyCount = 0;
        ReadNumber(element, field[P_ROD], familyCount);
        NumberedList(element, families, familyCount, "ROD_", ids);
        person.Families.reserve(static_cast<qsizetype>(ids.size()));
        for (const NumberedId& entry : ids) {
            person.Families.append(entry.Id);
            m_unionRefs.emplace_back(m_base.PersonCount(), entry.Id);
        }
        if (field[P_IdZdjecieDomyslne])
            person.DefaultPhoto = DefaultPhoto(element, field[P_IdZdjecieDomyslne]);
        if (extraFound) {
            int extras = 0;
            for (std::uint32_t bits = extraFound; bits; bits &= bits - 1)
                extras += *extra[std::countr_zero(bits)].Value != '\0';
            person.Attributes.reserve(extras);
            const char* identifier = field[P_Identyfikator].Value;
            // In the order of the attribute names, whatever the file's order.
            for (std::uint32_t bits = extraFound; bits; bits &= bits - 1) {
                const int i = std::countr_zero(bits);
                // "ID" usually repeats the identifier: equal texts share one.
                if (identifier && std::strcmp(extra[i].Value, identifier) == 0)
                    person.AddAttribute(m_base.AttributeNames.at(i), person.Identifier);
                else
                    person.AddAttribute(m_base.AttributeNames.at(i),
                                        kExtraRepeats[i] ? Shared(extra[i]) : Text(extra[i]));
            }
        }

        m_base.HighestId = std::max(m_base.HighestId, person.Id);
        m_base.AddPerson(std::move(person));
        m_personOffsets.push_back(element.offset_debug());
    }
}

void TrevmoorReader::ReadFamilies(const pugi::xml_node& section)
{
    const auto& slots = FamilySlots();
    std::vector<NumberedValue> children;
    std::vector<int> adopted;
    std::vector<int> named;
    std::vector<int> mentions;
    std::vector<bool> dropped;
    std::vector<NumberedId> ids;
    for (const pugi::xml_node& element : ConsumedChildren(section, "Rodzina")) {
        AttributeText field[F_Count];
        children.clear();
        adopted.clear();
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            if (const FamilySlot* slot = slots.Find(name)) {
                if (!field[slot->Field])
                    field[slot->Field] = AttributeText(name, attribute.value());
                continue;
            }
            bool isAdoption = false;
            if (const std::optional<int> position = NumberedName(name, "DZI_", &isAdoption)) {
                if (isAdoption)
                    adopted.push_back(*position);
                else
                    children.push_back({*position, AttributeText(name, attribute.value())});
            }
        }

        VX_Rodzina family;
        ReadNumber(element, field[F_ID], family.Id);
        if (Duplicate(element, family.Id, m_base.FindFamily(family.Id) != nullptr))
            continue;
        ReadNumber(element, field[F_Maz], family.Husband);
        ReadNumber(element, field[F_Zona], family.Wife);
        ReadNumber(element, field[F_TYPE_F], family.UnionType);
        if (field[F_SK_N])
            family.MarriageText = Text(field[F_SK_N]);
        if (field[F_SK_D])
            family.MarriageDate = Date(element, field[F_SK_D]);
        if (field[F_SK_P])
            family.MarriagePlace = Place(field[F_SK_P]);
        ReadNumber(element, field[F_END], family.EndOfUnion);
        if (field[F_END_D])
            family.EndDate = Date(element, field[F_END_D]);
        if (field[F_END_P])
            family.EndPlace = Place(field[F_END_P]);
        if (field[F_IdZdjecieDom])
            family.DefaultPhoto = DefaultPhoto(element, field[F_IdZdjecieDom]);

        // Nobody stands twice in one union: a wife who is the husband, or a child who is a
        // partner or listed before, is kept at the first mention only.
        if (family.Wife != -1 && family.Wife == family.Husband) {
            Warn(element, FormatChecked(LangText("MSG_VX_OSOBA_DWA_RAZY"), {qint64(family.Wife)}));
            family.Wife = -1;
        }
        int childCount = 0;
        ReadNumber(element, field[F_DZI], childCount);
        NumberedList(element, children, childCount, "DZI_", ids);
        // Adopted children are left out of the union's children.
        std::sort(adopted.begin(), adopted.end());
        std::erase_if(ids, [&adopted](const NumberedId& child) {
            return std::binary_search(adopted.begin(), adopted.end(), child.Position);
        });
        // Mentions in order (partners first), sorted by id: a later mention of an id is dropped.
        named.clear();
        named.push_back(family.Husband);
        named.push_back(family.Wife);
        for (const NumberedId& child : ids)
            named.push_back(child.Id);
        mentions.resize(named.size());
        std::iota(mentions.begin(), mentions.end(), 0);
        std::stable_sort(mentions.begin(), mentions.end(), [&named](int a, int b) { return named[a] < named[b]; });
        dropped.assign(named.size(), false);
        for (std::size_t i = 1; i < mentions.size(); ++i) {
            if (named[mentions[i]] != -1 && named[mentions[i]] == named[mentions[i - 1]])
                dropped[mentions[i]] = true;
        }
        family.Children.reserve(static_cast<qsizetype>(ids.size()));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (dropped[i + 2])
                Warn(element, FormatChecked(LangText("MSG_VX_OSOBA_DWA_RAZY"), {qint64(ids[i].Id)}));
            else
                family.AddChild(ids[i].Id);
        }

        const int index = m_base.FamilyCount();
        if (family.Husband != -1)
            m_personRefs.emplace_back(index, family.Husband);
        if (family.Wife != -1)
            m_personRefs.emplace_back(index, family.Wife);
        for (int child : family.Children)
            m_personRefs.emplace_back(index, child);
        m_base.AddFamily(std::move(family));
        m_familyOffsets.push_back(element.offset_debug());
    }
}

void TrevmoorReader::ReadPhotos(const pugi::xml_node& section)
{
    for (const pugi::xml_node& element : section.children("Zdjecie")) {
        const AttributeText idAttribute(element.attribute("ID"));
        if (!idAttribute)
            continue;
        const std::optional<int> id = Number(element, idAttribute);
        if (!id || Duplicate(element, *id, m_photoIndex.Find(*id) >= 0))
            continue;
        m_photoIndex.Insert(*id, static_cast<int>(m_photos.size()));
        m_photos.emplace_back(*id, AttributeText(element.attribute("Plik")));
    }
}

void TrevmoorReader::SetPhotoPaths()
{
    // Only photos that a person or union names as its default photo are kept; two records
    // of one id get the path on the first, which every look-up finds.
    for (const auto& [id, path] : m_photos) {
        VX_Miltimedia* photo = m_base.FindPhoto(id);
        if (photo && path)
            photo->Path = Text(path);
    }
}

void TrevmoorReader::DropDanglingReferences()
{
    for (const auto& [index, familyId] : m_unionRefs) {
        if (!m_base.FindFamily(familyId)) {
            Warn(m_personOffsets[index], FormatChecked(LangText("MSG_VX_BRAK_ZWIAZKU_O_ID"), {qint64(familyId)}));
            m_base.PersonAt(index).Families.removeAll(familyId);
        }
    }
    bool childDropped = false;
    for (const auto& [index, personId] : m_personRefs) {
        if (personId != -1 && m_base.FindPerson(personId))
            continue;
        Warn(m_familyOffsets[index], FormatChecked(LangText("MSG_VX_BRAK_OSOBY_O_ID"), {qint64(personId)}));
        VX_Rodzina& family = m_base.FamilyAt(index);
        if (family.Husband == personId)
            family.Husband = -1;
        if (family.Wife == personId)
            family.Wife = -1;
        childDropped |= family.Children.removeAll(personId) > 0;
    }
    if (childDropped)
        m_base.RebuildIndexes();
}

void TrevmoorReader::Read()
{
    pugi::xml_document& doc = m_file.Document();
    pugi::xml_node root = doc.child("BazaVX8");
    if (!root)
        root = doc.child("BazaVXGeno");
    if (!root)
        throw ReadFault{LangText("MSG_VX_ZLY_KORZEN"), -1};

    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Pole" + QByteArray::number(i + 1);
        m_base.FieldLabels[i] = Text(AttributeText(root.attribute(name.constData())));
    }

    const pugi::xml_node persons = root.child("Osoby");
    if (!persons)
        throw ReadFault{LangText("MSG_VX_BRAK_SEKCJI_OSOBY"), root.offset_debug()};
    const pugi::xml_node families = root.child("Rodziny");

    if (const pugi::xml_node places = root.child("Miejsca"); places && m_base.UsePlaceList)
        ReadPlaces(places);
    if (const pugi::xml_node cards = root.child("KartyG"); cards && m_base.UseGraveCards)
        ReadGraveCards(cards);
    // Photos first, so that a default photo the file lacks is known when it is named.
    const pugi::xml_node photos = root.child("Zdjecia");
    if (photos && m_readPhotos)
        ReadPhotos(photos);

    // Counting first keeps the two large lists from growing step by step.
    const auto count = [](const pugi::xml_node& section, const char* name) {
        const auto range = section.children(name);
        return static_cast<int>(std::distance(range.begin(), range.end()));
    };
    const int personCount = count(persons, "Osoba");
    m_base.ReservePersons(personCount);
    m_personOffsets.reserve(static_cast<std::size_t>(personCount));
    ReadPersons(persons);
    if (families) {
        m_base.ReserveFamilies(count(families, "Rodzina"));
        ReadFamilies(families);
    }
    SetPhotoPaths();
    DropDanglingReferences();
    m_base.FinishLoad();
}

} // namespace

bool VX_Baza::LoadXml(const QString& fileName, bool readPhotos)
{
    Clear();
    HighestId = 0;
    bool ok = false;
    try {
        VX_XmlFile file;
        QString error;
        if (!file.Load(fileName, error)) {
            LastError = error;
        } else {
            try {
                TrevmoorReader(*this, file, readPhotos).Read();
                ok = true;
            } catch (const ReadFault& fault) {
                LastError = fault.Offset < 0
                    ? FormatChecked(fault.Detail, {fileName})
                    : FormatChecked(LangText("MSG_VX_BLAD_W_WIERSZU"),
                                    {fileName, qint64(file.LineAt(fault.Offset)), fault.Detail});
            }
        }
    } catch (const std::bad_alloc&) {
        LastError = FormatChecked(LangText("MSG_VX_BRAK_PAMIECI"), {fileName});
    } catch (const std::exception& e) {
        LastError = FormatChecked(LangText("MSG_VX_NIEOCZEKIWANY_BLAD"), {fileName, QString::fromLocal8Bit(e.what())});
    }
    // The document's many small blocks are free now; give them back to the system.
    ReleaseFreeMemory();
    if (!ok) {
        Clear();
        HighestId = 0;
        FieldLabels = {};
        return false;
    }
    LastXmlFile = fileName;
    return true;
}
