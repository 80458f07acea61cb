#pragma once

#include <QString>

// The running edition: "JW" (Lindmarrow, ancestors), "XF" (Fenwarden, descendants),
// "ZQ" (Ostrelle, poster) or empty when the executable's name matches none.
extern QString gEditionCode;
extern QString gEditionTag;          // project-file extension: "jwq", "xfq", "qzq"
extern QString gVersionText;

bool IsEditionJW();
bool IsEditionXF();
bool IsEditionZQ();

// What an executable's name selects.
struct EditionInfo {
    QString Code;
    QString Version;
    QString Tag;
    QString Language; // start-up language
};

// The edition of an executable path: its base name, ASCII letters upper-cased, is
// "LINDMARROW", "FENWARDEN", "OSTRELLE", or four characters beginning "ZQ" (the last two
// naming the language). Anything else gives an empty code and Polish.
EditionInfo EditionForExecutable(const QString& executablePath);

// Makes an edition the running one (code, tag and version).
void ApplyEdition(const EditionInfo& edition);

// Folders and files. Paths use "/"; folders documented "with a trailing slash" have one.
extern QString gProgramFolder;       // folder of the executable, no trailing slash
extern QString gSettingsFolder;      // <application data>/korvello/<settings folder name>/
extern QString gSettingsFolderName;  // text of PROGRAM_INI_FOLDER_ + edition code
extern QString gSettingsFile;        // gSettingsFolder + gProgramName + ".ini"
extern QString gVXSettingsFile;      // <application data>/korvello/vx/vx8.ini
extern QString gDefaultDataFolder;   // <documents>/<program name>/
extern QString gDataFolder;          // with a trailing slash
extern QString gProjectsFolder;      // no trailing slash
extern QString gBooksFolder;         // no trailing slash
extern QString gTempFolder;          // with a trailing slash
extern QString gDownloadFolder;      // with a trailing slash
extern QString gPlacesFile;          // gProjectsFolder + "/miejsca.txt"
extern QString gProgramName;         // text of PROGRAM_NAME_ + edition code
extern QString gVXDataFile;          // default Trevmoor data file of new projects
extern QString gAuthor;

// Program settings read by the rest of the system.
extern QString gDateFormatSetting;   // default "dd-MMM-yyyy"
extern bool gDateAddSuffixR;         // " r." after Polish dates
extern QString gBirthPrefix;         // "*"
extern QString gDeathPrefix;         // "+"
extern QString gMarriagePrefix;      // "oo "
extern QString gBurialPrefix;        // "mp. "
extern double gPictureWidth;         // default photo width in centimetres
extern bool gCheckNewVersion;
extern bool gScalePhotos;
extern bool gReadPlacesFromList;
extern bool gShowStartWindow;
extern bool gPictureBackgroundShow;
extern int gPictureBackgroundColor;  // a Windows colour value: red in the low byte
extern int gPictureBackgroundTransparency;
// The most printed pages a book may have: more than a printer takes would only exhaust the
// memory. The program settings keep it within the bounds.
constexpr int kBookPageLimitDefault = 20000;
constexpr int kBookPageLimitMin = 1;
constexpr int kBookPageLimitMax = 100000;
extern int gBookPageLimit;
extern const QString gUnitCm;        // " cm"

// The user's application-data and documents folders, without a trailing slash.
QString ApplicationDataFolder();
QString DocumentsFolder();

// Sets the folder globals that follow from the edition, the program name and the
// language text: settings folder and file, Trevmoor settings file, default data folder.
void InitProgramFolders(const QString& executablePath);

// Derives the data folder's subfolders (the names of PROJEKTY, KSIEGI, PDF come from the
// language text), creates them and makes them the folders in use. Returns false, changing
// nothing and naming in failed the first folder that could not be made or written to, when
// the data folder or one of its subfolders cannot be used.
bool SetDataFolders(const QString& root, QString* failed = nullptr);

// Resets the program settings globals to their defaults.
void ResetProgramSettingsGlobals();
