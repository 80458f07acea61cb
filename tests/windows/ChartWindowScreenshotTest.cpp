// Pictures of the chart window and the person form on the Nowak family's poster.
#include "ChartWindowFixture.h"

#include <QCheckBox>
#include <QImage>

using namespace charttest;

TEST_F(ChartWindowFixture, ChartWindowAndPersonFormScreenshots)
{
    AddFamily(3);
    ZQ_Osoba& proband = *gProjekt->Persons.Find(1, 1);
    proband.UrMsc = QStringLiteral("Kraków");
    ZQ_Osoba& father = *gProjekt->Persons.Find(2, 1);
    father.Zg = true;
    father.UrData.ParseTyped(QStringLiteral("3-05-1921"));
    father.ZgData.ParseTyped(QStringLiteral("17-11-1989"));
    father.ZgMsc = QStringLiteral("Kraków");
    father.ZwData.ParseTyped(QStringLiteral("1948"));
    father.ZwMsc = QStringLiteral("Tarnów");
    ZQ_Osoba& mother = *gProjekt->Persons.Find(3, 1);
    mother.ZwData = father.ZwData;
    mother.ZwMsc = father.ZwMsc;
    // The theme a new poster has, its frame picture found in the program's pictures.
    gProjekt->Tlo.SetDefaults();
    Open();
    window->resize(1600, 1000);
    windowtest::SaveScreenshot(*window, QStringLiteral("TFormDrzewo"));
    // Near the centre, as the user reads the boxes.
    for (int i = 0; i < 12; ++i)
        gGFView->Zoom(true, -2, -2);
    gGFView->SetSelected(FindHitRect(*gWachlarzDraw, 1, 1));
    gGFView->Paint();
    windowtest::SaveScreenshot(*window, QStringLiteral("TFormDrzewo-zoom"));
    // A drawing that fails: the last picture stays, the reason above it.
    gProjekt->Szerokosc = gProjekt->FrameInW = 20;
    gProjekt->Wysokosc = gProjekt->FrameInH = 15;
    window->RefreshView(true, false);
    windowtest::SaveScreenshot(*window, QStringLiteral("TFormDrzewo-preview-problem"));
    gProjekt->Szerokosc = gProjekt->FrameInW = 84.1;
    gProjekt->Wysokosc = gProjekt->FrameInH = 59.4;
    window->RefreshView(true, false);

    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(QColor(120, 140, 170));
    const QString photoFile = m_temp.filePath(QStringLiteral("jan.png"));
    ASSERT_TRUE(photo.save(photoFile));
    father.AddPhoto(photoFile);
    father.SetNote(QStringLiteral("Kowal we wsi Zabierzów."));
    TFormDaneOsobyBasic& form = window->PersonForm();
    form.SetPosition(2, 1);
    windowtest::SaveScreenshot(form, QStringLiteral("TFormDaneOsobyBasic"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("AdvComboBoxImie"))->text(), QStringLiteral("Jan"));
}
