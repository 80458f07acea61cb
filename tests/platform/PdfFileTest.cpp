// End-to-end checks of written files with poppler and qpdf.
#include "PdfTestTools.h"

#include "platform/pdf/PdfDocument.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kPolish = QStringLiteral("Zażółć gęślą jaźń – ŻÓŁTA ĆMA");
const QString kLigatures = QStringLiteral("fi fl office waffle firma flaga");

QString SamplePicture(const QTemporaryDir& dir)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 40));
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 15, QColor(20, 120, 220));
    painter.end();
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    image.save(path);
    return path;
}

// Two pages: A4 portrait with text in three faces, shapes and a picture; a landscape page.
void DrawSample(PdfDocument& doc, const QString& picture)
{
    doc.SetPageSize(595.28, 841.89);
    const int regular = doc.AddFont(QStringLiteral("Tahoma"));
    const int bold = doc.AddFont(QStringLiteral("Tahoma [Bold]"));
    const int print = doc.AddFont(QStringLiteral("Segoe Print"));
    doc.SelectFont(regular);
    doc.SetTextSize(14);
    doc.DrawTextBox(50, 50, 500, 20, kPolish, pdfopt::TextBoxTopNoWrap);
    doc.SelectFont(bold);
    doc.DrawTextBox(50, 80, 500, 20, kLigatures, pdfopt::TextBoxTopNoWrap);
    doc.SelectFont(print);
    doc.SetTextColor(0.2, 0.3, 0.6);
    doc.DrawTextBox(50, 110, 500, 20, QStringLiteral("Pismo odręczne"), pdfopt::TextBoxTopNoWrap);

    doc.SetLineWidth(2);
    doc.SetLineColor(0.1, 0.5, 0.1);
    doc.SetFillColor(0.9, 0.9, 0.5);
    doc.DrawBox(50, 160, 200, 100, pdfopt::ShapeFillStroke);
    doc.DrawRoundedBox(300, 160, 200, 100, 15, pdfopt::ShapeFillStroke);
    doc.SetLineDash(6, 3);
    doc.DrawLine(50, 300, 500, 300);
    doc.SetLineDash(0, 0);
    doc.NewAxialShader(QStringLiteral("g"), 50, 0, 1, 0, 0, 250, 0, 0, 0, 1, 0);
    doc.SetFillShader(QStringLiteral("g"));
    doc.DrawBox(50, 330, 200, 80, pdfopt::ShapeFill);
    doc.SetFillColor(0.3, 0.6, 0.9);
    doc.DrawPie(400, 380, 50, 0, 120, 1, pdfopt::ShapeFillStroke);
    doc.StartPath(50, 450);
    doc.AddCurveToPath(150, 400, 250, 500, 350, 450);
    doc.DrawPath(pdfopt::ShapeStroke);
    doc.AddImageFromFile(picture, pdfopt::ImageOpaque);
    doc.DrawImage(50, 500, 160, 120);

    doc.AddPage();
    doc.SetPageSize(841.89, 595.28);
    doc.SelectFont(regular);
    doc.SetTextColor(0, 0, 0);
    doc.DrawTextBox(50, 50, 700, 20, QStringLiteral("Strona druga"), pdfopt::TextBoxTop);
}

class PdfFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("SOURCE_DATE_EPOCH", "1700000000");
    }
    void TearDown() override { qunsetenv("SOURCE_DATE_EPOCH"); }

    QString WriteSample()
    {
        PdfDocument doc;
        DrawSample(doc, SamplePicture(dir));
        doc.SetInformation(pdfopt::InfoTitle, QStringLiteral("Księga przodków"));
        doc.SetInformation(pdfopt::InfoCreator, QStringLiteral("Lindmarrow [www]"));
        doc.SetInformation(pdfopt::InfoProducer, QString());
        const QString path = dir.filePath(QStringLiteral("sample.pdf"));
        EXPECT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PdfFileTest, Scratch)
{
    const QString path = WriteSample();
    QFile::copy(path, QStringLiteral("/tmp/sample.pdf"));
}

} // namespace
