/*
 * Builds the poster's person records: their name and box texts, their photos and a base of persons
 * searched by ancestor number and Type. BoxText reads the display flags of gProjekt and formats
 * each event through EventLine. ImportPersonPhoto creates the project's multimedia folder with
 * ProjectMultimediaFolder and copies a picture into it through ImportPhoto, which returns a
 * "local_" name. PhotoPath turns such a name back into a path in that same folder.
 */
#include "foundation/Zqosoba.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Utilfunction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString gLocalPhotoPrefix = QStringLiteral("local_");

// Assigning a default-built person sets every field, the lists and FirstPlacing included, back to
// its member initializer.
void ZQ_Osoba::Reset()
{
    *this = ZQ_Osoba();
}

bool ZQ_Osoba::MaidenNameDiffers() const
{
    // Trimmed upper-case forms are compared, so "Kowalska " and "kowalska" count as equal; an
    // empty maiden name never differs.
    return !Rodowe.isEmpty() && Rodowe.trimmed().toUpper() != Nazwisko.trimmed().toUpper();
}

QString ZQ_Osoba::PlainName() const
{
    // trimmed drops the joining blank when either part is empty: "Jan" with no surname gives
    // "Jan".
    return (Imie + u' ' + Nazwisko).trimmed();
}

QString ZQ_Osoba::FullName(const QString& nameLanguage, const QString& maidenPrefix) const
{
    const QString name = PlainName();
    if (!MaidenNameDiffers())
        return name;
    // An exact, case-sensitive match, so "pl" takes the parenthesised form; maidenPrefix is
    // inserted as given, with any blank it needs.
    if (nameLanguage == u"PL")
        return name + u' ' + maidenPrefix + Rodowe;
    return name + QStringLiteral(" (") + Rodowe + u')';
}

namespace {

// The date, then the place when it is shown, after the prefix; doubled blanks made single.
QString EventLine(const QString& prefix, const VXData& date, const QString& place, bool showPlace, bool yearOnly)
{
    QString text = date.FormatText(yearOnly, true);
    if (showPlace)
        text = (text + u' ' + place).trimmed();
    QString line = prefix + text;
    // One pass over non-overlapping pairs: three blanks become two.
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
    return line;
}

} // namespace

QString ZQ_Osoba::BoxText(bool, qint64, int, int, int& layoutMode) const
{
    // Set first, so it is 2 on the path without a project too.
    layoutMode = 2;
    const QString crlf = QStringLiteral("\r\n");
    const GF_WachlarzProjekt* project = gProjekt;
    if (!project)
        return crlf;
    const QString maidenSuffix = MaidenNameDiffers() ? QStringLiteral(" (") + Rodowe + u')' : QString();
    QString name;
    // A form other than 1 to 3 leaves the name line empty, but the CR LF and the event lines still
    // follow.
    switch (project->PokazNazwiskoForma) {
    case 1:
        name = PlainName();
        break;
    case 2:
        // Form 2 puts the maiden name in place of the surname: Anna Nowak, maiden name Kowalska,
        // gives "Anna (Kowalska)".
        name = maidenSuffix.isEmpty() ? PlainName() : Imie + maidenSuffix;
        break;
    case 3:
        name = PlainName() + maidenSuffix;
        break;
    default:
        break;
    }
    QString birth;
    QString death;
    if (!UrData.IsEmpty() || !UrMsc.isEmpty())
        birth = EventLine(gBirthPrefix, UrData, UrMsc, project->PokazUrMiejsce, project->PokazUrTylkoRok);
    // Death data counts only for a person marked deceased, whatever is stored.
    if (Zg && (!ZgData.IsEmpty() || !ZgMsc.isEmpty()))
        death = EventLine(gDeathPrefix, ZgData, ZgMsc, project->PokazZgMiejsce, project->PokazZgTylkoRok);
    const bool noPlaces = UrMsc.isEmpty() && !(Zg && !ZgMsc.isEmpty());
    const bool placesHidden = !project->PokazUrMiejsce && !project->PokazZgMiejsce;
    // Birth and death share a line only when no place would print, because none is stored or both
    // are hidden.
    const bool oneLine = project->UrZgOneLine && (noPlaces || placesHidden);
    QString text;
    // With neither line, the last branch still yields the name and a CR LF, as death is empty.
    if (!birth.isEmpty() && !death.isEmpty())
        text = name + crlf + birth + (oneLine ? QStringLiteral(" ") : crlf) + death;
    else if (!birth.isEmpty())
        text = name + crlf + birth;
    else
        text = name + crlf + death;
    // The marriage line always goes on a line of its own, whatever the one-line mode.
    if (project->PokazDaneZw && (!ZwData.IsEmpty() || !ZwMsc.isEmpty()))
        text += crlf + EventLine(gMarriagePrefix, ZwData, ZwMsc, project->PokazZwMiejsce, project->PokazZwTylkoRok);
    return text;
}

QString ZQ_Osoba::PhotoPath(bool raw) const
{
    // value(0) gives the empty text when there is no photo.
    const QString first = Zdjecia.value(0);
    if (raw || !first.startsWith(gLocalPhotoPrefix))
        return first;
    // A copy is a bare file name; one with a folder part comes from a forged file and could
    // point out of the folder.
    if (first.contains(u'/') || first.contains(u'\\'))
        return QString();
    const QString projectName = gProjekt ? gProjekt->KsiegaFileName : QString();
    // ProjectMultimediaFolder is given gProjekt and its book name, as in ImportPersonPhoto, but
    // create is false so no folder is made; with no project, TempFolderId is not read.
    return ProjectMultimediaFolder(gProjekt, projectName, false) + u'/' + first;
}

void ZQ_Osoba::AddPhoto(const QString& path)
{
    if (!path.isEmpty())
        Zdjecia.append(path);
}

QString ZQ_Osoba::GetNote() const
{
    return Opisy.value(0);
}

void ZQ_Osoba::SetNote(const QString& text)
{
    // Only the first note is replaced; further ones stay.
    if (Opisy.isEmpty())
        Opisy.append(text);
    else
        Opisy[0] = text;
}

ZQ_Osoba* ZQ_Baza::Find(qint64 number, int type)
{
    for (ZQ_Osoba& person : m_persons) {
        if (person.Type == type && person.Numer == number)
            return &person;
    }
    return nullptr;
}

const ZQ_Osoba* ZQ_Baza::Find(qint64 number, int type) const
{
    // Find only reads, so removing const here modifies nothing.
    return const_cast<ZQ_Baza*>(this)->Find(number, type);
}

ZQ_Osoba* ZQ_Baza::FindPartner(qint64 number, int type)
{
    // Type 1 maps to 2 and any other type, 3 included, to 1.
    if (gProjekt && gProjekt->ProbanKsiegaMalzenska && number == 1)
        return Find(1, type == 1 ? 2 : 1);
    // 4 and 5 are partners: 5 gives 4 and 4 gives 5; number 1 here looks up 0.
    return Find(number % 2 != 0 ? number - 1 : number + 1, type);
}

QString ProjectMultimediaFolder(const GF_WachlarzProjekt* project, const QString& name, bool create)
{
    // The whole name: a book name holds dots of its own ("ur. 21-wrz-2012 r. ID I3"), and
    // only the project file's extension is not part of it.
    QString projectName = QFileInfo(name).fileName();
    const QString extension = u'.' + gEditionTag;
    if (!gEditionTag.isEmpty() && projectName.endsWith(extension, Qt::CaseInsensitive))
        projectName.chop(extension.size());
    // TempFolderId replaces the name entirely, after SafeFileName turns forbidden characters into
    // "_".
    if (project && !project->TempFolderId.isEmpty())
        projectName = SafeFileName(project->TempFolderId);
    // No separator is added after gDataFolder.
    const QString folder = gDataFolder + QStringLiteral("Multimedia/files_") + projectName;
    if (create)
        QDir().mkpath(folder);
    return folder;
}

qint64 FileSize(const QString& path)
{
    const QFileInfo info(path);
    // A directory and a missing path both give 0, so two missing files count as the same size.
    return info.isFile() ? info.size() : 0;
}

bool SameFileSize(const QString& a, const QString& b)
{
    return FileSize(a) == FileSize(b);
}

namespace {

// Copies without overwriting; a copy that comes out short is removed again.
bool CopyChecked(const QString& source, const QString& target)
{
    // QFile::copy fails when the target exists, so nothing is overwritten.
    if (!QFile::copy(source, target))
        return false;
    // Equal size is the only check of the copy.
    if (SameFileSize(source, target))
        return true;
    QFile::remove(target);
    return false;
}

} // namespace

QString ImportPhoto(const QString& source, const QString& folder)
{
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return QString();
    if (!QFileInfo(folder).isDir())
        return source;
    // Only the file name is lowered: the folder keeps its own spelling.
    const QString fileName = gLocalPhotoPrefix + QFileInfo(source).fileName().toLower();
    const QString target = QDir(folder).filePath(fileName);
    if (!QFileInfo::exists(target))
        return CopyChecked(source, target) ? fileName : source;
    // An existing file of equal size is taken as the same picture and reused without copying.
    if (SameFileSize(source, target))
        return fileName;
    // "local_img.jpg" gives stem "local_img" and extension ".jpg", so the candidates are
    // "local_img (2).jpg" and on.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    for (int k = 2; k <= 30; ++k) {
        const QString numbered = stem + QStringLiteral(" (") + QString::number(k) + u')' + extension;
        const QString candidate = QDir(folder).filePath(numbered);
        // A taken number is skipped even when that file has the same size: only the unnumbered
        // name is reused.
        if (QFileInfo::exists(candidate))
            continue;
        // Only the first free number is tried; a failed copy does not move on to the next.
        return CopyChecked(source, candidate) ? numbered : source;
    }
    return source;
}

QString ImportPersonPhoto(const QString& photoSource)
{
    // No folder is made for a person without a photo.
    if (!gProjekt || photoSource.isEmpty())
        return QString();
    // The folder is created first, so ImportPhoto finds it missing only when mkpath failed.
    return ImportPhoto(photoSource, ProjectMultimediaFolder(gProjekt, gProjekt->KsiegaFileName, true));
}
