#include "platform/pdf/PdfFontRegistry.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstring>

namespace {

// Font files by style; a style without a file is drawn from the regular file with Qt's
// synthetic bold or slant.
struct FaceFiles {
    const char* Family;
    const char* Regular;
    const char* Bold;
    const char* Italic;
    const char* BoldItalic;
    bool Symbol;
};

// Faces Linux lacks, drawn with free faces of Debian packages (installed by scripts/deps.sh);
// projects keep the original names.
// - Tahoma: DejaVu Sans Condensed (fonts-dejavu-extra). fonts-wine's tahoma.ttf has no italic
//   and its tahomabd.ttf holds regular outlines; DejaVu Sans Condensed has a real bold, italic
//   and bold italic, every Polish letter, sets a Polish sample within 2 % of Tahoma's width and
//   keeps a line spacing (1.16 em) close to Tahoma's (1.21 em).
// - Segoe Print: Comic Neue (fonts-comic-neue), a casual hand-lettered face in four styles with
//   the Polish letters; Debian's other free handwriting faces lack ą, ę, ł and the rest.
// - Wingdings: fonts-wine's wingding.ttf, a symbol font with the same character codes but only
//   a few dozen of the glyphs; the others come from the symbol fallback face below.
constexpr FaceFiles kSubstitutes[] = {
    {"Tahoma",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-BoldOblique.ttf", false},
    {"Segoe Print",
     "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
     "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
     "/usr/share/fonts/opentype/comic-neue/ComicNeue-Italic.otf",
     "/usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf", false},
    {"Wingdings", "/usr/share/wine/fonts/wingding.ttf", nullptr, nullptr, nullptr, true},
};

// The fallback face: DejaVu Sans covers Latin, Greek, Cyrillic and most symbols
// (fonts-dejavu-core, and fonts-dejavu-extra for the oblique styles).
constexpr FaceFiles kFallback = {
    "DejaVu Sans",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf", false};

// The symbols wingding.ttf lacks, as their Unicode characters: Symbola (fonts-symbola) draws
// every one Unicode has but the Devanagari om.
constexpr FaceFiles kSymbolFallback = {
    "Symbola", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", nullptr, nullptr,
    nullptr, false};

const FaceFiles* FindSubstitute(const QString& family)
{
    for (const FaceFiles& f : kSubstitutes) {
        if (family.compare(QLatin1String(f.Family), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QString FileFor(const FaceFiles& files, bool bold, bool italic)
{
    const char* path = files.Regular;
    if (bold && italic && files.BoldItalic)
        path = files.BoldItalic;
    else if (bold && !italic && files.Bold)
        path = files.Bold;
    else if (!bold && italic && files.Italic)
        path = files.Italic;
    return QString::fromLatin1(path);
}

// Measuring and drawing never shape (shaping turns "fi" into a ligature glyph that text
// extraction returns as U+FB01), never hint, never kern (widths add up word by word) and never
// merge in another face for a missing glyph: the layout picks the fallback face itself.
void Configure(QFont& font)
{
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging
                                               | QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setPointSizeF(12.0);
}

int BigEndian16(const QByteArray& table, int offset, bool isSigned)
{
    if (table.size() < offset + 2)
        return 0;
    const auto hi = static_cast<unsigned char>(table.at(offset));
    const auto lo = static_cast<unsigned char>(table.at(offset + 1));
    const int value = (hi << 8) | lo;
    return isSigned && value >= 0x8000 ? value - 0x10000 : value;
}

void ReadMetrics(PdfFace& face)
{
    const QByteArray head = face.Raw.fontTable("head");
    const QByteArray hhea = face.Raw.fontTable("hhea");
    const QByteArray os2 = face.Raw.fontTable("OS/2");
    int unitsPerEm = BigEndian16(head, 18, false);
    if (unitsPerEm <= 0)
        unitsPerEm = qRound(face.Raw.unitsPerEm());
    if (unitsPerEm <= 0)
        return;
    int ascent = BigEndian16(hhea, 4, true);
    int descent = -BigEndian16(hhea, 6, true);
    int gap = BigEndian16(hhea, 8, true);
    if (ascent <= 0 && descent <= 0) {
        ascent = BigEndian16(os2, 74, false);
        descent = BigEndian16(os2, 76, false);
        gap = 0;
    }
    if (ascent <= 0)
        return;
    face.Ascent = double(ascent) / unitsPerEm;
    face.Descent = double(qMax(descent, 0)) / unitsPerEm;
    face.LineGap = double(qMax(gap, 0)) / unitsPerEm;
}

bool HasGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

constexpr char32_t kLow = 0x300; // Latin, Latin-1 and the Latin extensions: a plain table

// The one device every text is measured on: 72 dots per inch, so a point is a pixel.
QPaintDevice* MeasureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QFont Sized(const QFont& font, double size)
{
    QFont sized = font;
    sized.setPointSizeF(size);
    return sized;
}

} // namespace

PdfAdvances::PdfAdvances(const QFont& font, double size)
    : m_font(Sized(font, size))
    , m_metrics(m_font, MeasureDevice())
    , m_low(kLow, -1.0)
{
}

const QRawFont& PdfAdvances::Raw() const
{
    if (!m_raw.isValid()) {
        // the font's pixel size follows the screen's resolution; the page's is 72 dots per inch
        m_raw = QRawFont::fromFont(m_font);
        m_raw.setPixelSize(m_font.pointSizeF());
    }
    return m_raw;
}

double PdfAdvances::Of(char32_t c) const
{
    if (c < kLow) {
        double& known = m_low[c];
        if (known < 0.0)
            known = m_metrics.horizontalAdvance(QChar(c));
        return known;
    }
    const auto it = m_other.constFind(c);
    if (it != m_other.constEnd())
        return it.value();
    const char32_t text[] = {c};
    const double advance = m_metrics.horizontalAdvance(QString::fromUcs4(text, 1));
    m_other.insert(c, advance);
    return advance;
}

const PdfAdvances& PdfFace::AdvancesAt(double size) const
{
    quint64 key = 0;
    static_assert(sizeof(key) == sizeof(size));
    std::memcpy(&key, &size, sizeof(key));
    auto it = m_advances.find(key);
    if (it == m_advances.end())
        it = m_advances.insert(key, std::make_shared<PdfAdvances>(Font, size));
    return *it.value();
}

bool PdfFace::Supports(char32_t c) const
{
    auto lookUp = [this](char32_t ch) {
        if (Raw.supportsCharacter(uint(ch)))
            return true;
        return Symbol && ch < 0x100 && Raw.supportsCharacter(uint(0xF000 + ch));
    };
    if (c < 0x10000) {
        if (m_bmpCoverage.empty())
            m_bmpCoverage.assign(0x10000, 0);
        unsigned char& state = m_bmpCoverage[c];
        if (state == 0)
            state = lookUp(c) ? 1 : 2;
        return state == 1;
    }
    const auto it = m_otherCoverage.constFind(c);
    if (it != m_otherCoverage.constEnd())
        return it.value();
    const bool yes = lookUp(c);
    m_otherCoverage.insert(c, yes);
    return yes;
}

PdfFontRegistry& PdfFontRegistry::Instance()
{
    static PdfFontRegistry registry;
    return registry;
}

QStringList PdfFontRegistry::SubstitutedFamilies()
{
    QStringList families;
    for (const FaceFiles& files : kSubstitutes)
        families << QString::fromLatin1(files.Family);
    return families;
}

QString PdfFontRegistry::Key(const QString& family, bool bold, bool italic)
{
    return family.trimmed().toLower() + QLatin1Char('|') + QLatin1Char(bold ? 'b' : '-')
        + QLatin1Char(italic ? 'i' : '-');
}

const PdfFace* PdfFontRegistry::Face(const QString& family, bool bold, bool italic)
{
    if (!HasGui())
        return nullptr;
    const QString key = Key(family, bold, italic);
    const auto it = m_byKey.constFind(key);
    if (it != m_byKey.constEnd())
        return it.value() ? it.value() : Fallback(bold, italic);

    const PdfFace* face = nullptr;
    if (const FaceFiles* files = FindSubstitute(family.trimmed())) {
        face = LoadFile(FileFor(*files, bold, italic), bold, italic, files->Symbol);
    } else if (!family.trimmed().isEmpty()) {
        face = LoadInstalled(family.trimmed(), bold, italic);
    }
    m_byKey.insert(key, face);
    return face ? face : Fallback(bold, italic);
}

const PdfFace* PdfFontRegistry::Fallback(bool bold, bool italic)
{
    if (!HasGui())
        return nullptr;
    const QString key = QStringLiteral("\x01fallback") + Key(QString(), bold, italic);
    const auto it = m_byKey.constFind(key);
    if (it != m_byKey.constEnd())
        return it.value();
    const PdfFace* face = LoadFile(FileFor(kFallback, bold, italic), bold, italic);
    if (!face && (bold || italic))
        face = Fallback(false, false);
    if (!face)
        face = LastResort();
    m_byKey.insert(key, face);
    return face;
}

const PdfFace* PdfFontRegistry::SymbolFallback()
{
    if (!HasGui())
        return nullptr;
    const QString key = QStringLiteral("\x01symbols");
    const auto it = m_byKey.constFind(key);
    if (it != m_byKey.constEnd())
        return it.value();
    const PdfFace* face = LoadFile(FileFor(kSymbolFallback, false, false), false, false);
    if (!face)
        face = Fallback(false, false);
    m_byKey.insert(key, face);
    return face;
}

// Loads one file and finds the family and style under which Qt draws exactly that file
// (compared by the file's own head table), so no similar installed face can slip in. A style
// the file lacks is synthesised by Qt from it.
const PdfFace* PdfFontRegistry::LoadFile(const QString& path, bool bold, bool italic, bool symbol)
{
    const QRawFont fileRaw(path, 12.0, QFont::PreferNoHinting);
    if (!fileRaw.isValid())
        return nullptr;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return nullptr;
    const QByteArray fileHead = fileRaw.fontTable("head");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);

    for (const QString& family : families) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QFont font(family);
            if (attempt == 0) {
                font.setWeight(fileRaw.weight() >= QFont::DemiBold || bold ? QFont::Bold
                                                                           : QFont::Normal);
                font.setStyle(fileRaw.style() != QFont::StyleNormal || italic
                                  ? QFont::StyleItalic
                                  : QFont::StyleNormal);
            } else {
                font.setStyleName(fileRaw.styleName());
            }
            Configure(font);
            const QRawFont drawn = QRawFont::fromFont(font);
            if (!drawn.isValid() || drawn.fontTable("head") != fileHead)
                continue;
            auto face = std::make_unique<PdfFace>();
            face->FilePath = path;
            face->Symbol = symbol;
            face->Font = font;
            face->Raw = drawn;
            const QFontInfo info(font);
            face->Name = info.family() + QLatin1Char(' ') + info.styleName();
            ReadMetrics(*face);
            m_faces.push_back(std::move(face));
            return m_faces.back().get();
        }
    }
    return nullptr;
}

const PdfFace* PdfFontRegistry::LoadInstalled(const QString& family, bool bold, bool italic)
{
    if (!QFontDatabase::hasFamily(family))
        return nullptr;
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    Configure(font);
    const QFontInfo info(font);
    if (info.family().compare(family, Qt::CaseInsensitive) != 0)
        return nullptr;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return nullptr;
    auto face = std::make_unique<PdfFace>();
    face->Font = font;
    face->Raw = raw;
    face->Name = info.family() + QLatin1Char(' ') + info.styleName();
    ReadMetrics(*face);
    m_faces.push_back(std::move(face));
    return m_faces.back().get();
}

// Without the fallback files: Qt's default family, still without fontconfig's glyph merging.
const PdfFace* PdfFontRegistry::LastResort()
{
    QFont font;
    Configure(font);
    auto face = std::make_unique<PdfFace>();
    face->Font = font;
    face->Raw = QRawFont::fromFont(font);
    face->Name = QFontInfo(font).family();
    if (face->Raw.isValid())
        ReadMetrics(*face);
    m_faces.push_back(std::move(face));
    return m_faces.back().get();
}
