#pragma once

#include <QStringView>

// Shell-style matching of a whole text: "*" stands for any run of characters (none too),
// "?" for exactly one; every other character stands for itself. Letter case counts.
bool WildcardMatch(QStringView pattern, QStringView text);
