/*
 * Keeps the designer's controls consistent with each other. When a combo box or check box changes,
 * these handlers show, hide, enable or disable the dependent controls, all looked up by object
 * name, and refresh the preview pictures. Book type 1 is treated throughout as a blank book, and
 * several controls switch on IsEditionXF. BookTypeChanged does the widest update: it adjusts the
 * controls for book type and edition, then reruns ShowPageChanged and CoverInfoAutoChanged, whose
 * results depend on the book type.
 */
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "windows/Unitimages.h"
#include "windows/designer/DesignerControlsState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// Each "show page" box and the settings panel it shows.
struct SectionPanel {
    const char* Box;
    const char* Panel;
    bool DataOnly; // hidden for a blank book
};
// ShowPageChanged walks this table: a panel is shown when its box is checked, except that DataOnly
// panels stay hidden in a blank book.
constexpr SectionPanel kSectionPanels[] = {
    {"ShowPageStronaGlowna", "PageStronaGlowna", false},
    {"ShowPageWprowadzenie", "PageWprowadzenie", false},
    {"ShowPageSchematNarracyjny", "PageSchematNarracyjny", true},
    {"ShowPageStatystyka", "PageStatystyka", true},
    {"ShowPageIndeks", "PageIndeks", true},
    {"ShowPageDodatkoweStrony", "PageDodatkoweStrony", false},
    {"ShowPageWykazOsob", "PageWykazOsob", false},
};

} // namespace

void DesignerControls::State::HeaderLineStyleChanged()
{
    const int style = ComboIndex("HeaderLineStyle");
    // The line colour is offered only for styles 0 and 1, and the sample picture only for styles 2
    // to 4.
    SetVisible("HeaderLineColor", style == 0 || style == 1);
    auto* sample = Find<QLabel>("Image1");
    if (!sample)
        return;
    sample->setVisible(style >= 2 && style <= 4);
    // isVisibleTo the parent reflects the label's own visibility even before the window is shown.
    // The pixmap is cleared when the label is hidden or FormIMG is null.
    sample->setPixmap(FormIMG && sample->isVisibleTo(sample->parentWidget()) ? FormIMG->Line(style) : QPixmap());
}

void DesignerControls::State::TitleMotifChanged()
{
    const int motif = ComboIndex("PageTitleIMGType");
    // Motifs 1 to 7 come from FormIMG and motif 8 from the chosen file. Motif 0, or any value
    // above 8, hides the preview and disables the size controls.
    const bool withMotif = motif >= 1 && motif <= 8;
    SetEnabled("PageTitleIMGFile", motif == 8);
    for (const char* name : {"AdvEditZdjecieWysokosc", "AdvEditZdjecieOdstep", "UpDownAdvEditZdjecieWysokosc",
                             "UpDownAdvEditZdjecieOdstep", "LabelMotywSzerokoscInfo"})
        SetEnabled(name, withMotif);
    auto* preview = Find<QLabel>("ImageMotywPreview");
    if (!preview)
        return;
    preview->setVisible(withMotif);
    QPixmap picture;
    if (motif >= 1 && motif <= 7 && FormIMG) {
        picture = FormIMG->Ornament(motif);
    } else if (motif == 8) {
        const auto* file = Find<QLineEdit>("PageTitleIMGFile");
        // The file is loaded only if the path names an existing file; otherwise the preview stays
        // empty.
        if (file && QFileInfo(file->text()).isFile())
            picture = QPixmap(file->text());
    }
    if (!picture.isNull())
        picture = picture.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    preview->setPixmap(picture);
}

void DesignerControls::State::CoverInfoAutoChanged()
{
    // A blank book has no data to write the introduction from.
    const bool automatic = BookType() == 0 && IsChecked("PageCoverInfoAuto");
    // The insert button appears only for book type 0 when automatic text is off.
    SetVisible("ButtonWstawTrascWprowadzenia", BookType() == 0 && !automatic);
    SetEnabled("PageCoverInfo", !automatic);
    SetEnabled("LabelWprowadzenieTresc", !automatic);
}

void DesignerControls::State::ShowPageChanged(QAbstractButton* box)
{
    const bool blank = BookType() == 1;
    for (const SectionPanel& section : kSectionPanels)
        SetVisible(section.Panel, IsChecked(section.Box) && !(blank && section.DataOnly));
    const bool graphic = IsChecked("ShowPageSchematGraficzny");
    SetVisible("AdvPanelPanelSchematPrzodki", graphic && !IsEditionXF());
    SetVisible("AdvPanelPanelSchematPotomki", graphic && IsEditionXF());
    // A null box means the call came from BookTypeChanged rather than the user, so Changed is not
    // called.
    if (box)
        Changed();
}

void DesignerControls::State::BookTypeChanged()
{
    const bool blank = BookType() == 1;
    for (const char* name : {"ShowPageSchematNarracyjny", "ShowPageStatystyka", "ShowPageIndeks", "PageCoverInfoAuto"})
        SetVisible(name, !blank);
    // The three "not available" labels are shown only in a blank book, and their text is refreshed
    // from the language file each time.
    for (int n = 1; n <= 3; ++n) {
        if (auto* label = Find<QLabel>(Numbered("LabelKartaNiedostepna%1", n))) {
            label->setText(LangText("LABRL_KARTA_NIEDOSTEPNA"));
            label->setVisible(blank);
        }
    }
    SetVisible("PageCoverInfoAddProbantsFamilies", !IsEditionXF() && !blank);
    SetVisible("PageIndeksShowNumeryStron", !IsEditionXF());
    SetVisible("PageIndeksShowNumeryPrzodka", IsEditionXF());
    SetVisible("CheckBoxPageSchematNarracyjnyPokazWspolmalzonkow", IsEditionXF());
    ShowPageChanged(nullptr);
    CoverInfoAutoChanged();
}

void DesignerControls::State::ShadowChanged()
{
    const bool women = IsChecked("PageSchematGraficznyKoloryShowShadowK");
    const bool men = IsChecked("PageSchematGraficznyKoloryShowShadowM");
    for (const char* name : {"PageSchematGraficznyK2", "PageSchematGraficznyK3", "LabelPageSchematGraficznyK2",
                             "LabelPageSchematGraficznyK3"})
        SetVisible(name, women);
    for (const char* name : {"PageSchematGraficznyM7", "PageSchematGraficznyM8", "LabelPageSchematGraficznyM7",
                             "LabelPageSchematGraficznyM8"})
        SetVisible(name, men);
}

void DesignerControls::State::PhotosChanged()
{
    SetVisible("PageSchematGraficznyZdjeciaPokazAvatarPlci", ComboIndex("PageSchematGraficznyZdjecia") > 0);
    const bool listPhotos = ComboIndex("PageWykazOsobZdjeciaType") > 0;
    SetVisible("PageWykazOsobZdjeciaTypeShowAvatar", listPhotos);
    SetVisible("PageWykazOsobShowFamilyPicture", listPhotos);
}

void DesignerControls::State::NarrativeVisibility()
{
    const bool photos = ComboIndex("CheckBoxPageSchematNarracyjnyPokazZdjecia") > 0;
    const bool always = IsChecked("PageSchematNarracyjnyPokazZdjeciaAlways");
    SetVisible("AdvGroupBoxDaneZdjecia", photos);
    SetVisible("PageSchematNarracyjnyPokazZdjeciaPokazRamke", always);
    SetVisible("PageSchematNarracyjnyZdjeciaPokoleniaOgranicz", always);
    // The generation count and its labels need both "always" and the limit box checked; which
    // label is shown depends on the edition.
    const bool limited = always && IsChecked("PageSchematNarracyjnyZdjeciaPokoleniaOgranicz");
    SetVisible("PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok", limited);
    SetVisible("LabelPokoleniaPierwsze", limited && !IsEditionXF());
    SetVisible("LabelPokoleniaOstatnie", limited && IsEditionXF());
    SetVisible("PageSchematNarracyjnyPokazZdjeciaShowAvatar",
               photos && always && IsChecked("PageSchematNarracyjnyPokazZdjeciaPokazRamke"));
    const auto* separator = Find<QComboBox>("AdvComboBoxVXAtrSeperator");
    // A separator whose text contains "NL" enables the five new-line boxes; if the combo is
    // missing, they are disabled.
    const bool newLines = separator && separator->currentText().contains(QStringLiteral("NL"));
    for (int n = 1; n <= 5; ++n)
        SetEnabled(Numbered("VXAtr%1ValueNewLine", n).toLatin1().constData(), newLines);
}

void DesignerControls::State::StatShowChanged()
{
    for (int n = 1; n <= 5; ++n)
        SetEnabled(Numbered("AdvEditStat%1", n).toLatin1().constData(),
                   IsChecked(Numbered("AdvEditStat%1Show", n).toLatin1().constData()));
}

void DesignerControls::State::AttributeChosen(int row)
{
    const auto* combo = Find<QComboBox>(Numbered("AdvComboBoxVXAtr%1", row));
    // The label takes the chosen text plus a colon, for example "Job" becomes "Job:".
    if (auto* label = Find<QLineEdit>(Numbered("AdvComboBoxVXAtr%1Etykieta", row)); label && combo)
        label->setText(combo->currentText() + u':');
    UpdateAttributeRows();
    Changed();
}

void DesignerControls::State::UpdateAttributeRows()
{
    bool any = false;
    for (int n = 1; n <= 5; ++n) {
        const auto* combo = Find<QComboBox>(Numbered("AdvComboBoxVXAtr%1", n));
        // A current index of -1 means no attribute is chosen, which hides that row's other
        // controls.
        const bool chosen = combo && combo->currentIndex() >= 0;
        any = any || chosen;
        for (const char* pattern : {"AdvComboBoxVXAtr%1Etykieta", "SpeedButtonAtr%1", "VXAtr%1Dotyczy", "VXAtr%1ValueNewLine"}) {
            if (QWidget* w = Find(Numbered(pattern, n)))
                w->setVisible(chosen);
        }
    }
    // The column headers are shown while at least one of the five rows has an attribute.
    for (const char* name : {"LabelDotyczy", "LabelWartosc", "LabelEtykiety", "SpeedButton30"})
        SetVisible(name, any);
}

void DesignerControls::State::ClearAttribute(int row)
{
    if (auto* combo = Find<QComboBox>(Numbered("AdvComboBoxVXAtr%1", row)))
        combo->setCurrentIndex(-1);
    UpdateAttributeRows();
    Changed();
}

void DesignerControls::State::AttributeHelp()
{
    const QWidget* label = Find("AdvComboBoxVXAtr1Etykieta");
    const QWidget* button = Find("VXAtr1ValueNewLine");
    // The help text joins the tooltips of row 1's label and new-line box, each ended with a full
    // stop.
    if (label && button)
        Seams.Ask.Message(label->toolTip() + QStringLiteral(".\n") + button->toolTip() + u'.');
}
