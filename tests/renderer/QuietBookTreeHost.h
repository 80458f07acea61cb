#pragma once

#include "foundation/Gfprojektunit.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace renderertest {

// Builds the tree from the database already open; asks nothing and keeps the messages.
class QuietHost : public BookTreeHost {
public:
    bool LoadDataFile(const QString&) override { return true; }
    void ShowMessage(const QString& text) override { messages.append(text); }
    int ChooseUnion(UnionQuestion, const QList<UnionChoiceEntry>&, int defaultEntry) override { return defaultEntry; }
    QStringList messages;
};

// Opens the data file into the database, lets prepare change the data when given, and builds
// the book tree of the proband with its statistics and the project's proband text, as the
// designer does before a book.
inline void BuildBookOf(const QString& file, int proband, VX_Baza& base, QJ_Tree& tree, GF_WachlarzProjekt& project,
                        QuietHost& host, void (*prepare)(VX_Baza&) = nullptr)
{
    ASSERT_TRUE(base.OpenDataFile(file, true, QString())) << base.LastError.toStdString();
    if (prepare) {
        ASSERT_NO_FATAL_FAILURE(prepare(base));
    }
    BookTreeRequest request;
    request.ProbandId = proband;
    request.Paginate = true;
    ASSERT_EQ(BuildBookTree(host, request), 1) << qPrintable(host.messages.join(u'\n'));
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    project.ProbantText = base.FindPerson(proband)->FormatName(1);
}

} // namespace renderertest
