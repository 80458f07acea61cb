#pragma once

#include "RendererFixture.h"

#include "platform/PdfTestTools.h"
#include "renderer/PageBackground.h"
#include "renderer/PageFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace renderertest {

// A book of A4 pages written to the build folder's renderer-pages/ (kept to be looked at)
// and read back with poppler.
class FrontPagesFixture : public RendererFixture {
protected:
    // Pages without a background picture, so that the pictures of a page are its own.
    void SetUp() override
    {
        SetUpA4Page();
        project->Tlo.Type = BackgroundNone;
    }

    // Opens a new page the way the book driver does for a section.
    void OpenPage(bool footerAndHeader = true)
    {
        PageFrame frame(draw);
        if (footerAndHeader)
            frame.BeginPage();
        else
            frame.BeginBarePage();
    }

    struct DrawnLine {
        QString Text;
        double Baseline = 0.0;  // page y
        double Size = 0.0;
        double Left = 0.0;      // page x of the line's start
        double Width = 0.0;
    };

    // Every text line drawn on a page, in drawing order.
    std::vector<DrawnLine> DrawnLines(int page) const
    {
        std::vector<DrawnLine> lines;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            for (const PdfTextLine& line : op->Lines)
                lines.push_back({line.Text, op->Transform.map(line.Baseline).y(), op->Size,
                                 op->Transform.map(line.Baseline).x(), line.Width});
        }
        return lines;
    }

    // The lines drawn in one text size.
    std::vector<DrawnLine> LinesOfSize(int page, double size) const
    {
        std::vector<DrawnLine> lines;
        for (const DrawnLine& line : DrawnLines(page)) {
            if (line.Size == size)
                lines.push_back(line);
        }
        return lines;
    }

    // Writes the pages drawn (the document's empty first page left out); the file's path.
    QString SaveBook(const QString& name)
    {
        Doc().DeletePages(1, 1);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
        QDir().mkpath(folder);
        const QString file = folder + u'/' + name + QStringLiteral(".pdf");
        EXPECT_TRUE(Doc().Save(file)) << qPrintable(Doc().LastError());
        return file;
    }

    // The text of every page, in reading order of the layout.
    static QStringList PageTexts(const QString& file)
    {
        const auto text = pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                                     QStringLiteral("UTF-8"), file, QStringLiteral("-")});
        EXPECT_EQ(text.ExitCode, 0) << qPrintable(text.Errors);
        QStringList pages = text.Output.split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    static int PageCountOf(const QString& file)
    {
        const auto info = pdftest::Run(QStringLiteral("pdfinfo"), {file});
        EXPECT_EQ(info.ExitCode, 0) << qPrintable(info.Errors);
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.Output);
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }
};

} // namespace renderertest
