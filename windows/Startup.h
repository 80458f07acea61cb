#pragma once

#include "windows/Seams.h"

#include <QString>

#include <memory>

// The program's service objects, created in start-up order and pointed at by their globals
// (gLangManager, gProjekt, gWachlarzDraw, gVXBaza, gGedcom, gBookTree, gIndeks,
// gFileTemplates, gMiniatury) for the object's lifetime.
class ProgramObjects {
public:
    ProgramObjects();
    ~ProgramObjects();
    ProgramObjects(const ProgramObjects&) = delete;
    ProgramObjects& operator=(const ProgramObjects&) = delete;

private:
    struct Owned;
    std::unique_ptr<Owned> m_owned;
};

// The edition an executable starts: the one its name selects, or Lindmarrow when the name
// selects none, so that there is always a program name and a data folder of its own.
struct EditionInfo;
EditionInfo StartupEdition(const QString& executablePath);

// The start-up work before the main window shows: edition, language text, program name and
// folders, program settings, date formats, data folders, project defaults and the place
// dictionary. A data folder that cannot be made is reported and another one asked for;
// returns false when the user cancels that question (the program then ends).
bool StartProgram(const QString& executablePath, Prompter& ask);
