/*
 * Finds the saved project, other than the given one, that wrote a PDF book, from the project entry
 * in the book's information: an identity is looked up among the saved project files, while a bare
 * path is checked as an existing file.
 */
#include "windows/designer/BookWriterProject.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/ProjectIdentity.h"
#include "platform/pdf/PdfInformation.h"
#include "platform/pdf/PdfOptions.h"

#include <QDir>
#include <QFileInfo>

QString OtherProjectOfBook(const QString& pdfPath, const GF_WachlarzProjekt& project)
{
    const QString writer = ReadPdfInformation(pdfPath, pdfopt::InfoProject);
    if (writer.isEmpty())
        return QString();
    const QString own = project.FilePath().isEmpty() ? QString() : QFileInfo(project.FilePath()).absoluteFilePath();
    const QString identity = ProjectIdentityText(writer);
    if (!identity.isEmpty()) {
        if (identity == ProjectIdentityText(project.ProjektID))
            return QString();
        return ProjectFileWithIdentity(gProjectsFolder, gEditionTag, identity, own);
    }
    // With no identity, the entry counts only when it is an absolute file path.
    if (!QDir::isAbsolutePath(writer))
        return QString();
    const QFileInfo file(writer);
    return file.isFile() && file.absoluteFilePath() != own ? file.absoluteFilePath() : QString();
}
