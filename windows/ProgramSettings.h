#pragma once

#include "windows/Seams.h"

#include <QString>

// The per-installation id sent as the user of print-service requests: a random UUID made on
// the first start and kept in the program settings file. Never logged.
extern QString gPrintUserId;

// Online service addresses read from the program settings file.
extern ServiceAddresses gServiceAddresses;

// Reads (read true) or writes the program settings file gSettingsFile. A missing file reads
// as empty, keeping every default. Writing updates an existing file in place, so keys the
// program does not know survive; the file is written whole or not at all. Returns false when
// the file exists but cannot be read, or cannot be written (the old file is then kept).
bool ProgramSettingsLoadSave(bool read);

// Parses gSettingsFile into file; true for a missing file, false when it cannot be read.
class IniDocument;
bool ReadProgramSettingsFile(IniDocument& file);

// Gives gPrintUserId a new id when it has none.
void EnsurePrintUserId();
