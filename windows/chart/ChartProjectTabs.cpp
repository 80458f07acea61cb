#include "windows/chart/Ustawieniaprzodkowunit.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "windows/TrevmoorSettings.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsPoster.h"
#include "genealogy/BookTreeBuilder.h"
#include "foundation/TextFormat.h"
#include "foundation/Unitdatatext.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "ui_Ustawieniaprzodkowunit.h"
#include "windows/PersonChooser.h"
#include "windows/chart/PosterImport.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A small sketch of a view: the ancestors' boxes in rows above the centre and its children.
QPixmap ViewPicture(PosterView view)
{
    QPixmap picture(150, 110);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor men(191, 223, 255);
    const QColor women(252, 218, 218);
    const auto box = [&](double x, double y, double w, const QColor& fill) {
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(x, y, w, 11), 2, 2);
    };
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    // Two generations of ancestors fanned out above the centre.
    for (int i = 0; i < 8; ++i)
        box(3 + i * 18.2, 6, 16, i % 2 ? women : men);
    for (int i = 0; i < 4; ++i)
        box(12 + i * 36.4, 26, 22, i % 2 ? women : men);
    const double centreY = 50;
    if (view == PosterView::Couple) {
        box(38, centreY, 34, men);
        box(78, centreY, 34, women);
    } else if (view == PosterView::Proband) {
        box(56, centreY, 38, men);
    } else {
        for (int i = 0; i < 4; ++i)
            box(17 + i * 30, centreY, 26, i == 1 ? men : (i % 2 ? men : women));
    }
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.drawLine(QPointF(75, 37), QPointF(75, centreY));
    if (view != PosterView::Siblings) {
        painter.drawLine(QPointF(75, centreY + 11), QPointF(75, 76));
        painter.drawLine(QPointF(35, 76), QPointF(115, 76));
        for (int i = 0; i < 3; ++i)
            box(22 + i * 40, 82, 26, i == 1 ? men : women);
    }
    return picture;
}

} // namespace

void TFormUtawieniaSzablonZQ::ConnectProjectTabs()
{
    connect(ui->AdvGlowButtonPobierzZVX, &QPushButton::clicked, this, [this] { AdvGlowButtonPobierzZVXClick(); });
    connect(ui->AdvGlowButton8, &QPushButton::clicked, this, [this] { AdvGlowButton8Click(); });
    connect(ui->AdvGlowButtonWybierzProbant, &QPushButton::clicked, this, [this] { AdvGlowButtonWybierzProbantClick(); });
    connect(ui->AdvGlowButtonGeneruj, &QPushButton::clicked, this, [this] { AdvGlowButtonGenerujClick(true); });
    connect(ui->AdvGlowButtonZamknij, &QPushButton::clicked, this, [this] { WybierzTypWidoku(); });
    for (QRadioButton* radio : {ui->RadioButtonWidokM, ui->RadioButtonWidokD, ui->RadioButtonWidokDS})
        connect(radio, &QRadioButton::toggled, this, [this] { RadioButtonWidokMClick(); });
    for (QWidget* area : {static_cast<QWidget*>(ui->PanelM), static_cast<QWidget*>(ui->PanelD),
                          static_cast<QWidget*>(ui->PanelDS), static_cast<QWidget*>(ui->RadioButtonWidokMOpis),
                          static_cast<QWidget*>(ui->RadioButtonWidokDOpis), static_cast<QWidget*>(ui->RadioButtonWidokDSOpis)}) {
        area->installEventFilter(this);
        area->setCursor(Qt::PointingHandCursor);
    }
    ui->RadioButtonWidokMOpis->setTextFormat(Qt::PlainText);
    ui->RadioButtonWidokDOpis->setTextFormat(Qt::PlainText);
    ui->RadioButtonWidokDSOpis->setTextFormat(Qt::PlainText);
    ui->RadioButtonWidokMOpis->setText(LangText("LABEL_ZQ_WIDOK_M_OPIS"));
    ui->RadioButtonWidokDOpis->setText(LangText("LABEL_ZQ_WIDOK_D_OPIS"));
    ui->RadioButtonWidokDSOpis->setText(LangText("LABEL_ZQ_WIDOK_DS_OPIS"));
    ui->ImageM->setPixmap(ViewPicture(PosterView::Couple));
    ui->ImageD->setPixmap(ViewPicture(PosterView::Proband));
    ui->ImageDS->setPixmap(ViewPicture(PosterView::Siblings));
}

void TFormUtawieniaSzablonZQ::RadioButtonWidokMClick()
{
    const std::tuple<QRadioButton*, QLabel*, QFrame*> views[] = {
        {ui->RadioButtonWidokM, ui->RadioButtonWidokMOpis, ui->PanelM},
        {ui->RadioButtonWidokD, ui->RadioButtonWidokDOpis, ui->PanelD},
        {ui->RadioButtonWidokDS, ui->RadioButtonWidokDSOpis, ui->PanelDS}};
    for (const auto& [radio, description, panel] : views) {
        const bool chosen = radio->isChecked();
        QFont font = radio->font();
        font.setBold(chosen);
        radio->setFont(font);
        QPalette palette = description->palette();
        palette.setColor(QPalette::WindowText, QApplication::palette().color(chosen ? QPalette::WindowText
                                                                                     : QPalette::PlaceholderText));
        description->setPalette(palette);
        panel->setFrameShape(chosen ? QFrame::Box : QFrame::NoFrame);
    }
}

void TFormUtawieniaSzablonZQ::ForgetProband()
{
    ui->AdvEditProbant->clear();
    ChosenProbandId = -1;
}

void TFormUtawieniaSzablonZQ::AdvGlowButtonPobierzZVXClick()
{
    const QString file = TrevmoorDataFile();
    if (file.isEmpty()) {
        m_seams.Ask.Message(LangText("BRAK_PLIKU_Z_VX"));
        return;
    }
    ui->AdvEditPlikVXGedcom->setText(file);
    ForgetProband();
    AdvGlowButtonWybierzProbantClick();
}

void TFormUtawieniaSzablonZQ::AdvGlowButton8Click()
{
    const QString current = ui->AdvEditPlikVXGedcom->text();
    const QString file = m_seams.Ask.OpenFile(QString(), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                                              QStringLiteral("Pliki VX i GEDCOM (*.vx *.vx8 *.xml *.ged);;Plik VX (*.vx *.vx8 *.xml);;Plik GEDCOM (*.ged)"));
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    ui->AdvEditPlikVXGedcom->setText(file);
    ForgetProband();
    AdvGlowButtonWybierzProbantClick();
}

void TFormUtawieniaSzablonZQ::AdvGlowButtonWybierzProbantClick()
{
    const QString file = ui->AdvEditPlikVXGedcom->text();
    if (file.isEmpty()) {
        m_seams.Ask.Message(LangText("BRAK_PLIKU_DANYCH"));
        return;
    }
    if (!QFileInfo::exists(file)) {
        m_seams.Ask.Message(FormatChecked(LangText("BRAK_PLIKU"), {file}));
        return;
    }
    m_chooser.SetSingleChoice(true);
    m_chooser.Prepare(file, false, gDownloadFolder);
    SetDateFormat(gDateFormatSetting, gDateAddSuffixR);
    m_chooser.ShowModal();
    const QList<int>& chosen = m_chooser.ChosenIds();
    if (chosen.isEmpty())
        return;
    ChosenProbandId = chosen.first();
    const VX_Osoba* person = gVXBaza ? gVXBaza->FindPerson(ChosenProbandId) : nullptr;
    ui->AdvEditProbant->setText(person ? person->FormatName(4) : QString());
    ui->AdvEditProbant->setReadOnly(true);
}

bool TFormUtawieniaSzablonZQ::AdvGlowButtonGenerujClick(bool fromButton)
{
    if (fromButton)
        DataFile = ui->AdvEditPlikVXGedcom->text();
    if (ChosenProbandId == -1) {
        m_seams.Ask.Message(LangText("MSG_SELECT_PROBANT_ZQ"));
        return false;
    }
    // The union questions look the proband up in gVXBaza, which may hold another file by now.
    const bool loaded = gVXBaza && gVXBaza->OpenFile == DataFile && gVXBaza->FindPerson(ChosenProbandId);
    if (!loaded && !m_host.LoadDataFile(DataFile))
        return false;
    if (!ImportPosterPersons(m_host, DataFile, ChosenProbandId))
        return false;
    m_accepted = true;
    if (fromButton)
        accept();
    return true;
}

bool TFormUtawieniaSzablonZQ::ImportFromCommandLine(int probandId, const QString& dataFile)
{
    m_accepted = false;
    ChosenProbandId = probandId;
    DataFile = dataFile;
    return AdvGlowButtonGenerujClick(false);
}

void TFormUtawieniaSzablonZQ::WybierzTypWidoku()
{
    const QString name = SafeFileName(ui->AdvEditNazwaProjektu->text().trimmed());
    if (name.isEmpty()) {
        m_seams.Ask.Message(LangText("MSG_ZQ_ENTER_PROJECT_NAME"));
        ui->AdvEditNazwaProjektu->setFocus();
        return;
    }
    const QString file = gProjectsFolder + u'/' + name + u'.' + gEditionTag;
    if (QFileInfo::exists(file)) {
        m_seams.Ask.Message(FormatChecked(LangText("MSG_ZQ_PROJECT_NAME_EXISTS"), {name}));
        ui->AdvEditNazwaProjektu->setFocus();
        return;
    }
    GF_WachlarzProjekt& project = *gProjekt;
    project.ProbantID = -1;
    if (gBookTree)
        gBookTree->Reset();
    project.Persons.Clear();
    const PosterView view = ui->RadioButtonWidokM->isChecked()    ? PosterView::Couple
                            : ui->RadioButtonWidokDS->isChecked() ? PosterView::Siblings
                                                                  : PosterView::Proband;
    SetPosterView(project, view);
    project.ProbandUnionId = -1;
    project.ProbandSpouseId = -1;
    project.DanePrzodkowMaxGeneration = PosterGenerations(view, project.AddOneGeneration);
    if (!ExchangeBookSettingsZQ(project, false, file, true)) {
        m_seams.Ask.Message(project.Settings.LastError);
        return;
    }
    m_accepted = true;
    accept();
}
