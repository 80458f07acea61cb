#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Advance widths of one face at one size, per character, as Qt sets them without shaping,
// hinting or kerning: a text's width is the sum of its characters' advances, which is also
// how Qt places them when it draws.
class PdfAdvances {
public:
    PdfAdvances(const QFont& font, double size);
    double Of(char32_t c) const;
    // The face at this size as drawn: glyphs are looked up in its character map only.
    const QRawFont& Raw() const;
    const QFont& Font() const { return m_font; }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    mutable QRawFont m_raw;
    mutable std::vector<double> m_low; // characters below kLow; negative: not measured yet
    mutable QHash<char32_t, double> m_other;
};

// One font file in one style, loaded so that text drawn with `Font` comes from exactly
// that file (Qt's writer embeds it), with its coverage and its own vertical metrics.
class PdfFace {
public:
    QString Name;       // family as drawn, with the style: "DejaVu Sans Condensed Bold"
    QString FilePath;   // empty for an installed family found through fontconfig
    QFont Font;         // family and style that resolve to this face; the size is set per use
    QRawFont Raw;       // the same face, for coverage and the metric tables
    bool Symbol = false;
    // Vertical metrics per point of size, from the font's hhea table (OS/2 when hhea is empty):
    // Qt rounds them at small sizes, which would make line heights jump between sizes.
    double Ascent = 0.8;
    double Descent = 0.2;  // positive: the depth below the baseline
    double LineGap = 0.0;

    // True when the face has a glyph for the character (for a symbol font also at U+F000 + c).
    bool Supports(char32_t c) const;
    // The advances at a size in points (kept for every size used).
    const PdfAdvances& AdvancesAt(double size) const;

private:
    mutable QHash<quint64, std::shared_ptr<PdfAdvances>> m_advances; // by the size's bits
    mutable std::vector<unsigned char> m_bmpCoverage; // 0 unknown, 1 yes, 2 no
    mutable QHash<char32_t, bool> m_otherCoverage;
};

// The fonts the documents draw with. Face names are those a project stores ("Tahoma",
// "Segoe Print", "Wingdings" or any installed family); faces Linux lacks are drawn with the
// substitutes of one table, and a character a face lacks comes from one fallback face, never
// from whatever fontconfig would pick. Needs a QGuiApplication.
class PdfFontRegistry {
public:
    static PdfFontRegistry& Instance();

    // The key one family and style is known by: the same for any case and surrounding blanks.
    static QString Key(const QString& family, bool bold, bool italic);
    // The faces Linux lacks that are drawn with substitutes ("Tahoma", "Segoe Print", "Wingdings").
    static QStringList SubstitutedFamilies();

    // The face for a family and style. An unknown family, or one whose files are missing,
    // gives the fallback face in that style. Null only when no QGuiApplication exists.
    const PdfFace* Face(const QString& family, bool bold, bool italic);
    // The face that supplies characters other faces lack (DejaVu Sans).
    const PdfFace* Fallback(bool bold, bool italic);
    // The face that supplies the symbols a symbol face lacks (Symbola), or the regular fallback
    // face when that is not installed.
    const PdfFace* SymbolFallback();

private:
    PdfFontRegistry() = default;
    const PdfFace* LoadFile(const QString& path, bool bold, bool italic, bool symbol = false);
    const PdfFace* LoadInstalled(const QString& family, bool bold, bool italic);
    const PdfFace* LastResort();

    std::vector<std::unique_ptr<PdfFace>> m_faces;
    QHash<QString, const PdfFace*> m_byKey; // lower-case family + style -> face (null: none)
};
