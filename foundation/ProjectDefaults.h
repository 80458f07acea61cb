#pragma once

#include <QList>
#include <QString>

class GF_WachlarzProjekt;

// The bar colours of the statistics charts that every book reset gives the book tree.
const QList<int>& DefaultTreeColors();

// The user's default settings for new projects of the running edition: the data folder,
// "szablon." and the edition's project-file extension. It holds no identity keys.
QString DefaultSettingsFile();

// Reads the default settings file into the project when it exists (no identity keys) and
// returns whether it did: false, changing nothing, for a missing file, and false with
// project.Settings.LastError for one that cannot be read.
bool LoadDefaultSettings(GF_WachlarzProjekt& project);

// Writes the project's settings without identity as the default settings file. Returns
// false when it cannot be written (the old file is kept; project.Settings.LastError says why).
bool SaveDefaultSettings(GF_WachlarzProjekt& project);
