// Sheet 0: the data section, the blank book and the book options, their project rows and
// the handlers that show and hide what each book type needs.
#include "windows/designer/Szablonwybor.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "ui_Szablonwybor.h"
#include "windows/designer/DesignerControls.h"

#include <QCheckBox>

#include <initializer_list>
#include <QFileInfo>

// Connects sheet 0 once. Buttons go to their handlers, and each control that changes project data
// is also routed to ZmianaDanychClick or ZmianaDanychEdycja. Event filters on this form are
// installed for the two name edits, the VX file edit and the generation combo.
void TFormSzablonWybor::ConnectSheet0()
{
    connect(ui->AdvGlowButton8, &QPushButton::clicked, this, &TFormSzablonWybor::AdvGlowButton8Click);
    connect(ui->AdvGlowButtonPobierzZVX, &QPushButton::clicked, this, &TFormSzablonWybor::AdvGlowButtonPobierzZVXClick);
    // The lambda always passes false to ChooseProband, whatever checked state the clicked signal
    // carries.
    connect(ui->AdvGlowButtonWybierzProbant, &QPushButton::clicked, this, [this] { ChooseProband(false); });
    connect(ui->AdvGlowButtonUsun, &QPushButton::clicked, this, &TFormSzablonWybor::AdvGlowButtonUsunClick);
    // The box's own handler runs first, then ZmianaDanychClick. Both run only on user clicks,
    // because setChecked does not emit clicked.
    connect(ui->AdvOfficeCheckBoxAddRodzenstwo, &QCheckBox::clicked, this, [this] {
        AdvOfficeCheckBoxAddRodzenstwoClick();
        ZmianaDanychClick();
    });
    connect(ui->AdvOfficeCheckBoxKsiegaMalzenska, &QCheckBox::clicked, this, [this] {
        AdvOfficeCheckBoxKsiegaMalzenskaClick();
        ZmianaDanychClick();
    });
    connect(ui->DanePrzodkowTypKsiegi, &QComboBox::currentIndexChanged, this, &TFormSzablonWybor::DanePrzodkowTypKsiegiChange);
    connect(ui->DanePrzodkowMaxGeneration, &QComboBox::currentTextChanged, this,
            &TFormSzablonWybor::DanePrzodkowMaxGenerationChange);
    // toggled also fires when code calls setChecked, for example from LoadControlsFromProject or
    // when DanePrzodkowMaxGenerationChange unchecks AddOneGeneration. So the pictures follow every
    // state change, not only clicks.
    for (QCheckBox* box : {ui->DanePrzodkowWyrownajPokolenia, ui->DanePrzodkowAddOneGeneration})
        connect(box, &QCheckBox::toggled, this, &TFormSzablonWybor::DanePrzodkowWyrownajPokoleniaClick);
    // The two generation boxes are therefore connected twice: toggled updates the pictures, and
    // clicked marks a user change.
    for (QCheckBox* box : {ui->DanePrzodkowWyrownajPokolenia, ui->DanePrzodkowAddOneGeneration,
                           ui->CheckBoxPageDanePokazInfoORozwodach, ui->CheckBoxPageDanePokazInfoCzasTrwaniaZwiazku})
        connect(box, &QCheckBox::clicked, this, &TFormSzablonWybor::ZmianaDanychClick);
    // activated fires only on a user choice, not on setCurrentIndex or setCurrentText. Loading a
    // project therefore reaches ZmianaDanychEdycja only through its explicit call at the end of
    // LoadControlsFromProject.
    for (QComboBox* combo : {ui->DanePrzodkowTypKsiegi, ui->DanePrzodkowMaxGeneration, ui->DanePrzodkowPustaKsiegaProbantPlec,
                             ui->DanePrzodkowPustaKsiegaGenerationNum})
        connect(combo, &QComboBox::activated, this, &TFormSzablonWybor::ZmianaDanychEdycja);
    // textEdited likewise ignores setText, so only typing counts as an edit.
    for (QLineEdit* edit : {ui->AdvEditProbant, ui->DanePrzodkowPustaKsiegaProbant})
        connect(edit, &QLineEdit::textEdited, this, &TFormSzablonWybor::ZmianaDanychEdycja);
    ui->DanePrzodkowPustaKsiegaProbant->installEventFilter(this);
    ui->AdvEditProbant->installEventFilter(this);
    ui->AdvEditPlikVX->installEventFilter(this);
    ui->DanePrzodkowMaxGeneration->installEventFilter(this);
    // The Trevmoor desktop program is missing on most machines: the button says so.
    if (!QFileInfo::exists(gVXSettingsFile)) {
        // When the file named by gVXSettingsFile does not exist, the import button stays visible
        // but disabled, with text and tooltip explaining why.
        ui->AdvGlowButtonPobierzZVX->setText(LangText("LABEL_PLIK_Z_VX_BRAK"));
        ui->AdvGlowButtonPobierzZVX->setToolTip(LangText("BRAK_PLIKU_Z_VX"));
        ui->AdvGlowButtonPobierzZVX->setEnabled(false);
    }
}

// Copies the global project into the controls. When all is false, only the two divorce and
// union-length boxes and m_controls are reloaded. The three handlers at the end run
// unconditionally, because the setters above do not emit activated or clicked. currentIndexChanged
// also stays silent when the index is unchanged.
void TFormSzablonWybor::LoadControlsFromProject(bool all)
{
    const GF_WachlarzProjekt& project = *gProjekt;
    if (all) {
        ui->AdvEditPlikVX->setText(project.VXGEDCOMFileName);
        ui->AdvEditProbant->setText(project.ProbantText);
        ui->LabelDaneOrg->setText(project.ProbantOriginalTxt);
        ProbandId = project.ProbantID;
        // Every '@' is removed, so "@I12@" becomes "I12". StoreControlsToProject writes the
        // stripped form back.
        ProbandReference = QString(project.GEDCOM_ID).remove(u'@');
        // ProbandId -1 means no proband is chosen, and the remove button is hidden.
        ui->AdvGlowButtonUsun->setVisible(ProbandId != -1);
        ui->AdvOfficeCheckBoxAddRodzenstwo->setChecked(project.ProbantAddRodzenstwo);
        ui->DanePrzodkowTypKsiegi->setCurrentIndex(project.DanePrzodkowTypKsiegi);
        ui->DanePrzodkowPustaKsiegaProbant->setText(project.DanePrzodkowPustaKsiegaProbant);
        BlankBookNameOnEnter = project.DanePrzodkowPustaKsiegaProbant;
        ui->DanePrzodkowPustaKsiegaProbantPlec->setCurrentIndex(project.DanePrzodkowPustaKsiegaProbantPlec);
        // The stored number is offset by BlankBookGenerationBase. The index is the stored number
        // minus the base, and StoreControlsToProject adds the base back, so the value round-trips.
        ui->DanePrzodkowPustaKsiegaGenerationNum->setCurrentIndex(project.DanePrzodkowPustaKsiegaGenerationNum
                                                                  - BlankBookGenerationBase);
        // 0 selects the first item rather than the text "0". TextToIntDef's default of 0 and
        // DanePrzodkowMaxGenerationExit keep the same convention.
        if (project.DanePrzodkowMaxGeneration == 0)
            ui->DanePrzodkowMaxGeneration->setCurrentIndex(0);
        else
            ui->DanePrzodkowMaxGeneration->setCurrentText(QString::number(project.DanePrzodkowMaxGeneration));
        ui->AdvOfficeCheckBoxKsiegaMalzenska->setChecked(project.ProbanKsiegaMalzenska);
        // Stored as an integer where any nonzero value means checked; it is saved back as exactly
        // 1 or 0.
        ui->DanePrzodkowAddOneGeneration->setChecked(project.DanePrzodkowAddOneGeneration != 0);
        ui->DanePrzodkowWyrownajPokolenia->setChecked(project.DanePrzodkowWyrownajPokolenia);
    }
    ui->CheckBoxPageDanePokazInfoORozwodach->setChecked(project.PageDanePokazInfoORozwodach);
    ui->CheckBoxPageDanePokazInfoCzasTrwaniaZwiazku->setChecked(project.PageDanePokazInfoCzasTrwaniaZwiazku);
    m_controls->Load(project, all);
    // Order matters. The generation limit may uncheck and disable AddOneGeneration before
    // visibility is set by book type, and the edit notification comes last.
    DanePrzodkowMaxGenerationChange();
    DanePrzodkowTypKsiegiChange();
    ZmianaDanychEdycja();
}

// Writes every field back, regardless of how much the last load covered.
void TFormSzablonWybor::StoreControlsToProject()
{
    GF_WachlarzProjekt& project = *gProjekt;
    project.VXGEDCOMFileName = ui->AdvEditPlikVX->text();
    project.ProbantText = ui->AdvEditProbant->text();
    project.ProbantOriginalTxt = ui->LabelDaneOrg->text();
    project.ProbantID = ProbandId;
    project.GEDCOM_ID = ProbandReference;
    project.DanePrzodkowTypKsiegi = ui->DanePrzodkowTypKsiegi->currentIndex();
    // A blank book never stores the siblings option as set, even if the hidden box is still
    // checked.
    project.ProbantAddRodzenstwo = ui->AdvOfficeCheckBoxAddRodzenstwo->isChecked() && !IsBlankBook();
    project.DanePrzodkowPustaKsiegaProbant = ui->DanePrzodkowPustaKsiegaProbant->text();
    project.DanePrzodkowPustaKsiegaProbantPlec = ui->DanePrzodkowPustaKsiegaProbantPlec->currentIndex();
    // No choice stores one below the first item, as the file always has.
    project.DanePrzodkowPustaKsiegaGenerationNum =
        ui->DanePrzodkowPustaKsiegaGenerationNum->currentIndex() + BlankBookGenerationBase;
    // The first, non-numeric item stores 0, while "7" stores 7.
    project.DanePrzodkowMaxGeneration = TextToIntDef(ui->DanePrzodkowMaxGeneration->currentText(), 0);
    project.ProbanKsiegaMalzenska = ui->AdvOfficeCheckBoxKsiegaMalzenska->isChecked();
    project.PageDanePokazInfoORozwodach = ui->CheckBoxPageDanePokazInfoORozwodach->isChecked();
    project.PageDanePokazInfoCzasTrwaniaZwiazku = ui->CheckBoxPageDanePokazInfoCzasTrwaniaZwiazku->isChecked();
    m_controls->Store(project);
    // These two fields are written after m_controls->Store, so this sheet's boxes win if Store
    // also sets them.
    project.DanePrzodkowAddOneGeneration = ui->DanePrzodkowAddOneGeneration->isChecked() ? 1 : 0;
    project.DanePrzodkowWyrownajPokolenia = ui->DanePrzodkowWyrownajPokolenia->isChecked();
}

// In edition XF the book-type chooser, the blank-book group and the generation options are hidden,
// and the import and book-option groups are shown, whatever the type. Otherwise the groups follow
// the type. Controls on other sheets are looked up by object name, and any that are not found are
// skipped.
void TFormSzablonWybor::DanePrzodkowTypKsiegiChange()
{
    const bool fromData = !IsBlankBook();
    if (IsEditionXF()) {
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 ui->DanePrzodkowTypKsiegi, ui->LabelTypKsiegi, ui->AdvGroupBoxKsiegaPusta, ui->AdvOfficeCheckBoxAddRodzenstwo,
                 ui->DanePrzodkowWyrownajPokolenia, ui->DanePrzodkowAddOneGeneration, ui->PanelDanePrzodkowTloOpcji})
            hidden->setVisible(false);
        for (QWidget* shown : std::initializer_list<QWidget*>{ui->AdvGroupBoxUstawieniaImportuDanych,
                                                             ui->AdvOfficeCheckBoxKsiegaMalzenska, ui->AdvGroupBoxOpcjeKsiegi})
            shown->setVisible(true);
    } else {
        ui->AdvGroupBoxUstawieniaImportuDanych->setVisible(fromData);
        ui->AdvGroupBoxOpcjeKsiegi->setVisible(fromData);
        ui->AdvGroupBoxKsiegaPusta->setVisible(!fromData);
        ui->AdvOfficeCheckBoxKsiegaMalzenska->setVisible(false);
    }
    // The controls of the other sheets that a blank book cannot use.
    for (const char* name : {"ShowPageSchematNarracyjny", "ShowPageStatystyka", "ShowPageIndeks", "PageCoverInfoAuto"}) {
        if (QWidget* box = Find(name))
            box->setVisible(fromData);
    }
    for (const char* name : {"LabelKartaNiedostepna1", "LabelKartaNiedostepna2", "LabelKartaNiedostepna3"}) {
        if (auto* label = qobject_cast<QLabel*>(Find(name))) {
            // The label text is set on every call, before its visibility.
            label->setText(LangText("LABRL_KARTA_NIEDOSTEPNA"));
            label->setVisible(!fromData);
        }
    }
    // Each settings panel appears only for a data book whose matching Show box is checked. A
    // missing box counts as checked.
    const std::pair<const char*, const char*> panels[] = {{"PageSchematNarracyjny", "ShowPageSchematNarracyjny"},
                                                          {"PageStatystyka", "ShowPageStatystyka"},
                                                          {"PageIndeks", "ShowPageIndeks"}};
    for (const auto& [panel, boxName] : panels) {
        QWidget* settings = Find(panel);
        const auto* box = findChild<QCheckBox*>(QString::fromLatin1(boxName));
        if (settings)
            settings->setVisible(fromData && (!box || box->isChecked()));
    }
    // The proband-families box appears only in edition JW, and only for a data book.
    if (QWidget* families = Find("PageCoverInfoAddProbantsFamilies"))
        families->setVisible(IsEditionJW() && fromData);
    const auto* automatic = findChild<QCheckBox*>(QStringLiteral("PageCoverInfoAuto"));
    // This is false for a blank book, so the introduction memo stays enabled. The insert button is
    // still hidden there, because fromData is false.
    const bool automaticText = automatic && fromData && automatic->isChecked();
    if (QWidget* insert = Find("ButtonWstawTrascWprowadzenia"))
        insert->setVisible(fromData && !automaticText);
    for (const char* name : {"PageCoverInfo", "LabelWprowadzenieTresc"}) {
        if (QWidget* memo = Find(name))
            memo->setEnabled(!automaticText);
    }
    // Called after every visibility change above.
    RenderSectionList();
}

// Any numeric limit, for example "5", unchecks and disables AddOneGeneration, while the first item
// (0) re-enables it. The pictures are refreshed explicitly because enabling alone does not emit
// toggled.
void TFormSzablonWybor::DanePrzodkowMaxGenerationChange()
{
    const int generations = TextToIntDef(ui->DanePrzodkowMaxGeneration->currentText(), 0);
    if (generations != 0)
        ui->DanePrzodkowAddOneGeneration->setChecked(false);
    ui->DanePrzodkowAddOneGeneration->setEnabled(generations == 0);
    DanePrzodkowWyrownajPokoleniaClick();
}

// Rewrites whatever TextToIntDef reads as a nonzero number in plain form. Text that reads as 0
// returns to the first item, matching what StoreControlsToProject saves.
void TFormSzablonWybor::DanePrzodkowMaxGenerationExit()
{
    const int generations = TextToIntDef(ui->DanePrzodkowMaxGeneration->currentText(), 0);
    if (generations != 0)
        ui->DanePrzodkowMaxGeneration->setCurrentText(QString::number(generations));
    else
        ui->DanePrzodkowMaxGeneration->setCurrentIndex(0);
}

// Exactly one of the four pictures is visible, one per combination of the two boxes. For example,
// both checked shows ImageWyrowna1, and neither checked shows ImageWyrownaj4.
void TFormSzablonWybor::DanePrzodkowWyrownajPokoleniaClick()
{
    const bool even = ui->DanePrzodkowWyrownajPokolenia->isChecked();
    const bool addOne = ui->DanePrzodkowAddOneGeneration->isChecked();
    ui->ImageWyrowna1->setVisible(even && addOne);
    ui->ImageWyrownaj2->setVisible(even && !addOne);
    ui->ImageWyrownaj3->setVisible(!even && addOne);
    ui->ImageWyrownaj4->setVisible(!even && !addOne);
}
