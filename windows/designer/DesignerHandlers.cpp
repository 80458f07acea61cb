/*
 * Wires the designer sheets' controls to State's handlers, and implements the page, colour, font,
 * printing and background handlers. WireHandlers looks up each control by object name under the
 * designer and skips any it cannot find. Every connection uses Owner as its context, so it ends
 * when the DesignerControls is destroyed. WireChangeSignals ties each bound control's edit signal
 * to Changed. Changed stays silent while Loading, so only user edits mark the project. FollowUp
 * runs the dependent handlers again after a load, beginning with the two-sided printing rule.
 * Handlers that edit a control call Changed themselves, and the background handlers repaint the
 * preview from the current panels, combos and texture choice.
 */
#include "foundation/GfTlo.h"
#include "foundation/Globalneunit.h"
#include "foundation/Utilfunction.h"
#include "windows/Settingsunit.h"
#include "windows/designer/DesignerControlsState.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

namespace {

// The font buttons' tags and the font edit each one fills.
const std::map<int, const char*>& FontEdits()
{
    // Each key is the tag of a font button named "ZamianaFontu" followed by the tag. The keys run
    // 100000 and 100002 to 100025, then 100050 to 100053, and each edit receives the font text
    // that its button chooses.
    static const std::map<int, const char*> edits = {
        {100000, "HeaderFont"},
        {100002, "FooterFont"},
        {100003, "PageTitleTitleFont"},
        {100004, "PageTitleSubtitleFont"},
        {100005, "PageTitleSentecjaFont"},
        {100006, "PageTitleLiniaFont"},
        {100007, "PageCoverTitleFont"},
        {100008, "PageCoverInfoFont"},
        {100009, "PageSchematGraficznyFrameHeaderFont"},
        {100010, "PageSchematGraficznyFrameDescriptionFont"},
        {100011, "PageSchematGraficznyPokoleniaFont"},
        {100012, "PageSchematGraficznyStronyFont"},
        {100013, "PageSchematNarracyjnyPokoleniaFont"},
        {100014, "PageSchematNarracyjnyOpisFont"},
        {100015, "PageStatystykaTitleFont"},
        {100016, "PageStatystykaTableHeaderFont"},
        {100017, "PageStatystykaTableRowFont"},
        {100018, "PageIndeksFont"},
        {100019, "PageIndeksHeaderFont"},
        {100020, "PageIndeksItemFont"},
        {100021, "PageDodatkoweStronyFont"},
        {100022, "PageSchematNarracyjnyTitleFont"},
        {100023, "PageWykazOsobPokoleniaFont"},
        {100024, "PageWykazOsobTextyFont"},
        {100025, "PageDodatkoweStronyTextFont"},
        {100050, "PageSchematListaPotomkowTitleFont"},
        {100051, "PageSchematListaPotomkowNazImieFont"},
        {100052, "PageSchematListaPotomkowOpisFont"},
        {100053, "PageSchematListaPotomkowIndeksyFont"},
    };
    return edits;
}

// The paper formats of the page size menu: a Tag above 1 holds height and width ("3020").
struct PaperFormatItem {
    const char* Name;
    const char* Caption;
    // A tag of 0 takes the caption's fixed size. A larger tag has four digits, height first and
    // then width, so 3020 gives height 30 and width 20.
    int Tag;
};
constexpr PaperFormatItem kPaperFormats[] = {
    {"A41", "A4", 0},
    {"A31", "Letter", 0},
    {"Format20x301", "Format:  20 x 30", 3020},
};

// A click on any of these check boxes calls ShowPageChanged with the box that was clicked.
const char* const kShowPageBoxes[] = {"ShowPageStronaGlowna", "ShowPageWprowadzenie", "ShowPageSchematGraficzny",
                                      "ShowPageWykazOsob", "ShowPageSchematNarracyjny", "ShowPageStatystyka",
                                      "ShowPageIndeks", "ShowPageDodatkoweStrony"};

} // namespace

void DesignerControls::State::WireHandlers()
{
    auto* paperButton = Find<QToolButton>("SpeedButtonPaperSize");
    if (paperButton) {
        // The menu is parented to the button, so it is deleted with the button. The Name of each
        // item becomes its action's object name.
        auto* menu = new QMenu(paperButton);
        menu->setObjectName(QStringLiteral("PopupMenuPaperSize"));
        for (const PaperFormatItem& item : kPaperFormats) {
            QAction* action = menu->addAction(QString::fromLatin1(item.Caption), &Owner, [this, item] {
                PaperFormat(item.Tag, QString::fromLatin1(item.Caption));
            });
            action->setObjectName(QString::fromLatin1(item.Name));
        }
        paperButton->setMenu(menu);
        // The style draws the menu arrow inside the button's right edge: room for it on both
        // sides keeps the centred caption clear of it.
        const int arrow = paperButton->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, paperButton);
        paperButton->setMinimumWidth(paperButton->sizeHint().width() + 2 * arrow);
    }
    // A control named UpDown followed by letters has buttons named with an added Up or Down, and
    // these step the edit whose name is the rest of the control's name. A match that has no such
    // buttons wires nothing.
    for (QWidget* upDown : Designer.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^UpDown[A-Za-z]+$")))) {
        const QString name = upDown->objectName();
        if (auto* up = Find<QToolButton>(name + QStringLiteral("Up")))
            QObject::connect(up, &QToolButton::clicked, &Owner, [this, name] { StepLength(name, true); });
        if (auto* down = Find<QToolButton>(name + QStringLiteral("Down")))
            QObject::connect(down, &QToolButton::clicked, &Owner, [this, name] { StepLength(name, false); });
    }
    // Every label whose name starts with Unit shows the centimetre unit text, trimmed.
    for (QLabel* unit : Designer.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Unit"))))
        unit->setText(gUnitCm.trimmed());
    // Each colour panel starts at the value 0 before any load, and a click opens the colour
    // chooser for that panel.
    for (const ControlBinding& row : DesignerBindings()) {
        if (row.Kind != BindKind::Colour)
            continue;
        if (auto* panel = Find<QPushButton>(row.Control)) {
            SetPanelColour(panel, 0);
            QObject::connect(panel, &QPushButton::clicked, &Owner, [this, panel] { PickColour(panel); });
        }
    }
    for (const auto& [tag, edit] : FontEdits()) {
        if (auto* button = Find<QToolButton>(QStringLiteral("ZamianaFontu%1").arg(tag)))
            QObject::connect(button, &QToolButton::clicked, &Owner, [this, t = tag] { PickFont(t); });
    }
    // The two printing boxes exclude each other, through TwoSided.
    for (const char* name : {"WydrukDwustronny", "WydrukDwukartkowy"}) {
        if (auto* box = Find<QAbstractButton>(name))
            QObject::connect(box, &QAbstractButton::clicked, &Owner, [this, box] { TwoSided(box); });
    }
    // onIndex reacts to any change of the current index, including one made by code. onClick uses
    // toggled, so its handler also runs when a load sets the check state.
    const auto onIndex = [this](const char* name, void (State::*handler)()) {
        if (auto* combo = Find<QComboBox>(name))
            QObject::connect(combo, &QComboBox::currentIndexChanged, &Owner, [this, handler] { (this->*handler)(); });
    };
    const auto onClick = [this](const char* name, void (State::*handler)()) {
        if (auto* button = Find<QAbstractButton>(name))
            QObject::connect(button, &QAbstractButton::toggled, &Owner, [this, handler] { (this->*handler)(); });
    };
    onIndex("AdvComboTloType", &State::BackgroundKindChanged);
    onIndex("AdvComboBoxTloGradientType", &State::BackgroundKindChanged);
    if (auto* swap = Find<QAbstractButton>("SpeedButtonChangeColors"))
        QObject::connect(swap, &QAbstractButton::clicked, &Owner, [this] { SwapColours(); });
    // The Tag of each direct child frame, less 100, is its texture number. The frame's buttons
    // show that texture's file shrunk by 4 pixels so it fits inside them, and each button picks
    // that texture. A picture that fails to load leaves a button without an icon, but the button
    // is still wired.
    if (auto* textures = Find("PanelTextury")) {
        for (QFrame* panel : textures->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
            const int texture = panel->property("Tag").toInt() - 100;
            GF_Tlo sample;
            sample.Texture = texture;
            const QPixmap icon(BackgroundTextureFile(sample));
            for (QToolButton* picture : panel->findChildren<QToolButton*>()) {
                if (!icon.isNull()) {
                    picture->setIcon(icon);
                    picture->setIconSize(picture->size() - QSize(4, 4));
                }
                QObject::connect(picture, &QToolButton::clicked, &Owner, [this, texture] { PickTexture(texture); });
            }
        }
    }
    // This button picks the user's own texture file.
    if (auto* custom = Find<QAbstractButton>("Button6"))
        QObject::connect(custom, &QAbstractButton::clicked, &Owner, [this] { PickCustomTexture(); });
    onIndex("HeaderLineStyle", &State::HeaderLineStyleChanged);
    onIndex("PageTitleIMGType", &State::TitleMotifChanged);
    if (auto* motifFile = Find<QLineEdit>("PageTitleIMGFile"))
        QObject::connect(motifFile, &QLineEdit::textChanged, &Owner, [this] { TitleMotifChanged(); });
    onClick("PageCoverInfoAuto", &State::CoverInfoAutoChanged);
    for (const char* name : kShowPageBoxes) {
        if (auto* box = Find<QAbstractButton>(name))
            QObject::connect(box, &QAbstractButton::clicked, &Owner, [this, box] { ShowPageChanged(box); });
    }
    onIndex("DanePrzodkowTypKsiegi", &State::BookTypeChanged);
    onClick("PageSchematGraficznyKoloryShowShadowK", &State::ShadowChanged);
    onClick("PageSchematGraficznyKoloryShowShadowM", &State::ShadowChanged);
    onIndex("PageSchematGraficznyZdjecia", &State::PhotosChanged);
    onIndex("PageWykazOsobZdjeciaType", &State::PhotosChanged);
    onIndex("CheckBoxPageSchematNarracyjnyPokazZdjecia", &State::NarrativeVisibility);
    onIndex("AdvComboBoxVXAtrSeperator", &State::NarrativeVisibility);
    for (const char* name : {"PageSchematNarracyjnyPokazZdjeciaAlways", "PageSchematNarracyjnyPokazZdjeciaShowAvatar",
                             "PageSchematNarracyjnyPokazZdjeciaPokazRamke", "PageSchematNarracyjnyZdjeciaPokoleniaOgranicz"})
        onClick(name, &State::NarrativeVisibility);
    // Statistics rows 1 to 5. Each attribute combo is filled with the database attribute names and
    // left with nothing chosen. activated fires only on a user's choice, so setting the index by
    // code does not call AttributeChosen.
    for (int n = 1; n <= 5; ++n) {
        onClick(Numbered("AdvEditStat%1Show", n).toLatin1().constData(), &State::StatShowChanged);
        if (auto* combo = Find<QComboBox>(Numbered("AdvComboBoxVXAtr%1", n))) {
            FillAttributeCombo(*combo);
            combo->setCurrentIndex(-1);
            QObject::connect(combo, &QComboBox::activated, &Owner, [this, n] { AttributeChosen(n); });
        }
        if (auto* clear = Find<QAbstractButton>(Numbered("SpeedButtonAtr%1", n)))
            QObject::connect(clear, &QAbstractButton::clicked, &Owner, [this, n] { ClearAttribute(n); });
    }
    // The form compiler drops a text of blanks alone: the single-blank separator is set here.
    if (auto* separator = Find<QComboBox>("AdvComboBoxVXAtrSeperator"))
        separator->setItemText(0, QStringLiteral(" "));
    if (auto* help = Find<QAbstractButton>("SpeedButton30"))
        QObject::connect(help, &QAbstractButton::clicked, &Owner, [this] { AttributeHelp(); });
    // handler is a plain function of State, called on the State that owns the connection.
    const auto onPageButton = [this](const char* name, auto handler) {
        if (auto* button = Find<QAbstractButton>(name))
            QObject::connect(button, &QAbstractButton::clicked, &Owner, [this, handler] { handler(*this); });
    };
    onPageButton("ButtonDodatkowePlikiDodaj", [](State& s) { s.AddTextPage(); });
    onPageButton("ButtonDodatkowePlikiDodajZdjecie", [](State& s) { s.AddPicturePage(); });
    onPageButton("ButtonDodatkowePlikiEdytuj", [](State& s) { s.EditPage(); });
    onPageButton("ButtonDodatkowePlikiUsun", [](State& s) { s.DeletePage(); });
    onPageButton("ButtonZmienNazwe", [](State& s) { s.RenamePage(); });
    onPageButton("SpeedButtonGora", [](State& s) { s.MovePage(-1); });
    onPageButton("SpeedButtonDol", [](State& s) { s.MovePage(1); });
    // Sets the two column headings and the first column's width; a renamed item then reports a
    // change through itemChanged.
    if (QTreeWidget* list = PageList()) {
        list->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Nazwa pliku")});
        list->setColumnWidth(0, 200);
        NameFilesByKind(*list);
        // Only the page name is renamed, by its button: a double click must never retype a file entry.
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(list, &QTreeWidget::itemSelectionChanged, &Owner, [this] { UpdatePageButtons(); });
        QObject::connect(list, &QTreeWidget::itemChanged, &Owner, [this] { Changed(); });
    }
}

// The first matching control type decides which signal is used. Only checkable buttons are wired,
// so plain buttons such as the colour panels are left out; PickColour calls Changed itself.
// currentTextChanged also fires while an editable combo's text is typed.
void DesignerControls::State::WireChangeSignals()
{
    for (const ControlBinding& row : DesignerBindings()) {
        QWidget* w = Find(row.Control);
        if (!w)
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            QObject::connect(edit, &QLineEdit::textChanged, &Owner, [this] { Changed(); });
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            QObject::connect(memo, &QPlainTextEdit::textChanged, &Owner, [this] { Changed(); });
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            QObject::connect(combo, &QComboBox::currentTextChanged, &Owner, [this] { Changed(); });
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, &Owner, [this] { Changed(); });
    }
}

// TwoSidedLoaded comes first, so the two printing boxes are settled before anything else.
// ShowPageChanged is given no box, because no click caused the call.
void DesignerControls::State::FollowUp()
{
    TwoSidedLoaded();
    StatShowChanged();
    UpdateAttributeRows();
    UpdatePageButtons();
    HeaderLineStyleChanged();
    TitleMotifChanged();
    BackgroundKindChanged();
    ShadowChanged();
    CoverInfoAutoChanged();
    ShowPageChanged(nullptr);
    PhotosChanged();
    BookTypeChanged();
    NarrativeVisibility();
}

// For tag 3020 the digits are "3020", so the width is mid(2,2), which is 20, and the height is
// left(2), which is 30. A4 gives 21.0 by 29.7 and Letter gives 21.59 by 27.94. Any other caption
// writes nothing but still calls Changed, and missing edits return before it.
void DesignerControls::State::PaperFormat(int tag, const QString& caption)
{
    auto* width = Find<QLineEdit>("AdvEditProjektSzerokosc");
    auto* height = Find<QLineEdit>("AdvEditProjektWysokosc");
    if (!width || !height)
        return;
    // Written as every other length of the window is: two decimals in the user's number format.
    const auto set = [width, height](double w, double h) {
        width->setText(EditNumberText(w, 2));
        height->setText(EditNumberText(h, 2));
    };
    if (tag > 1) {
        const QString digits = QString::number(tag);
        set(digits.mid(2, 2).toInt(), digits.left(2).toInt());
    } else if (caption == u"A4") {
        set(21.0, 29.7);
    } else if (caption == u"Letter") {
        set(21.59, 27.94);
    }
    Changed();
}

void DesignerControls::State::StepLength(const QString& upDownName, bool up)
{
    // Drops the "UpDown" prefix, so "UpDownPageSchematNarracyjnyPokazZdjeciaH" steps the edit
    // "PageSchematNarracyjnyPokazZdjeciaH".
    const QString editName = upDownName.mid(int(qstrlen("UpDown")));
    auto* edit = Find<QLineEdit>(editName);
    if (!edit)
        return;
    // The default range is 0 to 9999. The narrative photo height is held to 1 to 8, and its width
    // to 1 to 6.
    double min = 0.0;
    double max = 9999.0;
    if (editName == u"PageSchematNarracyjnyPokazZdjeciaH") {
        min = 1.0;
        max = 8.0;
    } else if (editName == u"PageSchematNarracyjnyPokazZdjeciaW") {
        min = 1.0;
        max = 6.0;
    }
    ClampNumericEdit(edit, up, min, max);
    Changed();
}

void DesignerControls::State::PickColour(QWidget* panel)
{
    // The colour goes to the chooser as a Windows value, with red in the lowest byte, and comes
    // back the same way. A cancel leaves the panel unchanged and the project unmodified.
    const std::optional<QColor> chosen = Seams.Ask.ChooseColour(ColourFromValue(PanelColour(panel)));
    if (!chosen)
        return;
    SetPanelColour(panel, ValueFromColour(*chosen));
    // Only a panel whose Tag is 2000 repaints the background preview.
    if (panel->property("Tag").toInt() == 2000)
        PaintBackgroundPreview();
    Changed();
}

void DesignerControls::State::PickFont(int tag)
{
    const auto found = FontEdits().find(tag);
    // A tag missing from the map, or outside 100000 to 100100, does nothing. So does a missing
    // edit or an empty ChooseFont hook.
    if (found == FontEdits().end() || tag < 100000 || tag > 100100)
        return;
    auto* edit = Find<QLineEdit>(found->second);
    if (!edit || !Owner.ChooseFont)
        return;
    QString text = edit->text();
    if (!Owner.ChooseFont(text))
        return;
    edit->setText(text);
    Changed();
}

// Clicking one box unchecks the other, and keeps it disabled while the clicked box is checked.
// Unchecking the clicked box enables the other box again.
void DesignerControls::State::TwoSided(QAbstractButton* clicked)
{
    const bool first = clicked->objectName() == u"WydrukDwustronny";
    auto* other = Find<QAbstractButton>(first ? "WydrukDwukartkowy" : "WydrukDwustronny");
    if (!other)
        return;
    other->setChecked(false);
    other->setEnabled(!clicked->isChecked());
    Changed();
}

void DesignerControls::State::TwoSidedLoaded()
{
    auto* twoSided = Find<QAbstractButton>("WydrukDwustronny");
    auto* blankPages = Find<QAbstractButton>("WydrukDwukartkowy");
    if (!twoSided || !blankPages)
        return;
    // A file that holds both keeps two-sided printing, as a click on it would.
    if (twoSided->isChecked())
        blankPages->setChecked(false);
    // Each box is enabled only while the other one is unchecked, the same state that a click would
    // leave.
    blankPages->setEnabled(!twoSided->isChecked());
    twoSided->setEnabled(!blankPages->isChecked());
}

void DesignerControls::State::BackgroundKindChanged()
{
    // Kind 0 shows the first colour alone. Kind 1 adds the second colour, the swap button and the
    // gradient type, and kind 2 shows the textures. A kind of -1 hides all of them, and the
    // preview is repainted in every case.
    const int kind = ComboIndex("AdvComboTloType");
    for (const char* name : {"PanelKolor1", "LabelPanelKolor1"})
        SetVisible(name, kind == 0 || kind == 1);
    for (const char* name : {"PanelKolor2", "SpeedButtonChangeColors", "AdvComboBoxTloGradientType",
                             "LabelAdvComboBoxTloGradientType"})
        SetVisible(name, kind == 1);
    SetVisible("PanelTextury", kind == 2);
    PaintBackgroundPreview();
}

void DesignerControls::State::SwapColours()
{
    QWidget* first = Find("PanelKolor1");
    QWidget* second = Find("PanelKolor2");
    if (!first || !second)
        return;
    const int colour = PanelColour(first);
    SetPanelColour(first, PanelColour(second));
    SetPanelColour(second, colour);
    PaintBackgroundPreview();
    Changed();
}

void DesignerControls::State::PickTexture(int texture)
{
    // Any built-in texture drops the custom file, so that file is kept only with texture 23.
    // PickCustomTexture sets the file before it calls this with 23.
    if (texture != 23)
        CustomTextureFile.clear();
    if (QWidget* textures = Find("PanelTextury"))
        ChooseTexturePanel(*textures, texture);
    PaintBackgroundPreview();
    Changed();
}

void DesignerControls::State::PickCustomTexture()
{
    const QString file = Seams.Ask.OpenFile(QStringLiteral("Tekstura"), CustomTextureFile,
                                            QStringLiteral("Plik graficzne (*.jpg *.jpeg *.png)"));
    // A cancelled file dialog returns an empty name and changes nothing.
    if (file.isEmpty())
        return;
    CustomTextureFile = file;
    PickTexture(23);
}

void DesignerControls::State::PaintBackgroundPreview()
{
    auto* box = Find<QLabel>("PaintBoxTlo");
    QWidget* textures = Find("PanelTextury");
    if (!box || !textures)
        return;
    // Builds a sample background from the current controls. A missing combo gives -1, which is
    // clamped to 0. With no panel chosen the texture is 0, and the custom file is used only for
    // texture 23.
    GF_Tlo background;
    background.ColorFrom = PanelColour(Find("PanelKolor1"));
    background.ColorTo = PanelColour(Find("PanelKolor2"));
    background.GradientType = std::max(0, ComboIndex("AdvComboBoxTloGradientType"));
    background.Type = std::max(0, ComboIndex("AdvComboTloType"));
    background.Texture = ChosenTexture(*textures, 0);
    background.TextureCustomFile = background.Texture == 23 ? CustomTextureFile : QString();
    QPixmap picture(box->size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QRectF whole(0, 0, picture.width(), picture.height());
    PaintBackgroundKind(Textures, painter, whole, background.Type, background.GradientType, background.ColorFrom,
                        background.ColorTo, BackgroundTextureFile(background));
    PaintGradient(painter, 0, 0, picture.width(), picture.height(), 0, 0x808080, background.ColorTo, true);
    // The painter must end before the label takes the pixmap, so the label gets the finished
    // picture.
    painter.end();
    box->setPixmap(picture);
}
