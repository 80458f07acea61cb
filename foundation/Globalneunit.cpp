#include "foundation/Globalneunit.h"

#include "foundation/LangManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString gEditionCode;
QString gEditionTag;
QString gVersionText;

QString gProgramFolder;
QString gSettingsFolder;
QString gSettingsFolderName;
QString gSettingsFile;
QString gVXSettingsFile;
QString gDefaultDataFolder;
QString gDataFolder;
QString gProjectsFolder;
QString gBooksFolder;
QString gTempFolder;
QString gDownloadFolder;
QString gPlacesFile;
QString gProgramName;
QString gVXDataFile;
QString gAuthor;

QString gDateFormatSetting;
bool gDateAddSuffixR;
QString gBirthPrefix;
QString gDeathPrefix;
QString gMarriagePrefix;
QString gBurialPrefix;
double gPictureWidth;
bool gCheckNewVersion;
bool gScalePhotos;
bool gReadPlacesFromList;
bool gShowStartWindow;
bool gPictureBackgroundShow;
int gPictureBackgroundColor;
int gPictureBackgroundTransparency;
int gBookPageLimit;
const QString gUnitCm = QStringLiteral(" cm");

bool IsEditionJW()
{
    return gEditionCode == u"JW";
}

bool IsEditionXF()
{
    return gEditionCode == u"XF";
}

bool IsEditionZQ()
{
    return gEditionCode == u"ZQ";
}

namespace {

QString UpperAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

} // namespace

EditionInfo EditionForExecutable(const QString& executablePath)
{
    const QString name = UpperAscii(QFileInfo(executablePath).completeBaseName());
    const QString bookVersion = QStringLiteral("2.11.2.0");
    const QString posterVersion = QStringLiteral("1.6.0.0");
    EditionInfo info{QString(), QString(), QString(), QStringLiteral("PL")};
    if (name == u"LINDMARROW")
        info = {QStringLiteral("JW"), bookVersion, QStringLiteral("jwq"), info.Language};
    else if (name == u"FENWARDEN")
        info = {QStringLiteral("XF"), bookVersion, QStringLiteral("xfq"), info.Language};
    else if (name == u"OSTRELLE")
        info = {QStringLiteral("ZQ"), posterVersion, QStringLiteral("qzq"), info.Language};
    // The four-character form is tested last: "zqen" is Ostrelle in English.
    if (name.size() == 4 && name.startsWith(u"ZQ"))
        info = {QStringLiteral("ZQ"), posterVersion, QStringLiteral("qzq"), name.mid(2)};
    return info;
}

void ApplyEdition(const EditionInfo& edition)
{
    gEditionCode = edition.Code;
    gEditionTag = edition.Tag;
    gVersionText = edition.Version;
}

QString ApplicationDataFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString DocumentsFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void InitProgramFolders(const QString& executablePath)
{
    gProgramFolder = QFileInfo(executablePath).absolutePath();
    // Keys PROGRAM_NAME_JW, _XF, _ZQ and PROGRAM_INI_FOLDER_JW, _XF, _ZQ.
    gProgramName = LangText(("PROGRAM_NAME_" + gEditionCode.toLatin1()).constData());
    gSettingsFolderName = LangText(("PROGRAM_INI_FOLDER_" + gEditionCode.toLatin1()).constData());
    const QString appData = ApplicationDataFolder();
    gVXSettingsFile = appData + QStringLiteral("/korvello/vx/vx8.ini");
    gSettingsFolder = appData + QStringLiteral("/korvello/") + gSettingsFolderName + u'/';
    gSettingsFile = gSettingsFolder + gProgramName + QStringLiteral(".ini");
    gDefaultDataFolder = DocumentsFolder() + u'/' + gProgramName + u'/';
    gDataFolder = gDefaultDataFolder;
}

bool SetDataFolders(const QString& root, QString* failed)
{
    if (root.trimmed().isEmpty()) {
        if (failed)
            *failed = root;
        return false;
    }
    QString folder = QDir::fromNativeSeparators(root);
    while (folder.contains(QStringLiteral("//")))
        folder.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString projects = folder + LangText("PROJEKTY");
    const QString books = folder + (IsEditionZQ() ? LangText("PDF") : LangText("KSIEGI"));
    const QString temp = folder + QStringLiteral("Temp/");
    const QString download = folder + QStringLiteral("Download/");
    // A folder that exists but takes nothing would leave the project lists empty and fail the
    // next book: it is refused, and the folders in use stay.
    for (const QString& sub : {folder, projects, books, temp, download}) {
        if (!QDir().mkpath(sub) || !QFileInfo(sub).isWritable()) {
            if (failed)
                *failed = QDir::cleanPath(sub);
            return false;
        }
    }
    gDataFolder = folder;
    gTempFolder = temp;
    gDownloadFolder = download;
    gProjectsFolder = projects;
    gBooksFolder = books;
    gPlacesFile = gProjectsFolder + QStringLiteral("/miejsca.txt");
    return true;
}

void ResetProgramSettingsGlobals()
{
    gVXDataFile.clear();
    gAuthor.clear();
    gDateFormatSetting = QStringLiteral("dd-MMM-yyyy");
    gDateAddSuffixR = true;
    gBirthPrefix = QStringLiteral("*");
    gDeathPrefix = QStringLiteral("+");
    gMarriagePrefix = QStringLiteral("oo ");
    gBurialPrefix = QStringLiteral("mp. ");
    gPictureWidth = 3.0;
    gCheckNewVersion = true;
    gScalePhotos = true;
    gReadPlacesFromList = false;
    gShowStartWindow = true;
    gPictureBackgroundShow = true;
    gPictureBackgroundColor = 248 | (242 << 8) | (220 << 16);
    gPictureBackgroundTransparency = 50;
    gBookPageLimit = kBookPageLimitDefault;
}

namespace {
// The settings globals hold their defaults before the program settings are read.
const bool gSettingsDefaultsSet = (ResetProgramSettingsGlobals(), true);
} // namespace
