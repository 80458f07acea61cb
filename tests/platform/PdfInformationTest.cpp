// The document information read back from a written PDF: the program's own key beside the
// standard ones, and nothing from a file that is no PDF.
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfInformation.h"
#include "platform/pdf/PdfOptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Saves a document carrying a title and the program's project entry, then reads each entry back
// from the written file. A standard entry that was never set, and an entry number outside the
// known ones, both come back as an empty string.
TEST(PdfInformationTest, TheEntriesWrittenAreReadBack)
{
    QTemporaryDir dir;
    // The file name and the title contain non-ASCII letters, so the round trip also checks that
    // the path and the entries keep their encoding.
    const QString pdf = dir.filePath(QStringLiteral("księga.pdf"));
    const QString project = QStringLiteral("/dane/Projekty/Piotr Nowak ID I1.jwq");
    PdfDocument doc;
    doc.SetInformation(pdfopt::InfoTitle, QStringLiteral("Księga przodków"));
    doc.SetInformation(pdfopt::InfoProject, project);
    ASSERT_TRUE(doc.Save(pdf)) << qPrintable(doc.LastError());
    EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoProject), project);
    EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoTitle), QStringLiteral("Księga przodków"));
    EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoSubject), QString());
    EXPECT_EQ(ReadPdfInformation(pdf, 99), QString());
}

TEST(PdfInformationTest, AFileThatIsNoPdfHasNone)
{
    QTemporaryDir dir;
    // The three inputs are: no file at all, plain text, and a PDF header cut off inside its first
    // object. Each must give an empty string rather than a failure.
    const struct {
        const char* name;
        QByteArray bytes;  // empty: no file
    } cases[] = {{"missing", QByteArray()}, {"text", "stara księga"}, {"cut PDF", "%PDF-1.4\n1 0 obj\n<< /Type"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // An empty byte array means the file is never created, which is how the missing case is
        // made.
        if (!c.bytes.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        EXPECT_EQ(ReadPdfInformation(path, pdfopt::InfoProject), QString()) << c.name;
    }
}

} // namespace
