#pragma once

#include <QString>

// The data file the installed Trevmoor desktop program has open: key Baza of section Dane of
// its settings file (gVXSettingsFile). Empty when there is no such file or key.
QString TrevmoorDataFile();
