// The program entry: one executable, whose name (or link) chooses the edition.
#include "windows/DesktopSeams.h"
#include "windows/chart/Diplay.h"
#include "windows/chart/Ustawieniaprzodkowunit.h"
#include "windows/Gfviewunit.h"
#include "windows/Listaosobslownikquiz.h"
#include "windows/Managerunit.h"
#include "windows/Miejscowosciunit.h"
#include "windows/Oprogramieunit.h"
#include "windows/Settingsunit.h"
#include "windows/Slownikmiejscunit.h"
#include "windows/Unitfonselect.h"
#include "windows/Unitimages.h"
#include "windows/Upoletekstowe.h"
#include "windows/designer/Szablonwybor.h"
#include "windows/Startup.h"
#include "foundation/Globalneunit.h"
#include "genealogy/Photodownload.h"
#include "renderer/Gfwachlarzdraw.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <exception>
#include <memory>

namespace {

// Exceptions never cross the event loop: whatever escapes a handler is shown and the
// program goes on.
class ProgramApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            QMessageBox::critical(AskingWindow(nullptr), applicationDisplayName(), QString::fromLocal8Bit(error.what()));
        } catch (...) {
            QMessageBox::critical(AskingWindow(nullptr), applicationDisplayName(), QString());
        }
        return false;
    }
};

int PhotoQuestion(const PhotoDownloadQuestion& question)
{
    QMessageBox box(QMessageBox::Question, question.Title, question.Text, QMessageBox::NoButton, AskingWindow(nullptr));
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* yes = box.addButton(question.YesButton, QMessageBox::YesRole);
    QAbstractButton* no = box.addButton(question.NoButton, QMessageBox::NoRole);
    FitWidthToTitle(box);
    box.exec();
    if (box.clickedButton() == yes)
        return kPhotoDownloadYes;
    return box.clickedButton() == no ? kPhotoDownloadNo : 0;
}

} // namespace

int main(int argc, char** argv)
{
    ProgramApplication app(argc, argv);
    // The link's name (argv[0]) chooses the edition; the pictures lie beside the real file,
    // which an installed link in the binaries folder does not share.
    const QString executable = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    DialogPrompter prompter;
    DesktopShell shell;
    SystemClock clock;
    WindowSeams seams{prompter, shell, clock};
    ProgramObjects objects;
    if (!StartProgram(executable, prompter))
        return 0;
    gPhotoDownloadAsker = PhotoQuestion;
    GFView view(*gWachlarzDraw);
    gGFView = &view;

    TFormManager manager(seams);
    FormManager = &manager;
    prompter.SetParent(&manager);
    TFormUstawienia settings(seams, &manager);
    FormUstawienia = &settings;
    TFormOProgramie about(&manager);
    FormOProgramie = &about;
    TFormMiejscowosciSlownik placeQuestion(prompter, &manager);
    FormMiejscowosciSlownik = &placeQuestion;
    DialogPlacePhraseAsker placeAsker(placeQuestion);
    gWachlarzDraw->PlaceAsker = &placeAsker;
    TFormMiejscaSlownik places(prompter, &manager);
    FormMiejscaSlownik = &places;
    TFormSelectFont fonts(&manager);
    FormSelectFont = &fonts;
    TFormPoleTekstowe textBlock(prompter, &manager);
    FormPoleTekstowe = &textBlock;
    TFormIMG pictures;
    FormIMG = &pictures;
    manager.SetWindows(&settings, &about);
    // The person chooser serves every edition; the book designer is the editing window of
    // the book editions, opened modally for the project the main window made or opened.
    TFormListaOsobGQ chooser(prompter, &manager);
    FormListaOsobGQ = &chooser;
    std::unique_ptr<TFormSzablonWybor> designer;
    if (IsEditionJW() || IsEditionXF()) {
        designer = std::make_unique<TFormSzablonWybor>(seams, chooser, manager, &manager);
        FormSzablonWybor = designer.get();
        manager.ShowEditingWindow = [&designer] { designer->exec(); };
    }
    // The poster edition edits its chart in the chart window, with the chart settings window
    // for settings, new chart projects and data imports.
    std::unique_ptr<TFormUtawieniaSzablonZQ> chartSettings;
    std::unique_ptr<TFormDrzewo> chart;
    if (IsEditionZQ()) {
        chartSettings = std::make_unique<TFormUtawieniaSzablonZQ>(seams, chooser, manager, view, &manager);
        FormUtawieniaSzablonZQ = chartSettings.get();
        chart = std::make_unique<TFormDrzewo>(seams, *chartSettings, settings, &manager);
        FormDrzewo = chart.get();
        manager.ShowEditingWindow = [&chart] { chart->ShowModal(); };
    }
    manager.Arguments = app.arguments().mid(1);
    manager.show();
    const int result = app.exec();
    manager.ShowEditingWindow = nullptr;
    FormSzablonWybor = nullptr;
    FormDrzewo = nullptr;
    FormUtawieniaSzablonZQ = nullptr;
    FormListaOsobGQ = nullptr;
    gPhotoDownloadAsker = nullptr;
    gWachlarzDraw->PlaceAsker = nullptr;
    gGFView = nullptr;
    FormMiejscowosciSlownik = nullptr;
    FormMiejscaSlownik = nullptr;
    FormSelectFont = nullptr;
    FormPoleTekstowe = nullptr;
    FormIMG = nullptr;
    FormManager = nullptr;
    FormUstawienia = nullptr;
    FormOProgramie = nullptr;
    return result;
}
