#pragma once

#include "common/ScopedLanguage.h"
#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageSetup.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

namespace renderertest {

// A renderer bound to a new document of a book project with the running edition's
// defaults, the built-in language text, the program's own pictures and template shapes, and a
// data folder of its own (photos copied for a project go there, never into the current folder);
// the globals are put back afterwards.
class RendererFixture : public ::testing::Test {
protected:
    RendererFixture()
        : m_saved{gProgramFolder, gDateFormatSetting, gFileTemplates, gDataFolder}
    {
        EXPECT_TRUE(dataFolder.isValid());
        gDataFolder = dataFolder.path() + u'/';
        gProgramFolder = QStringLiteral(LM_SOURCE_DIR "/resources");
        gDateFormatSetting = QStringLiteral("dd-MM-yyyy");
        templates.Folder = gProgramFolder + QStringLiteral("/IMG/");
        templates.PassPhrase = TemplatePassPhrase();
        gFileTemplates = &templates;
        UseEdition("lindmarrow");
    }
    ~RendererFixture() override
    {
        gProjekt = nullptr;
        gProgramFolder = m_saved.programFolder;
        gDateFormatSetting = m_saved.dateFormat;
        gFileTemplates = m_saved.templates;
        gDataFolder = m_saved.dataFolder;
        ApplyEdition(EditionInfo{});
    }

    // A new project of the edition, the renderer bound to it and a new document.
    void UseEdition(const char* executable)
    {
        ApplyEdition(EditionForExecutable(QString::fromLatin1(executable)));
        project = std::make_unique<GF_WachlarzProjekt>();
        gProjekt = project.get();
        GF_WachlarzProjekt::SetDefaults(*project, true);
        draw.BeginDocument(*project);
    }

    // An A4 book page: the document's first page set up.
    void SetUpA4Page()
    {
        project->Szerokosc = 21.0;
        project->Wysokosc = 29.7;
        ASSERT_TRUE(SetupPage(draw, 1.0));
    }

    // A poster of 30 x 20 cm whose inner frame of 60 x 30 cm widens its page to 40 x 20 cm.
    void SetUpWidenedPoster()
    {
        UseEdition("ostrelle");
        project->Szerokosc = 30;
        project->Wysokosc = 20;
        project->FrameInW = 60;
        project->FrameInH = 30;
        ASSERT_TRUE(SetupPage(draw, 1.0));
    }

    PdfDocument& Doc() { return *draw.Document; }

    // The operations of one type recorded on a page, in order.
    template <typename Op>
    std::vector<const Op*> OpsOf(int page) const
    {
        std::vector<const Op*> found;
        if (const PdfOpList* ops = draw.Document->PageOps(page)) {
            for (const PdfOp& op : ops->Ops) {
                if (const Op* typed = std::get_if<Op>(&op))
                    found.push_back(typed);
            }
        }
        return found;
    }

    QTemporaryDir dataFolder;
    testsupport::ScopedLanguage language;
    GF_FileTemplates templates;
    std::unique_ptr<GF_WachlarzProjekt> project;
    GF_WachlarzDraw draw;

private:
    struct Saved {
        QString programFolder;
        QString dateFormat;
        GF_FileTemplates* templates;
        QString dataFolder;
    } m_saved;
};

} // namespace renderertest
