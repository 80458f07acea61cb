// Makes the help PDF that the help menu opens, with the program's own PDF writer, from the
// guide's texts: a contents page, then each text from a new page.
//
//   lm_make_help <help.pdf> <text>...
//
// A text is UTF-8, one block a line: "= " its title (its first line), "# " a chapter,
// "## " a section, "- " a list item, two leading blanks a line kept as it stands (examples
// of files), anything else a paragraph; empty lines are left out.

#include "platform/pdf/PdfDocument.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

enum class Kind { Title, Chapter, Section, Item, Verbatim, Paragraph };

struct Block {
    Kind Type;
    QString Text;
};

struct Part {
    QString Title;
    std::vector<Block> Blocks;
};

struct Style {
    bool Bold;
    double Size;
    double Before; // space above the block
};

constexpr double kPageWidth = 595.2755905511812; // A4
constexpr double kPageHeight = 841.8897637795276;
constexpr double kMargin = 62.0;
constexpr double kTop = 64.0;
constexpr double kBottom = 64.0;
constexpr double kIndent = 14.0;
const QString kFace = QStringLiteral("Tahoma");
const QString kProducts = QStringLiteral("Lindmarrow · Fenwarden · Ostrelle");

Style StyleOf(Kind kind)
{
    switch (kind) {
    case Kind::Title:
        return {true, 22.0, 0.0};
    case Kind::Chapter:
        return {true, 15.0, 16.0};
    case Kind::Section:
        return {true, 11.5, 9.0};
    case Kind::Item:
        return {false, 10.0, 2.5};
    case Kind::Verbatim:
        return {false, 9.5, 0.0};
    case Kind::Paragraph:
        break;
    }
    return {false, 10.0, 5.0};
}

bool ReadPart(const QString& fileName, Part& part)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "lm_make_help: %s: %s\n", qPrintable(fileName), qPrintable(file.errorString()));
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(QStringLiteral("= ")))
            part.Title = line.mid(2).trimmed();
        else if (line.startsWith(QStringLiteral("## ")))
            part.Blocks.push_back({Kind::Section, line.mid(3).trimmed()});
        else if (line.startsWith(QStringLiteral("# ")))
            part.Blocks.push_back({Kind::Chapter, line.mid(2).trimmed()});
        else if (line.startsWith(QStringLiteral("- ")))
            part.Blocks.push_back({Kind::Item, line.mid(2).trimmed()});
        else if (line.startsWith(QStringLiteral("  ")))
            part.Blocks.push_back({Kind::Verbatim, line.trimmed()});
        else
            part.Blocks.push_back({Kind::Paragraph, line.trimmed()});
    }
    if (part.Title.isEmpty()) {
        std::fprintf(stderr, "lm_make_help: %s: no \"= \" title line\n", qPrintable(fileName));
        return false;
    }
    return true;
}

// Lays the parts out page after page; the first page is left for the contents.
class HelpWriter {
public:
    HelpWriter()
    {
        m_doc.SetPageSize(kPageWidth, kPageHeight);
        m_regular = m_doc.AddFont(kFace);
        m_bold = m_doc.AddFont(kFace + QStringLiteral(" [Bold]"));
    }

    void Write(const Part& part)
    {
        m_running = part.Title;
        NewPage();
        Draw({Kind::Title, part.Title});
        m_contents.push_back({part.Title, true, m_doc.SelectedPage()});
        for (size_t i = 0; i < part.Blocks.size(); ++i) {
            const Block& block = part.Blocks[i];
            // A heading keeps its first lines of text with it.
            if (block.Type == Kind::Chapter || block.Type == Kind::Section) {
                const double next = i + 1 < part.Blocks.size() ? Height(part.Blocks[i + 1]) : 0.0;
                if (m_y + StyleOf(block.Type).Before + Height(block) + std::min(next, 40.0) > kPageHeight - kBottom)
                    NewPage();
                if (block.Type == Kind::Chapter)
                    m_contents.push_back({block.Text, false, m_doc.SelectedPage()});
            }
            Draw(block);
        }
    }

    bool Save(const QString& fileName)
    {
        DrawContents();
        m_doc.SetInformation(pdfopt::InfoTitle, kProducts);
        if (m_doc.Save(fileName))
            return true;
        std::fprintf(stderr, "lm_make_help: %s: %s\n", qPrintable(fileName), qPrintable(m_doc.LastError()));
        return false;
    }

private:
    struct Entry {
        QString Text;
        bool Part;
        int Page;
    };

    void Use(const Style& style, double grey = 0.0)
    {
        m_doc.SelectFont(style.Bold ? m_bold : m_regular);
        m_doc.SetTextSize(style.Size);
        m_doc.SetTextColor(grey, grey, grey);
        m_doc.SetTextAlign(0);
    }

    double Width(Kind kind) const { return kPageWidth - 2 * kMargin - (kind == Kind::Item || kind == Kind::Verbatim ? kIndent : 0.0); }

    double Height(const Block& block)
    {
        Use(StyleOf(block.Type));
        return m_doc.WrappedLineCount(Width(block.Type), block.Text) * m_doc.LineHeight();
    }

    // A page after the contents page, with the part's title at its top and its number at
    // its foot.
    void NewPage()
    {
        m_doc.AddPage();
        Use({false, 8.5, 0.0}, 0.45);
        m_doc.SetTextAlign(2);
        m_doc.DrawTextBox(kMargin, kTop - 30.0, kPageWidth - 2 * kMargin, 12.0, kProducts + QStringLiteral(" – ") + m_running, 4);
        m_doc.SetTextAlign(1);
        m_doc.DrawTextBox(kMargin, kPageHeight - kBottom + 24.0, kPageWidth - 2 * kMargin, 12.0,
                          QString::number(m_doc.SelectedPage()), 4);
        m_y = kTop;
    }

    void Draw(const Block& block)
    {
        const Style style = StyleOf(block.Type);
        const double width = Width(block.Type);
        Use(style);
        const double lineHeight = m_doc.LineHeight();
        m_y += style.Before;
        const bool item = block.Type == Kind::Item;
        const double x = kMargin + (item || block.Type == Kind::Verbatim ? kIndent : 0.0);
        bool first = true;
        for (const QString& line : m_doc.WrappedLines(width, block.Text)) {
            if (m_y + lineHeight > kPageHeight - kBottom) {
                NewPage();
                Use(style);
            }
            if (first && item)
                m_doc.DrawTextBox(kMargin + 3.0, m_y, kIndent, lineHeight, QStringLiteral("•"), 4);
            first = false;
            m_doc.DrawTextBox(x, m_y, width, lineHeight, line, 4);
            m_y += lineHeight;
        }
        if (block.Type == Kind::Title)
            m_y += 6.0;
    }

    void DrawContents()
    {
        m_doc.SelectPage(1);
        double y = 150.0;
        Use({true, 26.0, 0.0});
        m_doc.SetTextAlign(1);
        m_doc.DrawTextBox(kMargin, y, kPageWidth - 2 * kMargin, 40.0, kProducts, 4);
        y += 70.0;
        for (const Entry& entry : m_contents) {
            const Style style = entry.Part ? Style{true, 13.0, 14.0} : Style{false, 10.0, 2.0};
            Use(style);
            y += style.Before;
            const double indent = entry.Part ? 0.0 : kIndent;
            const double width = kPageWidth - 2 * kMargin - indent;
            m_doc.DrawTextBox(kMargin + indent, y, width - 40.0, 20.0, entry.Text, 4);
            m_doc.SetTextAlign(2);
            m_doc.DrawTextBox(kMargin + indent, y, width, 20.0, QString::number(entry.Page), 4);
            y += m_doc.LineHeight();
        }
    }

    PdfDocument m_doc;
    int m_regular = 0;
    int m_bold = 0;
    double m_y = 0.0;
    QString m_running;
    std::vector<Entry> m_contents;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: lm_make_help <help.pdf> <text>...\n");
        return 1;
    }
    HelpWriter writer;
    for (const QString& fileName : arguments.mid(2)) {
        Part part;
        if (!ReadPart(fileName, part))
            return 1;
        writer.Write(part);
    }
    return writer.Save(arguments.at(1)) ? 0 : 1;
}
