#pragma once

#include "VxTestSupport.h"

#include "common/TestSupport.h"
#include "foundation/DateTestFixture.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace treetest {

// The windows' side of a build, scripted: loads go to gVXBaza (an empty file name means the
// data was built in code), messages and union questions are recorded, and the answers to
// the questions are taken in order (the default entry when none is left).
class ScriptedHost : public BookTreeHost {
public:
    bool LoadDataFile(const QString& fileName) override
    {
        loads.append(fileName);
        if (failLoad)
            return false;
        return fileName.isEmpty() || gVXBaza->OpenDataFile(fileName, false, QString());
    }
    void ShowMessage(const QString& text) override { messages.append(text); }
    int ChooseUnion(UnionQuestion question, const QList<UnionChoiceEntry>& entries, int defaultEntry) override
    {
        asked.append({question, entries, defaultEntry});
        return answers.isEmpty() ? defaultEntry : answers.takeFirst();
    }

    struct Question {
        UnionQuestion kind;
        QList<UnionChoiceEntry> entries;
        int defaultEntry;
    };
    bool failLoad = false;
    QStringList loads;
    QStringList messages;
    QList<int> answers;              // -1 cancels
    QList<Question> asked;
};

// A project of an edition with every tree option off, a database and a book tree as the
// globals, the built-in language text and a scratch data folder; all put back afterwards.
class TreeFixture : public ::testing::Test {
protected:
    TreeFixture() : m_savedDataFolder(gDataFolder)
    {
        gVXBaza = &base;
        gBookTree = &tree;
        gDataFolder = scratch.path() + u'/';
        UseEdition("lindmarrow");
    }
    ~TreeFixture() override
    {
        gProjekt = nullptr;
        gVXBaza = nullptr;
        gBookTree = nullptr;
        gDataFolder = m_savedDataFolder;
        ApplyEdition(EditionInfo{});
    }

    void UseEdition(const char* executable)
    {
        ApplyEdition(EditionForExecutable(QString::fromLatin1(executable)));
        project = std::make_unique<GF_WachlarzProjekt>();
        gProjekt = project.get();
        GF_WachlarzProjekt::SetDefaults(*project, true);
        project->DanePrzodkowTypKsiegi = 0;
        project->DanePrzodkowMaxGeneration = 0;
        project->DanePrzodkowAddOneGeneration = 0;
        project->DanePrzodkowWyrownajPokolenia = false;
        project->ProbantAddRodzenstwo = false;
        project->ProbanKsiegaMalzenska = false;
        project->PageSchematNarracyjnyPokazWspolmalzonkow = true;
        project->ShowPageSchematGraficzny = true;
        project->PageSchematGraficznyLiczbaPokolen = 0;
    }

    // Builds from a fixture under tests/data/tree, or with fileName empty from data made in code.
    int Build(int probandId, const char* fileName = "", bool paginate = false)
    {
        BookTreeRequest request;
        request.DataFile = *fileName ? testsupport::fixture(QStringLiteral("tree/") + QString::fromLatin1(fileName))
                                     : QString();
        request.ProbandId = probandId;
        request.Paginate = paginate;
        request.MaxDescendantNodes = maxNodes;
        return BuildBookTree(host, request);
    }

    int BuildEmptyBook(int generations, bool paginate = false)
    {
        project->DanePrzodkowTypKsiegi = 1;
        project->DanePrzodkowPustaKsiegaProbant = QStringLiteral("Jan Kowalski");
        project->DanePrzodkowPustaKsiegaProbantPlec = 1;
        project->DanePrzodkowPustaKsiegaGenerationNum = generations;
        BookTreeRequest request;
        request.Paginate = paginate;
        return BuildBookTree(host, request);
    }

    VX_Osoba& AddPerson(int id, int sex = 1, const char* given = "", const char* surname = "")
    {
        VX_Osoba p = vxtest::Person(id, given, surname);
        p.Sex = sex;
        base.AddPerson(std::move(p));
        return *base.FindPerson(id);
    }

    // A union, also entered in its partners' union lists.
    void AddUnion(int id, int husband, int wife, std::initializer_list<int> children = {})
    {
        base.AddFamily(vxtest::Family(id, husband, wife, children));
        for (int partner : {husband, wife}) {
            if (VX_Osoba* p = base.FindPerson(partner))
                p->AddFamily(id);
        }
    }

    std::vector<qint64> Numbers() const
    {
        std::vector<qint64> numbers;
        for (int i = 0; i < tree.PersonCount(); ++i)
            numbers.push_back(tree.PersonAt(i)->AncestorNumber);
        return numbers;
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (int i = 0; i < tree.PersonCount(); ++i)
            ids.push_back(tree.PersonAt(i)->Id);
        return ids;
    }
    QStringList DescendantNumbers() const
    {
        QStringList numbers;
        for (int i = 0; i < tree.PersonCount(); ++i)
            numbers.append(tree.PersonAt(i)->DescendantNumber);
        return numbers;
    }

    datetest::DateFixture dates;
    QTemporaryDir scratch;
    VX_Baza base;
    QJ_Tree tree;
    std::unique_ptr<GF_WachlarzProjekt> project;
    ScriptedHost host;
    int maxNodes = DescendantsWalk::DefaultMaxNodes;

private:
    QString m_savedDataFolder;
};

} // namespace treetest
