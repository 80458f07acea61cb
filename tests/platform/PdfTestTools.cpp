#include "PdfTestTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace pdftest {

ToolResult Run(const QString& program, const QStringList& arguments)
{
    ToolResult result;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return result;
    result.Started = true;
    process.waitForFinished(60000);
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = QString::fromUtf8(process.readAllStandardOutput());
    result.Errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

bool HaveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

QByteArray Hex(const QByteArray& bytes, bool upper)
{
    const QByteArray hex = bytes.toHex();
    return upper ? hex.toUpper() : hex;
}

QByteArray Utf16BigEndian(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

} // namespace

QStringList TextsInPdf(const QString& pdf, const QStringList& texts)
{
    QTemporaryDir scratch;
    const QString plain = scratch.filePath(QStringLiteral("plain.pdf"));
    const ToolResult qpdf = Run(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                                         QStringLiteral("--decode-level=all"), pdf, plain});
    // 3: written with warnings
    const QByteArray bytes = ReadAll(plain);
    if ((qpdf.ExitCode != 0 && qpdf.ExitCode != 3) || bytes.isEmpty())
        return {pdf};
    QStringList found;
    for (const QString& text : texts) {
        const QByteArray utf8 = text.toUtf8();
        QByteArray escaped = utf8;
        escaped.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)");
        const QByteArray utf16 = Utf16BigEndian(text);
        for (const QByteArray& form : {utf8, escaped, utf16, Hex(utf16, false), Hex(utf16, true), Hex(utf8, false), Hex(utf8, true)}) {
            if (!text.isEmpty() && bytes.contains(form)) {
                found << text;
                break;
            }
        }
    }
    return found;
}

QString PdfInformationText(const QString& pdf)
{
    return Run(QStringLiteral("pdfinfo"), {QStringLiteral("-custom"), pdf}).Output
        + Run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf}).Output;
}

QImage RenderWithPdftoppm(const QString& pdf, const QString& scratchFolder)
{
    const QString stem = QDir(scratchFolder).filePath(QStringLiteral("pdftoppm"));
    const ToolResult result = Run(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, stem});
    if (result.ExitCode != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace pdftest
