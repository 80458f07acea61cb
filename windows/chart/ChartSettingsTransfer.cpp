/*
 * Moves values between the settings window's controls and the project through tables. Each row
 * names a control, how it shows the value and which member of the project or its background it
 * holds. LoadRow and StoreRow find the control by name and pick its widget type from the member's
 * type and the row's Bind kind. LoadControlsFromProject fills the controls from gProjekt,
 * refreshes the dependent controls and disables saving; StoreControlsInProject writes them back.
 * CheckFrameSizes checks the four frame lengths, naming each field through FrameFieldName.
 */
#include "windows/chart/Ustawieniaprzodkowunit.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "ui_Ustawieniaprzodkowunit.h"
#include "windows/Settingsunit.h"
#include "windows/chart/ChartSettingsControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <variant>

using namespace chartsettings;

namespace {

// For int members the kind decides between colour panel, plain index and percent. For QString it
// decides between line edit and memo, and for double whether the length is made positive.
enum class Bind {
    Line,       // a line edit's text
    Memo,       // a multi-line text
    Colour,     // a colour panel
    Index,      // a combo box's item index
    Percent,    // a combo box of "0 %" ... "100 %": index x 10
    Length,     // centimetres
    LengthAbs,  // centimetres, made positive
    Check,
};

// One binding from a control to a member. The variant's alternative decides the widget type, and
// Kind refines it.
template <typename Object>
struct Row {
    const char* Control;
    Bind Kind;
    std::variant<int Object::*, bool Object::*, double Object::*, QString Object::*> Member;
};

using P = GF_WachlarzProjekt;

// Texture and TextureCustomFile have no row here. They go through the texture tiles and
// CustomTextureFile instead.
const Row<GF_Tlo> kBackgroundRows[] = {
    {"AdvComboTloType", Bind::Index, &GF_Tlo::Type},
    {"PanelKolor1", Bind::Colour, &GF_Tlo::ColorFrom},
    {"PanelKolor2", Bind::Colour, &GF_Tlo::ColorTo},
    {"AdvComboBoxTloGradientType", Bind::Index, &GF_Tlo::GradientType},
    {"AdvComboBoxTloWidocznosc", Bind::Percent, &GF_Tlo::Maska},
    {"PanelKolorMaska", Bind::Colour, &GF_Tlo::MaskaColor},
    {"PanelColorTla", Bind::Colour, &GF_Tlo::ColorTla},
};

// Each name must match a child widget of the type its member and kind call for, because the
// lookups below assume one is found.
const Row<P> kProjectRows[] = {
    {"AdvEditFrameOutW", Bind::Length, &P::FrameOutW},
    {"AdvEditFrameOutH", Bind::Length, &P::FrameOutH},
    {"AdvEditFrameInW", Bind::Length, &P::FrameInW},
    {"AdvEditFrameInH", Bind::Length, &P::FrameInH},
    {"HeaderText", Bind::Line, &P::HeaderText},
    {"HeaderFont", Bind::Line, &P::HeaderFont},
    {"HeaderFontColor", Bind::Colour, &P::HeaderFontColor},
    {"AdvEditHeaderTop", Bind::LengthAbs, &P::HeaderTop},
    {"Header2Text", Bind::Line, &P::Header2Text},
    {"Header2Font", Bind::Line, &P::Header2Font},
    {"Header2FontColor", Bind::Colour, &P::Header2FontColor},
    {"AdvEditHeader2Top", Bind::LengthAbs, &P::Header2Top},
    {"Footer1Text", Bind::Memo, &P::Footer1Text},
    {"Footer1Align", Bind::Index, &P::Footer1Align},
    {"FooterFont", Bind::Line, &P::FooterFont},
    {"FooterFontColor", Bind::Colour, &P::FooterFontColor},
    {"AdvEditFooterTop", Bind::LengthAbs, &P::FooterTop},
    {"AdvEditFooterWidth", Bind::LengthAbs, &P::FooterWidth},
    {"PageTitleIMGType", Bind::Index, &P::PageTitleIMGType},
    {"PageTitleIMGFile", Bind::Line, &P::PageTitleIMGFile},
    {"AdvEditZdjecieWysokosc", Bind::LengthAbs, &P::PageTitleIMGHeight},
    {"AdvEditZdjecieOdstep", Bind::LengthAbs, &P::PageTitleIMGSpaceY},
    {"PageSchematGraficznyFontName", Bind::Line, &P::cPageSchematGraficznyFontName},
    {"PageSchematGraficznyKFillStyle", Bind::Index, &P::PageSchematGraficznyKFillStyle},
    {"PageSchematGraficznyMFillStyle", Bind::Index, &P::PageSchematGraficznyMFillStyle},
    {"PageSchematGraficznyOFillStyle", Bind::Index, &P::PageSchematGraficznyOFillStyle},
    {"PageSchematGraficznyKFillStyleTransparentLevel", Bind::Percent, &P::PageSchematGraficznyKFillStyleTransparentLevel},
    {"PageSchematGraficznyMFillStyleTransparentLevel", Bind::Percent, &P::PageSchematGraficznyMFillStyleTransparentLevel},
    {"PageSchematGraficznyOFillStyleTransparentLevel", Bind::Percent, &P::PageSchematGraficznyOFillStyleTransparentLevel},
    {"PageSchematGraficznyKolorLinii", Bind::Colour, &P::PageSchematGraficznyKolorLinii},
    {"AdvComboBoxStylLinii", Bind::Index, &P::PageSchematGraficznyStylLinii},
    {"PageSchematGraficznyKolorLiniiZwiazekProbanat", Bind::Colour, &P::PageSchematGraficznyKolorLiniiZwiazekProbanat},
    {"PageSchematGraficznyKolorIndex", Bind::Colour, &P::PageSchematGraficznyKolorIndex},
    {"PageSchematGraficznyKolorIndexLinia", Bind::Colour, &P::PageSchematGraficznyKolorIndexLinia},
    {"PageSchematGraficznyKolorLabels", Bind::Colour, &P::PageSchematGraficznyKolorLabels},
    {"PokazUrMiejsce", Bind::Check, &P::PokazUrMiejsce},
    {"PokazZgMiejsce", Bind::Check, &P::PokazZgMiejsce},
    {"PokazUrTylkoRok", Bind::Check, &P::PokazUrTylkoRok},
    {"PokazZgTylkoRok", Bind::Check, &P::PokazZgTylkoRok},
    {"AdvOfficeCheckBoxPokazDaneZw", Bind::Check, &P::PokazDaneZw},
    {"PokazZwMiejsce", Bind::Check, &P::PokazZwMiejsce},
    {"PokazZwTylkoRok", Bind::Check, &P::PokazZwTylkoRok},
    {"PageSchematGraficznyShowIndexGenealogiczny", Bind::Check, &P::PageSchematGraficznyShowIndexGenealogiczny},
    {"AdvOfficeCheckBoxUkryjPusteRamki", Bind::Check, &P::SkipEmptyFrames},
    {"AdvOfficeCheckBoxShowDodatkowePokolenie", Bind::Check, &P::AddOneGeneration},
    {"AdvOfficeCheckBoxUrZgOneLine", Bind::Check, &P::UrZgOneLine},
    {"PageSchematGraficznyZdjecia", Bind::Index, &P::PageSchematGraficznyZdjecia},
    {"AdvComboBoxZdjecaOsobyStyle", Bind::Index, &P::PageSchematGraficznyZdjeciaType},
};

// The colour panels of the three box groups: women (colours 0-3), men (5-8), the union (10-13).
struct ColourGroup {
    char Letter;
    int First;
};
// Indices 4 and 9 of PageSchematGraficznyKolory lie between the groups and are not bound to any
// panel.
constexpr ColourGroup kColourGroups[] = {{'K', 0}, {'M', 5}, {'O', 10}};

QString ColourPanelName(const ColourGroup& group, int role)
{
    // For example, group 'M' with role 2 gives PageSchematGraficznyM2, which maps to colour 5 + 2
    // = 7.
    return QStringLiteral("PageSchematGraficzny") + QLatin1Char(group.Letter) + QString::number(role);
}

template <typename Object>
void LoadRow(const QWidget& form, const Row<Object>& row, const Object& object)
{
    const QString name = QString::fromLatin1(row.Control);
    std::visit(
        [&](auto member) {
            const auto& value = object.*member;
            using Value = std::decay_t<decltype(value)>;
            // The branches are chosen at compile time by the member's type, so each instantiation
            // only touches the widget type its member can bind.
            if constexpr (std::is_same_v<Value, QString>) {
                if (row.Kind == Bind::Memo)
                    form.findChild<QPlainTextEdit*>(name)->setPlainText(value);
                else
                    form.findChild<QLineEdit*>(name)->setText(value);
            } else if constexpr (std::is_same_v<Value, double>) {
                form.findChild<QLineEdit*>(name)->setText(LengthText(value));
            } else if constexpr (std::is_same_v<Value, bool>) {
                form.findChild<QCheckBox*>(name)->setChecked(value);
            } else if (row.Kind == Bind::Colour) {
                SetPanelColour(form.findChild<QPushButton*>(name), value);
            } else {
                // Percent selects item value / 10, so a Maska of 70 selects item 7, "70 %". A
                // value of 75 would also select item 7, by integer division.
                form.findChild<QComboBox*>(name)->setCurrentIndex(row.Kind == Bind::Percent ? value / 10 : value);
            }
        },
        row.Member);
}

template <typename Object>
void StoreRow(const QWidget& form, const Row<Object>& row, Object& object)
{
    const QString name = QString::fromLatin1(row.Control);
    std::visit(
        [&](auto member) {
            auto& value = object.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QString>) {
                value = row.Kind == Bind::Memo ? form.findChild<QPlainTextEdit*>(name)->toPlainText()
                                               : form.findChild<QLineEdit*>(name)->text();
            } else if constexpr (std::is_same_v<Value, double>) {
                // Text that is not a number reads as 2.0. LengthAbs asks ReadLength for a positive
                // value.
                value = ReadLength(form.findChild<QLineEdit*>(name), row.Kind == Bind::LengthAbs);
            } else if constexpr (std::is_same_v<Value, bool>) {
                value = form.findChild<QCheckBox*>(name)->isChecked();
            } else if (row.Kind == Bind::Colour) {
                value = PanelColour(form.findChild<QPushButton*>(name));
            } else {
                const int index = form.findChild<QComboBox*>(name)->currentIndex();
                // Item 7 stores 70 for Percent. With no item chosen, the index -1 stores -10 for
                // Percent and -1 otherwise.
                value = row.Kind == Bind::Percent ? index * 10 : index;
            }
        },
        row.Member);
}

} // namespace

void TFormUtawieniaSzablonZQ::LoadControlsFromProject()
{
    // Without a project, the controls keep their current values.
    if (!gProjekt)
        return;
    const GF_WachlarzProjekt& project = *gProjekt;
    // m_loading is true only while the controls are being filled, and is cleared before the
    // refresh calls below run.
    m_loading = true;
    for (const Row<GF_Tlo>& row : kBackgroundRows)
        LoadRow(*this, row, project.Tlo);
    // CustomTextureFile is set before ShowChosenTile, so the own-picture tile shows the project's
    // file.
    CustomTextureFile = project.Tlo.TextureCustomFile;
    ShowChosenTile(project.Tlo.Texture);
    for (const Row<P>& row : kProjectRows)
        LoadRow(*this, row, project);
    for (const ColourGroup& group : kColourGroups) {
        for (int role = 0; role < 4; ++role)
            SetPanelColour(findChild<QPushButton*>(ColourPanelName(group, role)),
                           project.PageSchematGraficznyKolory[group.First + role]);
    }
    ui->PokazTytulIN->setChecked(project.PokazNazwiskoForma == 1);
    ui->PokazTytulIR->setChecked(project.PokazNazwiskoForma == 2);
    // Any value other than 1 or 2 shows as the third choice, which StoreControlsInProject writes
    // back as 3.
    ui->PokazTytulINR->setChecked(project.PokazNazwiskoForma != 1 && project.PokazNazwiskoForma != 2);
    ui->AdvComboBoxMaxFontSize->setCurrentText(QString::number(project.MaxFontSize));
    m_loading = false;

    // The refresh calls run after all values are in, so visibility and enabling match the loaded
    // project. BackgroundKindChanged also rebuilds the preview.
    BackgroundKindChanged();
    FillStyleChanged();
    OptionsChanged();
    ThemeChanged();
    // Disabled last, after every change signal fired by the filling, so saving starts off after a
    // load.
    ui->AdvGlowButtonZapisz->setEnabled(false);
}

void TFormUtawieniaSzablonZQ::ReadBackgroundControls(GF_Tlo& background) const
{
    for (const Row<GF_Tlo>& row : kBackgroundRows)
        StoreRow(*this, row, background);
    // A checked tile overrides Texture. With none checked, Texture keeps the value background
    // already held.
    for (const int tag : kTextureTiles) {
        if (TextureTile(tag)->isChecked())
            background.Texture = tag - 100;
    }
    // The own file is kept only for texture 23, the own-picture tile; any other texture clears it.
    background.TextureCustomFile = background.Texture == kOwnTextureTile - 100 ? CustomTextureFile : QString();
}

void TFormUtawieniaSzablonZQ::StoreControlsInProject()
{
    // Expects gProjekt to be set when called.
    GF_WachlarzProjekt& project = *gProjekt;
    ReadBackgroundControls(project.Tlo);
    for (const Row<P>& row : kProjectRows)
        StoreRow(*this, row, project);
    for (const ColourGroup& group : kColourGroups) {
        for (int role = 0; role < 4; ++role)
            project.PageSchematGraficznyKolory[group.First + role] =
                PanelColour(findChild<QPushButton*>(ColourPanelName(group, role)));
    }
    // If neither of the first two choices is checked, 3 is stored.
    project.PokazNazwiskoForma = ui->PokazTytulIN->isChecked() ? 1 : ui->PokazTytulIR->isChecked() ? 2 : 3;
    // The size is clamped to 6 ... 20 the same way as when the combo loses focus.
    project.MaxFontSize = ReadMaxFontSize(ui->AdvComboBoxMaxFontSize->currentText());
}

QString TFormUtawieniaSzablonZQ::FrameFieldName(QLineEdit* edit) const
{
    // Any edit other than the two outer ones is taken as an inner one.
    const bool outer = edit == ui->AdvEditFrameOutW || edit == ui->AdvEditFrameOutH;
    const bool width = edit == ui->AdvEditFrameOutW || edit == ui->AdvEditFrameInW;
    const QGroupBox* group = outer ? ui->GroupBoxFrameOut : ui->GroupBoxFrameIn;
    const QLabel* label = outer ? (width ? ui->LabelFrameOutW : ui->LabelFrameOutH)
                                : (width ? ui->LabelFrameInW : ui->LabelFrameInH);
    // The result joins the trimmed group title, ": " and the label text.
    return group->title().trimmed() + QStringLiteral(": ") + label->text();
}

bool TFormUtawieniaSzablonZQ::CheckFrameSizes()
{
    // "Zapisz" may be pressed on any tab: a fault shows the frames' tab, so the focused field
    // is the one the user sees and types into.
    const auto checked = [this](QLineEdit* edit, const QString& message, bool check) {
        if (!check)
            ui->AdvPageControlTabs->setCurrentWidget(ui->AdvTabSheetTlo);
        return ShowInvalidAndFocus(m_seams.Ask, edit, message, check);
    };
    struct Range {
        QLineEdit* Edit;
        double Min;
        const char* Text;
    };
    // Widths must lie within 15 ... 120 and heights within 10 ... 120. Text that is not a number
    // reads as 2.0 and so fails.
    const Range ranges[] = {{ui->AdvEditFrameOutW, 15, "15-120"},
                            {ui->AdvEditFrameOutH, 10, "10-120"},
                            {ui->AdvEditFrameInW, 15, "15-120"},
                            {ui->AdvEditFrameInH, 10, "10-120"}};
    for (const Range& range : ranges) {
        const double value = ReadLength(range.Edit, false);
        const QString message = FormatChecked(LangText("CHECK_PARAM_VALUE_ZAKRES"),
                                              {FrameFieldName(range.Edit), QString::fromLatin1(range.Text)});
        // The first edit out of range stops the check with its message and focus.
        if (!checked(range.Edit, message, value >= range.Min && value <= 120))
            return false;
    }
    const std::pair<QLineEdit*, QLineEdit*> pairs[] = {{ui->AdvEditFrameOutW, ui->AdvEditFrameInW},
                                                       {ui->AdvEditFrameOutH, ui->AdvEditFrameInH}};
    for (const auto& [outer, inner] : pairs) {
        const QString message =
            FormatChecked(LangText("CHECK_PARAM_VALUE_WIEKSZY"), {FrameFieldName(outer), FrameFieldName(inner)});
        // The inner frame may equal the outer one but not exceed it in either direction. For
        // example, an outer width of 59.4 with an inner width of 60 fails on the outer edit.
        if (!checked(outer, message, ReadLength(inner, false) <= ReadLength(outer, false)))
            return false;
    }
    return true;
}
