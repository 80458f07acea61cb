/*
 * Wires up and runs the controls on the tabs of the poster settings window. ConnectSettingsTabs
 * connects every edit, combo, check box, radio button and colour panel of the first five tabs to
 * Modified, and hooks the background, texture, frame preset, help, font and theme controls to
 * their handlers. Background edits rebuild the preview record m_preview through
 * PaintBackgroundPreview: it starts from the project's background, then takes the controls'
 * values. The event filter paints that record in layers. The other handlers show, hide or enable
 * dependent controls, or fill an edit from a chooser dialog.
 */
#include "windows/chart/Ustawieniaprzodkowunit.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "renderer/PageBackground.h"
#include "ui_Ustawieniaprzodkowunit.h"
#include "windows/GfviewBackground.h"
#include "windows/ProgramSettings.h"
#include "windows/ModalOver.h"
#include "windows/Settingsunit.h"
#include "windows/Unitfonselect.h"
#include "windows/Unitimages.h"
#include "windows/chart/ChartSettingsControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>

using namespace chartsettings;

namespace {

// A font button and its edit share a tag in this range. FontButtonClick ignores any button whose
// tag lies outside it.
constexpr int kFontTagFirst = 100000;
constexpr int kFontTagLast = 100100;
constexpr int kBoxFontTag = 100002;  // the boxes' face: a description without size

// Reads a Windows colour value with red in the lowest byte, so 0x0000FF gives pure red and
// 0xFF0000 gives pure blue.
QColor ToQColor(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The inverse of ToQColor. Alpha is dropped, so the stored value only ever uses the low three
// bytes.
int ToWindowsColour(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Copies only the listed background fields. Any other member of to keeps its value.
void CopyBackground(const GF_Tlo& from, GF_Tlo& to)
{
    to.ColorFrom = from.ColorFrom;
    to.ColorTo = from.ColorTo;
    to.GradientType = from.GradientType;
    to.Type = from.Type;
    to.Texture = from.Texture;
    to.TextureCustomFile = from.TextureCustomFile;
    to.Maska = from.Maska;
    to.MaskaColor = from.MaskaColor;
    to.ColorTla = from.ColorTla;
}

// ParseFramePreset splits these captions, so each must keep the form "name - width x height" with
// the width first.
const char* const kFramePresets[] = {"Format A0 - 118,9 x 84,1", "Format A1 - 84,1 x 59,4",
                                     "Format A2 - 59,4 x 42,0", "Format A3 - 42,0 x 29,7"};

} // namespace

void TFormUtawieniaSzablonZQ::ConnectSettingsTabs()
{
    // Any edit of the five settings tabs allows saving.
    for (int i = 0; i < 5; ++i) {
        // Only the first five pages of the tab control are scanned. Controls on later pages do not
        // allow saving when edited.
        QWidget* page = ui->AdvPageControlTabs->widget(i);
        for (QLineEdit* edit : page->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, [this] { Modified(); });
        for (QComboBox* box : page->findChildren<QComboBox*>()) {
            connect(box, &QComboBox::currentIndexChanged, this, [this] { Modified(); });
            connect(box, &QComboBox::editTextChanged, this, [this] { Modified(); });
        }
        for (QAbstractButton* box : page->findChildren<QCheckBox*>())
            connect(box, &QAbstractButton::toggled, this, [this] { Modified(); });
        for (QAbstractButton* box : page->findChildren<QRadioButton*>())
            connect(box, &QAbstractButton::toggled, this, [this] { Modified(); });
        for (QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>())
            connect(memo, &QPlainTextEdit::textChanged, this, [this] { Modified(); });
        // Every push button of these tabs but the frame-size presets is a colour panel.
        for (QPushButton* panel : page->findChildren<QPushButton*>()) {
            // The frame-size button opens the preset menu instead, so it keeps its own look and
            // gets no colour handler.
            if (panel == ui->SpeedButtonWstawRozmiarStrony)
                continue;
            connect(panel, &QPushButton::clicked, this, [this, panel] { ColourPanelClicked(panel); });
            // Each panel starts at colour 0 until a value is loaded into it.
            SetPanelColour(panel, 0);
        }
    }

    connect(ui->AdvComboTloType, &QComboBox::currentIndexChanged, this, [this] { BackgroundKindChanged(); });
    connect(ui->AdvComboBoxTloGradientType, &QComboBox::currentIndexChanged, this, [this] { BackgroundKindChanged(); });
    // The mask visibility does not change which background controls are shown. It therefore only
    // marks and repaints, unlike the type and gradient combos, which go through
    // BackgroundKindChanged.
    connect(ui->AdvComboBoxTloWidocznosc, &QComboBox::currentIndexChanged, this, [this] {
        MarkBackgroundChanged();
        PaintBackgroundPreview();
    });
    for (const int tag : kTextureTiles) {
        QToolButton* tile = TextureTile(tag);
        tile->setProperty("tag", tag);
        // Tiles are checkable, so the style sheet's checked border marks the chosen texture.
        // ReadBackgroundControls later reads the choice back from the checked state.
        tile->setCheckable(true);
        tile->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #b0b0b0; padding: 1px; }"
                                           "QToolButton:checked { border: 2px solid black; }"));
        connect(tile, &QToolButton::clicked, this, [this, tag] { TextureTileClicked(tag); });
    }
    connect(ui->Button6, &QToolButton::clicked, this, [this] { Button6Click(); });
    connect(ui->SpeedButtonChangeColors, &QToolButton::clicked, this, [this] { SpeedButtonChangeColorsClick(); });
    // The four frame-size edits mark the background as changed besides allowing saving.
    for (QLineEdit* edit : {ui->AdvEditFrameOutW, ui->AdvEditFrameOutH, ui->AdvEditFrameInW, ui->AdvEditFrameInH})
        connect(edit, &QLineEdit::textChanged, this, [this] { MarkBackgroundChanged(); });
    for (QLineEdit* edit : LengthEdits()) {
        for (const bool up : {true, false}) {
            // Each length edit needs two buttons named after it with Up and Down appended, for
            // example AdvEditZdjecieWysokoscUp. The lookup assumes both exist.
            auto* button = findChild<QToolButton*>(edit->objectName() + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
            button->setFocusPolicy(Qt::NoFocus);
            // NoFocus keeps the focus in the edit while it is stepped. Each click steps the edit's
            // number up or down with the bounds 0 and 9999.
            connect(button, &QToolButton::clicked, this, [edit, up] { ClampNumericEdit(edit, up, 0, 9999); });
        }
    }

    // The window owns the menu. It lives as long as the window, so the button's handler can
    // capture it.
    auto* presets = new QMenu(this);
    presets->setObjectName(QStringLiteral("PopupMenuWstawRozmiarStrony"));
    for (const char* caption : kFramePresets) {
        const QString text = QString::fromUtf8(caption);
        // The caption is captured by value, so ApplyFramePreset parses exactly the text of the
        // chosen entry.
        presets->addAction(text, this, [this, text] { ApplyFramePreset(text); });
    }
    connect(ui->SpeedButtonWstawRozmiarStrony, &QPushButton::clicked, this, [this, presets] {
        // Pops the menu up under the button's lower-left corner, mapped to screen coordinates.
        presets->popup(ui->SpeedButtonWstawRozmiarStrony->mapToGlobal(ui->SpeedButtonWstawRozmiarStrony->rect().bottomLeft()));
    });
    connect(ui->SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });

    for (QComboBox* box : {ui->PageSchematGraficznyKFillStyle, ui->PageSchematGraficznyMFillStyle,
                           ui->PageSchematGraficznyOFillStyle})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { FillStyleChanged(); });
    connect(ui->PageSchematGraficznyZdjecia, &QComboBox::currentIndexChanged, this, [this] { OptionsChanged(); });
    connect(ui->AdvOfficeCheckBoxPokazDaneZw, &QCheckBox::toggled, this, [this] { OptionsChanged(); });
    connect(ui->PageTitleIMGType, &QComboBox::currentIndexChanged, this, [this] { ThemeChanged(); });
    connect(ui->PageTitleIMGFile, &QLineEdit::textChanged, this, [this] {
        // The file name only matters for theme index 8, so typing into it with any other theme
        // does not refresh the preview.
        if (ui->PageTitleIMGType->currentIndex() == 8)
            ThemeChanged();
    });
    connect(ui->PageTitleIMGFileButton, &QToolButton::clicked, this, [this] { PageTitleIMGFileButtonClick(); });

    const std::pair<QAbstractButton*, QLineEdit*> fonts[] = {{ui->SpeedButton1, ui->HeaderFont},
                                                            {ui->SpeedButton29, ui->Header2Font},
                                                            {ui->SpeedButton3, ui->FooterFont},
                                                            {ui->SpeedButton2, ui->PageSchematGraficznyFontName}};
    // Each button and its edit get the same tag, so FontButtonClick can find the edit from the
    // button. The fourth tag, kBoxFontTag, asks for a face without a size.
    const int tags[] = {100000, 100080, 100090, kBoxFontTag};
    for (int i = 0; i < 4; ++i) {
        fonts[i].first->setProperty("tag", tags[i]);
        fonts[i].second->setProperty("tag", tags[i]);
        QAbstractButton* button = fonts[i].first;
        connect(button, &QAbstractButton::clicked, this, [this, button] { FontButtonClick(button); });
    }
    // The window filters focus loss on the font-size combo and paint events of the preview box,
    // both handled in eventFilter.
    ui->AdvComboBoxMaxFontSize->installEventFilter(this);
    ui->PaintBoxTlo->installEventFilter(this);
}

bool TFormUtawieniaSzablonZQ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->PaintBoxTlo && event->type() == QEvent::Paint) {
        // The preview is built in an off-screen image, layer by layer, and drawn in one go, so no
        // partly painted state appears on screen.
        QImage canvas(ui->PaintBoxTlo->size(), QImage::Format_RGB32);
        const int w = canvas.width();
        const int h = canvas.height();
        const GF_Tlo& b = m_preview;
        // First layer: the plain colour ColorTla, given as both colours, over the whole box.
        PaintBackground(m_view, &canvas, 0, 0, w, h, -1, b.GradientType, b.ColorTla, b.ColorTla, false);
        // Second layer: the chosen background type with its gradient, colours and texture file.
        PaintBackground(m_view, &canvas, 0, 0, w, h, b.Type, b.GradientType, b.ColorFrom, b.ColorTo, false,
                        BackgroundTextureFile(b));
        PaintBackground(m_view, &canvas, 0, 0, w, h, 0, 0, 0x808080, b.ColorTo, true);
        // The mask comes last and is given 100 - Maska with MaskaColor. For example, a Maska of 30
        // passes 70.
        FillRectAlpha(&canvas, 0, 0, w, h, 100 - b.Maska, b.MaskaColor);
        QPainter(ui->PaintBoxTlo).drawImage(0, 0, canvas);
        // Returning true ends the paint handling here, so the box's own painting does not draw
        // over the image.
        return true;
    }
    // Leaving the combo normalises a typed size. The event then still goes on to the base filter.
    if (watched == ui->AdvComboBoxMaxFontSize && event->type() == QEvent::FocusOut)
        MaxFontSizeLeft();
    if (event->type() == QEvent::MouseButtonRelease) {
        // A mouse release on a view's panel or on its description checks that view's radio button
        // and runs the same handler as a click on the radio.
        const std::pair<QWidget*, QRadioButton*> views[] = {
            {ui->PanelM, ui->RadioButtonWidokM},          {ui->PanelD, ui->RadioButtonWidokD},
            {ui->PanelDS, ui->RadioButtonWidokDS},        {ui->RadioButtonWidokMOpis, ui->RadioButtonWidokM},
            {ui->RadioButtonWidokDOpis, ui->RadioButtonWidokD}, {ui->RadioButtonWidokDSOpis, ui->RadioButtonWidokDS}};
        for (const auto& [area, radio] : views) {
            if (watched == area) {
                radio->setChecked(true);
                RadioButtonWidokMClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormUtawieniaSzablonZQ::PaintBackgroundPreview()
{
    // Starting from the project's background means Texture keeps the project's value when no tile
    // is checked. Without a project, m_preview keeps what it held.
    if (gProjekt)
        CopyBackground(gProjekt->Tlo, m_preview);
    ReadBackgroundControls(m_preview);
    // update only schedules a paint event, which eventFilter turns into the preview picture.
    ui->PaintBoxTlo->update();
}

void TFormUtawieniaSzablonZQ::BackgroundKindChanged()
{
    // Index 0 shows one colour panel. Index 1 adds the second colour, the swap button and the
    // gradient choice. Index 2 shows the texture tiles and the ColorTla panel. Any other index
    // hides all of them.
    const int kind = ui->AdvComboTloType->currentIndex();
    ui->PanelKolor2->setVisible(kind == 1);
    ui->SpeedButtonChangeColors->setVisible(kind == 1);
    ui->AdvComboBoxTloGradientType->setVisible(kind == 1);
    ui->LabelGradient->setVisible(kind == 1);
    ui->PanelKolor1->setVisible(kind == 0 || kind == 1);
    ui->LabelKolory->setVisible(kind == 0 || kind == 1);
    ui->PanelTextury->setVisible(kind == 2);
    ui->LabelColorTla->setVisible(kind == 2);
    ui->PanelColorTla->setVisible(kind == 2);
    PaintBackgroundPreview();
    MarkBackgroundChanged();
}

// For example, tag 101 gives 101 - 94 = 7, so the button is PanelTextura7.
QToolButton* TFormUtawieniaSzablonZQ::TextureTile(int tag) const
{
    // Tiles 6 ... 9 carry the textures 0 ... 3, tile 100 the user's own picture.
    return findChild<QToolButton*>(tag == kOwnTextureTile ? QStringLiteral("PanelTextura100")
                                                          : QStringLiteral("PanelTextura%1").arg(tag - 94));
}

// Checks only the tile whose texture number matches; a texture with no tile leaves all of them
// unchecked. Every icon is rebuilt, so the own-picture tile shows the current CustomTextureFile.
void TFormUtawieniaSzablonZQ::ShowChosenTile(int texture)
{
    for (const int tag : kTextureTiles) {
        QToolButton* tile = TextureTile(tag);
        tile->setChecked(tag - 100 == texture);
        GF_Tlo sample;
        sample.Texture = tag - 100;
        sample.TextureCustomFile = CustomTextureFile;
        const QPixmap picture(BackgroundTextureFile(sample));
        // A picture that fails to load leaves the tile without an icon. KeepAspectRatioByExpanding
        // fills the whole icon size and may crop.
        tile->setIcon(picture.isNull() ? QIcon() : QIcon(picture.scaled(tile->iconSize(), Qt::KeepAspectRatioByExpanding)));
    }
}

void TFormUtawieniaSzablonZQ::TextureTileClicked(int tag)
{
    // Tag 123 gives texture 23, the user's own picture.
    ShowChosenTile(tag - 100);
    PaintBackgroundPreview();
    MarkBackgroundChanged();
}

void TFormUtawieniaSzablonZQ::Button6Click()
{
    const QString file = m_seams.Ask.OpenFile(QString(), gProgramFolder + QStringLiteral("/IMG/Backgrounds/"),
                                              QStringLiteral("Plik graficzne (*.jpg *.jpeg *.png)"));
    // A cancelled dialog gives an empty name and leaves the texture choice unchanged.
    if (file.isEmpty())
        return;
    CustomTextureFile = file;
    TextureTileClicked(kOwnTextureTile);
}

void TFormUtawieniaSzablonZQ::ColourPanelClicked(QPushButton* panel)
{
    // The panel's Windows colour goes to the dialog as a QColor and comes back converted.
    // Cancelling leaves the panel as it was.
    const std::optional<QColor> chosen = m_seams.Ask.ChooseColour(ToQColor(PanelColour(panel)));
    if (!chosen)
        return;
    SetPanelColour(panel, ToWindowsColour(*chosen));
    // Modified is called directly, because a panel click changes no text or index that would
    // signal it.
    Modified();
    // Only these four panels take part in the background preview and its changed flag. Any other
    // panel only allows saving.
    if (panel == ui->PanelKolor1 || panel == ui->PanelKolor2 || panel == ui->PanelColorTla || panel == ui->PanelKolorMaska) {
        PaintBackgroundPreview();
        MarkBackgroundChanged();
    }
}

void TFormUtawieniaSzablonZQ::SpeedButtonChangeColorsClick()
{
    // Swaps the two gradient colours through the panels' stored values, then refreshes like any
    // other background edit.
    const int first = PanelColour(ui->PanelKolor1);
    SetPanelColour(ui->PanelKolor1, PanelColour(ui->PanelKolor2));
    SetPanelColour(ui->PanelKolor2, first);
    PaintBackgroundPreview();
    MarkBackgroundChanged();
}

void TFormUtawieniaSzablonZQ::ApplyFramePreset(const QString& caption)
{
    // For "Format A3 - 42,0 x 29,7", the widths come from "42,0" and the heights from "29,7".
    const FrameSize size = ParseFramePreset(caption);
    ui->AdvEditFrameOutH->setText(LengthText(size.Height));
    ui->AdvEditFrameOutW->setText(LengthText(size.Width));
    // The inner frame copies the outer edit texts, so both frames get the same formatted size.
    // Each setText also fires the edits' change handlers.
    ui->AdvEditFrameInH->setText(ui->AdvEditFrameOutH->text());
    ui->AdvEditFrameInW->setText(ui->AdvEditFrameOutW->text());
}

void TFormUtawieniaSzablonZQ::SpeedButtonHelpClick()
{
    // Only an absolute http or https address with a host is used; anything else shows the
    // no-address message. StrictMode makes a malformed address invalid rather than repaired.
    QUrl url(gServiceAddresses.OnlineHelp.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        m_seams.Ask.Message(LangText("MSG_HTTP_NO_ADDRESS"));
        return;
    }
    // Only the path and the query of the configured address are replaced. Scheme, host and port
    // stay as configured.
    url.setPath(QStringLiteral("/pomoc-techniczna/pomoc-ostrelle/"));
    url.setQuery(QString());
    m_seams.Desktop.Open(url.toString(QUrl::FullyEncoded));
}

void TFormUtawieniaSzablonZQ::FillStyleChanged()
{
    // Each box group pairs its style combo with a second-colour widget and a transparency level.
    const std::tuple<QComboBox*, QWidget*, QWidget*> groups[] = {
        {ui->PageSchematGraficznyKFillStyle, ui->PageSchematGraficznyK1, ui->PageSchematGraficznyKFillStyleTransparentLevel},
        {ui->PageSchematGraficznyMFillStyle, ui->PageSchematGraficznyM1, ui->PageSchematGraficznyMFillStyleTransparentLevel},
        {ui->PageSchematGraficznyOFillStyle, ui->PageSchematGraficznyO1, ui->PageSchematGraficznyOFillStyleTransparentLevel}};
    for (const auto& [style, second, transparency] : groups) {
        // Style 1 shows the second colour and style 0 the transparency level. Any other style
        // hides both.
        second->setVisible(style->currentIndex() == 1);
        transparency->setVisible(style->currentIndex() == 0);
    }
}

void TFormUtawieniaSzablonZQ::OptionsChanged()
{
    // The photo style only applies when the photo choice is above index 0.
    ui->AdvComboBoxZdjecaOsobyStyle->setEnabled(ui->PageSchematGraficznyZdjecia->currentIndex() > 0);
    const bool unionData = ui->AdvOfficeCheckBoxPokazDaneZw->isChecked();
    ui->PokazZwMiejsce->setEnabled(unionData);
    ui->PokazZwTylkoRok->setEnabled(unionData);
}

void TFormUtawieniaSzablonZQ::ThemeChanged()
{
    // Theme 0 disables the photo size edits and hides the preview. Themes 1 ... 7 take an ornament
    // from FormIMG, and theme 8 enables and loads the typed file. Any other index shows an empty
    // preview.
    const int theme = ui->PageTitleIMGType->currentIndex();
    ui->PageTitleIMGFile->setEnabled(theme == 8);
    ui->PageTitleIMGFileButton->setEnabled(theme == 8);
    for (QWidget* w : {static_cast<QWidget*>(ui->AdvEditZdjecieWysokosc), static_cast<QWidget*>(ui->AdvEditZdjecieOdstep),
                       static_cast<QWidget*>(ui->AdvEditZdjecieWysokoscUp), static_cast<QWidget*>(ui->AdvEditZdjecieWysokoscDown),
                       static_cast<QWidget*>(ui->AdvEditZdjecieOdstepUp), static_cast<QWidget*>(ui->AdvEditZdjecieOdstepDown),
                       static_cast<QWidget*>(ui->LabelMotywSzerokoscInfo)})
        w->setEnabled(theme != 0);
    ui->ImageMotywPreview->setVisible(theme != 0);
    QPixmap picture;
    if (theme >= 1 && theme <= 7 && FormIMG)
        picture = FormIMG->Ornament(theme);
    else if (theme == 8 && QFileInfo::exists(ui->PageTitleIMGFile->text()))
        picture = QPixmap(ui->PageTitleIMGFile->text());
    // The picture is fitted 8 pixels inside the preview's minimum size, keeping its aspect ratio.
    // For example, a minimum of 108 x 88 gives room of 100 x 80.
    const QSize room = ui->ImageMotywPreview->minimumSize() - QSize(8, 8);
    ui->ImageMotywPreview->setPixmap(picture.isNull() ? QPixmap()
                                                      : picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormUtawieniaSzablonZQ::PageTitleIMGFileButtonClick()
{
    // The dialog opens in the folder of the current file. A cancelled dialog leaves the edit
    // unchanged.
    const QString file = m_seams.Ask.OpenFile(QString(), QFileInfo(ui->PageTitleIMGFile->text()).absolutePath(),
                                              QStringLiteral("Zdjęcia (*.jpg *.jpeg *.png *.bmp)"));
    if (!file.isEmpty())
        ui->PageTitleIMGFile->setText(file);
}

void TFormUtawieniaSzablonZQ::FontButtonClick(QAbstractButton* button)
{
    const int tag = button->property("tag").toInt();
    if (tag < kFontTagFirst || tag > kFontTagLast)
        return;
    QLineEdit* edit = nullptr;
    // Searches the children of the button's parent. If several edits carry the tag, the last one
    // found wins.
    for (QLineEdit* candidate : button->parentWidget()->findChildren<QLineEdit*>()) {
        if (candidate->property("tag").toInt() == tag)
            edit = candidate;
    }
    if (!edit)
        return;
    TFormSelectFont local(this);
    // Uses the program-wide font dialog when there is one, otherwise a local one that lives only
    // for this call.
    TFormSelectFont& dialog = FormSelectFont ? *FormSelectFont : local;
    // The flag is false only for the boxes' face, whose text is stored without a size.
    dialog.SetFontString(edit->text(), tag != kBoxFontTag);
    if (ExecOverOpener(dialog) != QDialog::Accepted)
        return;
    edit->setText(tag == kBoxFontTag ? dialog.FontStringWithoutSize() : dialog.FontString());
}

void TFormUtawieniaSzablonZQ::MaxFontSizeLeft()
{
    // Rewrites the combo with the clamped number: "25" becomes "20" and "abc" becomes "10".
    ui->AdvComboBoxMaxFontSize->setCurrentText(QString::number(ReadMaxFontSize(ui->AdvComboBoxMaxFontSize->currentText())));
}
