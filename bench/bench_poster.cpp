// The poster chart: the chart window's first drawing in a fresh process (what the window does
// when it opens: the background preview and the chart drawn, handed to the page view and
// painted), a preview at zoom 1 (the chart window redraws it after every edit) and the PDF
// export of a poster whose first five generations are all filled, with avatars. The warm
// figures are the best of five runs; the process's memory is printed at the end and at its peak.
// Usage: bench_poster [runs]   (5 by default)
#include "BenchSupport.h"

#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Zqosoba.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PosterChart.h"
#include "windows/Gfviewunit.h"
#include "windows/chart/ChartPreview.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

void FillFiveGenerations(GF_WachlarzProjekt& project)
{
    for (qint64 number = 1; number < 32; ++number) {
        ZQ_Osoba person;
        person.Numer = number;
        person.Type = 1;
        person.Plec = number == 1 ? 0 : (number % 2 == 0 ? 1 : 0);
        person.Imie = QStringLiteral("Przodek %1").arg(number);
        person.Nazwisko = QStringLiteral("Nowakowski");
        person.UrData.ParseText(QStringLiteral("12-05-1850"));
        person.UrMsc = QStringLiteral("Kraków");
        person.Zg = true;
        person.ZgData.ParseText(QStringLiteral("03-04-1920"));
        person.ZgMsc = QStringLiteral("Warszawa");
        project.Persons.Add(person);
    }
}

double BestOf(int runs, const std::function<bool()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!work()) {
            std::fprintf(stderr, "the poster was not drawn\n");
            std::exit(1);
        }
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = SizeArgument(app.arguments(), 1, 5, "[runs]");
    testsupport::ScopedLanguage lang;
    gProgramFolder = QStringLiteral(LM_SOURCE_DIR "/resources");
    GF_FileTemplates templates;
    templates.Folder = gProgramFolder + QStringLiteral("/IMG/");
    templates.PassPhrase = TemplatePassPhrase();
    gFileTemplates = &templates;
    ApplyEdition(EditionForExecutable(QStringLiteral("ostrelle")));
    auto project = std::make_unique<GF_WachlarzProjekt>();
    gProjekt = project.get();
    GF_WachlarzProjekt::SetDefaults(*project, true);
    project->PageSchematGraficznyZdjecia = 1;
    project->PageSchematGraficznyZdjeciaType = 1;
    FillFiveGenerations(*project);
    QTemporaryDir scratch;
    gTempFolder = scratch.path() + QLatin1Char('/');
    const QString file = scratch.filePath(QStringLiteral("poster.pdf"));
    GF_WachlarzDraw draw;
    draw.PreviewZoom = 1.0;
    GFView view(draw);
    // the chart window's paint box, made and cleared when the window is shown, before it draws
    QImage canvas(1600, 1000, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const auto windowDrawing = [&](bool forceBackground) {
        if (!DrawChartPreview(draw, view, forceBackground).Shown)
            return false;
        view.SetCanvas(true, &canvas, canvas.width(), canvas.height());
        view.Paint();
        return true;
    };

    // the window's first drawing: nothing of the program's fonts, pictures or shapes loaded yet
    QElapsedTimer first;
    first.start();
    if (!windowDrawing(false)) {
        std::fprintf(stderr, "the poster was not drawn\n");
        return 1;
    }
    const double firstDrawing = first.nsecsElapsed() / 1e6;
    // the same again, the background made anew as after a change of the settings
    const double warmDrawing = BestOf(runs, [&] { return windowDrawing(true); });

    // the drawing alone: the same preview at a zoom whose image costs next to nothing
    draw.PreviewZoom = 0.05;
    const double drawing = BestOf(runs, [&] { return DrawPosterChart(draw, false, QString()); });
    draw.PreviewZoom = 1.0;
    const double preview = BestOf(runs, [&] { return DrawPosterChart(draw, false, QString()); });
    const double exported = BestOf(runs, [&] { return DrawPosterChart(draw, true, file); });
    std::printf("poster %.1f x %.1f cm, %d boxes, preview image %lld x %lld\n", project->Szerokosc,
                project->Wysokosc, int(draw.HitList.size()), static_cast<long long>(view.ImageWidth),
                static_cast<long long>(view.ImageHeight));
    bool met = ReportTarget("first drawing (ms)", firstDrawing, 100.0);
    std::printf("%-28s %8.2f\n", "warm drawing (ms)", warmDrawing);
    met = ReportTarget("preview at zoom 1 (ms)", preview, 100.0) && met;
    std::printf("%-28s %8.2f\n", "of which drawing (ms)", drawing);
    std::printf("%-28s %8.2f\n", "PDF export (ms)", exported);
    std::printf("%-28s %8lld\n", "PDF file (KiB)", static_cast<long long>(QFileInfo(file).size() / 1024));
    std::printf("%-28s %8.1f\n", "memory at the end (MB)", ResidentMegabytes());
    met = ReportTarget("process peak (MB)", PeakResidentMegabytes(), 180.0) && met;
    gProjekt = nullptr;
    gFileTemplates = nullptr;
    return met ? 0 : 2;
}
