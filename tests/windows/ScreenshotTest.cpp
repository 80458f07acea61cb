#include "WindowTestSupport.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsBook.h"
#include "windows/Managerunit.h"
#include "windows/Oprogramieunit.h"
#include "windows/Settingsunit.h"
#include "windows/TranslatorEdytor.h"
#include "windows/ZlecenieWydruku.h"
#include "windows/UnionTaskDialog.h"

#include <QApplication>

using namespace windowtest;

namespace {

// Pictures of the windows on the sample family, for people to look at.
class ScreenshotTest : public ProgramFixture {
protected:
    static void Save(QWidget& window, const QString& name) { SaveScreenshot(window, name); }

    void SampleProject(const QString& name, const QDateTime& time)
    {
        GF_WachlarzProjekt book;
        GF_WachlarzProjekt::SetDefaults(book, true);
        book.KsiegaFileName = name;
        book.VXGEDCOMFileName = QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged");
        ASSERT_TRUE(ExchangeBookSettings(book, false, ProjectFile(name), true));
        QFile file(ProjectFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
};

} // namespace

TEST_F(ScreenshotTest, WindowsOfTheBookEdition)
{
    Start();
    gVXDataFile = QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged");
    const QDateTime time(QDate(2024, 11, 3), QTime(18, 40));
    SampleProject(QStringLiteral("Piotr Andrzej Nowak ID 1"), time);
    SampleProject(QStringLiteral("Katarzyna Wójcik ID 2"), time.addDays(-12));
    SampleProject(QStringLiteral("Zofia Nowak ID 3 (2)"), time.addDays(-40));
    WriteFile(gBooksFolder + QStringLiteral("/Piotr Andrzej Nowak ID 1.pdf"), time.addSecs(600));
    WriteFile(gBooksFolder + QStringLiteral("/Zofia <b>Nowak<b> & Co.pdf"), time.addDays(-3));

    TFormManager manager(Seams);
    manager.FormActivate();
    Save(manager, QStringLiteral("TFormManager"));

    TFormUstawienia settings(Seams);
    Save(settings, QStringLiteral("TFormUstawienia"));

    TFormOProgramie about;
    Save(about, QStringLiteral("TFormOProgramie"));

    const QList<UnionChoiceEntry> unions{{QStringLiteral("Piotr Andrzej Nowak i Katarzyna Wójcik, 1982"), 1},
                                         {QStringLiteral("Piotr Andrzej Nowak i <b>Anna</b> Malinowska, 1978"), 2}};
    UnionTaskDialog dialog(UnionQuestion::Couple, unions, 0);
    Save(dialog, QStringLiteral("UnionTaskDialog"));
}

TEST_F(ScreenshotTest, WindowsOfThePosterEdition)
{
    Start(QStringLiteral("ostrelle"));
    TFormManager manager(Seams);
    manager.FormActivate();
    Save(manager, QStringLiteral("TFormManager-ZQ"));
    TFormOProgramie about;
    Save(about, QStringLiteral("TFormOProgramie-ZQ"));
}

TEST_F(ScreenshotTest, TranslationEditor)
{
    Start();
    gLangManager->CurrentLanguage = QStringLiteral("EN");
    TFormTranslatorEdytor editor(Seams);
    editor.Button2Click();
    editor.ShowGroup(0);
    editor.ShowItem(5, true);
    Save(editor, QStringLiteral("TFormTranslatorEdytor"));
}

TEST_F(ScreenshotTest, PrintOrder)
{
    Start(QStringLiteral("ostrelle"));
    TFormZlecenieWydruku order(Seams);
    order.PriceListText = QStringLiteral("cennik");
    order.Setup(m_temp.filePath(QStringLiteral("plakat.pdf")), 150, QString());
    order.FormActivate();
    Save(order, QStringLiteral("TFormZlecenieWydruku"));
}
