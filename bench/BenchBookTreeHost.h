#pragma once

// The book-tree host of the benchmarks: loads the data file into gVXBaza without photos,
// prints messages and takes the default of every union choice.

#include "genealogy/BookTreeBuilder.h"
#include "genealogy/VxBaza.h"

#include <cstdio>

class BenchHost : public BookTreeHost {
public:
    bool LoadDataFile(const QString& fileName) override { return gVXBaza->OpenDataFile(fileName, false, QString()); }
    void ShowMessage(const QString& text) override { std::printf("  message: %s\n", qPrintable(text)); }
    int ChooseUnion(UnionQuestion, const QList<UnionChoiceEntry>&, int defaultEntry) override { return defaultEntry; }
};
