// The person form: what a position loads, its checks, the partner's marriage, the capitals
// typed, the keys and the photo.
#include "ChartWindowFixture.h"

#include "foundation/LangManager.h"
#include "foundation/Unitdatatext.h"

#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

using namespace charttest;

namespace {

// One form object serves a whole test, and every Load reuses it, so each check after a later load
// depends on what SetPosition and FormActivate reset.
class PersonFormTest : public windowtest::ProgramFixture {
protected:
    void SetUp() override
    {
        Start(QStringLiteral("ostrelle"));
        // The project file name Nowakowie also names the photo folder files_Nowakowie that the
        // photo tests look for.
        gProjekt->KsiegaFileName = ProjectFile(QStringLiteral("Nowakowie"));
    }

    void Load(int number, int kind)
    {
        form.SetPosition(number, kind);
        // Setting Rejected before each load means a later Accepted result proves that this load's
        // save or delete accepted the form.
        form.setResult(QDialog::Rejected);
        form.FormActivate();
    }

    template <typename T = QLineEdit>
    T* Field(const char* name) { return form.findChild<T*>(QString::fromLatin1(name)); }
    // isHidden reports whether the widget itself was hidden, so Shown also works on a form never
    // shown, where isVisible would be false for every field.
    bool Shown(const char* name) { return !Field<QWidget>(name)->isHidden(); }

    TFormDaneOsobyBasic form{Ask};
};

TEST_F(PersonFormTest, ThePositionDecidesSexButtonsAndSpouseGroup)
{
    struct Case {
        const char* name;
        bool family;
        bool siblings;
        int number;
        int kind;
        int sex;            // of a new person
        const char* female; // caption of the first sex button, null when hidden
        const char* male;
        bool spouse;
        int storedAs;       // the number the person gets
    };
    // Each case clears the persons and stores Anna as number 1 of kind 3, so a new person of kind
    // 3 (number -1) is stored as 2, the next number. The family and siblings columns set
    // ProbanKsiegaMalzenska and ProbantAddRodzenstwo. Every case with sex 2 shows both sex buttons
    // with their captions; the others hide them.
    const Case cases[] = {
        {"ancestor father", false, false, 6, 1, 1, nullptr, nullptr, true, 6},
        {"ancestor mother", false, false, 7, 1, 0, nullptr, nullptr, true, 7},
        {"single proband", false, false, 1, 1, 2, "Kobieta", "Mężczyzna", false, 1},
        {"couple, first side", true, false, 1, 1, 1, nullptr, nullptr, true, 1},
        {"couple, second side", true, false, 1, 2, 0, nullptr, nullptr, true, 1},
        {"couple's mother's side", true, false, 3, 2, 0, nullptr, nullptr, true, 3},
        {"new child", false, false, -1, 3, 2, "Córka", "Syn", false, 2},
        {"new sibling", false, true, -1, 3, 2, "Siostra", "Brat", false, 2},
        {"child of a couple", true, true, -1, 3, 2, "Córka", "Syn", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gProjekt->Persons.Clear();
        AddPosterPerson(1, 3, "Anna", "Nowak");
        gProjekt->ProbanKsiegaMalzenska = c.family;
        gProjekt->ProbantAddRodzenstwo = c.siblings;
        Load(c.number, c.kind);
        EXPECT_EQ(form.PersonNumber, c.storedAs);
        EXPECT_EQ(form.WorkRecord.Plec, c.sex);
        EXPECT_EQ(Shown("SpeedButtonCorka"), c.female != nullptr);
        if (c.female) {
            EXPECT_EQ(Field<QPushButton>("SpeedButtonCorka")->text(), QString::fromUtf8(c.female));
            EXPECT_EQ(Field<QPushButton>("SpeedButtonSyn")->text(), QString::fromUtf8(c.male));
        }
        EXPECT_EQ(Shown("AdvGroupBoxWsp"), c.spouse);
        EXPECT_FALSE(Shown("ButtonUsunOsobeRamke")) << "a new person has nothing to delete";
        EXPECT_FALSE(Shown("ButtonUsunOsobeBezRamki"));
    }
}

TEST_F(PersonFormTest, AStoredPersonLoadsWithItsPartnersMarriage)
{
    // Zg on the father makes the deceased box load checked. The marriage place and date are stored
    // only on the partner, number 3, yet the form for number 2 shows them.
    ZQ_Osoba& father = AddPosterPerson(2, 1, "Jan", "Nowak");
    father.Zg = true;
    father.ZgMsc = QStringLiteral("Kraków");
    ZQ_Osoba& mother = AddPosterPerson(3, 1, "<b>Maria</b>", "Nowak");
    mother.Rodowe = QStringLiteral("Kowalska");
    mother.ZwMsc = QStringLiteral("Tarnów");
    mother.ZwData.ParseTyped(QStringLiteral("5-06-1948"));
    Load(2, 1);
    EXPECT_EQ(Field("AdvComboBoxImie")->text(), QStringLiteral("Jan"));
    EXPECT_TRUE(Field<QCheckBox>("CheckBoxOsobaZmarla")->isChecked());
    EXPECT_TRUE(Field("AdvEditDataSmierci")->isEnabled());
    EXPECT_EQ(Field("AdvEditZwMiejsce")->text(), QStringLiteral("Tarnów")) << "the partner's marriage place";
    EXPECT_FALSE(Field("AdvEditZwData")->text().isEmpty());
    // The partner summary joins given names, surname and maiden name, with non-breaking spaces
    // around "z d.".
    EXPECT_EQ(Field("AdvEditDaneWsp")->text(), QStringLiteral("<b>Maria</b> Nowak z\u00A0d.\u00A0Kowalska")) << "names stay plain text";
    // For a stored person of kind 1 only ButtonUsunOsobeBezRamki is shown; the delete test shows
    // ButtonUsunOsobeRamke for kind 3.
    EXPECT_TRUE(Shown("ButtonUsunOsobeBezRamki"));
    EXPECT_FALSE(Shown("ButtonUsunOsobeRamke"));
    // Unchecking the box disables the death date field at once, without a save.
    Field<QCheckBox>("CheckBoxOsobaZmarla")->setChecked(false);
    EXPECT_FALSE(Field("AdvEditDataSmierci")->isEnabled());
}

TEST_F(PersonFormTest, SavingChecksTheFieldsInOrder)
{
    struct Case {
        const char* name;
        const char* surname;
        const char* birth;
        bool deceased;
        const char* death;
        const char* marriage;
        const char* message;    // key of the message, null when the save succeeds
        const char* focus;
    };
    // The first case has both an empty surname and an unreadable birth date yet expects the
    // surname message, so the surname is checked first. At the first failing field the save stops
    // with one message and focus on that field, stores nothing and leaves the form open. A death
    // date is read only for a deceased person. Empty dates and "N.N." are accepted.
    const Case cases[] = {
        {"empty surname", "", "xyz", false, "", "", "KOM_ENTER_VALID_NAME", "AdvComboBoxNazwisko"},
        {"unreadable birth", "Nowak", "xyz", false, "", "", "KOM_ENTER_VALID_DATA_UR", "AdvComboBoxDataUr"},
        {"unreadable death of the deceased", "Nowak", "1900", true, "xyz", "", "KOM_ENTER_VALID_DATA_SMIERCI", "AdvEditDataSmierci"},
        {"death of the living is ignored", "Nowak", "1900", false, "xyz", "", nullptr, nullptr},
        {"unreadable marriage", "Nowak", "", false, "", "xyz", "KOM_ENTER_VALID_DATA_ZWIAZKU", "AdvEditZwData"},
        {"empty dates", "Nowak", "", true, "", "", nullptr, nullptr},
        {"unknown date", "Nowak", "N.N.", false, "", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gProjekt->Persons.Clear();
        Ask.Messages.clear();
        // The form is shown so that focus changes and the F3 key reach it.
        form.show();
        Load(4, 1);
        Field("AdvComboBoxNazwisko")->setText(QString::fromUtf8(c.surname));
        Field("AdvComboBoxDataUr")->setText(QString::fromUtf8(c.birth));
        Field<QCheckBox>("CheckBoxOsobaZmarla")->setChecked(c.deceased);
        Field("AdvEditDataSmierci")->setText(QString::fromUtf8(c.death));
        Field("AdvEditZwData")->setText(QString::fromUtf8(c.marriage));
        // F3 triggers the save from the keyboard.
        QTest::keyClick(&form, Qt::Key_F3);
        if (c.message) {
            // Exactly one message is expected: the translated text for that key.
            EXPECT_EQ(Ask.Messages, QStringList{gLangManager->GetText(QString::fromLatin1(c.message))});
            EXPECT_EQ(form.focusWidget(), Field<QWidget>(c.focus));
            EXPECT_EQ(gProjekt->Persons.Count(), 0);
            EXPECT_TRUE(form.isVisible());
        } else {
            EXPECT_TRUE(Ask.Messages.isEmpty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_EQ(gProjekt->Persons.Count(), 1);
        }
    }
}

TEST_F(PersonFormTest, SavingClearsTheDeathOfTheLivingAndSharesTheMarriage)
{
    // The father is stored as deceased with a death place and year, and both partners exist, so
    // the marriage date typed below has a partner to be shared with.
    ZQ_Osoba& father = AddPosterPerson(2, 1, "Jan", "Nowak");
    father.Zg = true;
    father.ZgMsc = QStringLiteral("Kraków");
    father.ZgData.ParseTyped(QStringLiteral("1990"));
    AddPosterPerson(3, 1, "Maria", "Nowak");
    Load(2, 1);
    // Saving a person marked living must clear Zg and the death place and date, not just ignore
    // them.
    Field<QCheckBox>("CheckBoxOsobaZmarla")->setChecked(false);
    Field("AdvEditZwData")->setText(QStringLiteral("1948"));
    Field("AdvEditZwMiejsce")->setText(QStringLiteral("Tarnów "));
    form.ButtonSaveClick();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    const ZQ_Osoba* saved = gProjekt->Persons.Find(2, 1);
    EXPECT_FALSE(saved->Zg);
    EXPECT_TRUE(saved->ZgMsc.isEmpty());
    EXPECT_EQ(saved->ZgData.FormatStored(), QString());
    const ZQ_Osoba* partner = gProjekt->Persons.Find(3, 1);
    EXPECT_EQ(partner->ZwMsc, QStringLiteral("Tarnów ")) << "stored as typed";
    // The marriage date typed in the father's form is stored on both partners.
    EXPECT_EQ(partner->ZwData.Year(), 1948);
    EXPECT_EQ(saved->ZwData.Year(), 1948);
    EXPECT_EQ(gProjekt->Persons.Count(), 2) << "the edit replaced the stored person";
}

TEST_F(PersonFormTest, DatesShownInAnyDateFormatSaveUnchanged)
{
    struct Case {
        const char* format;
        const char* birth; // stored forms, or texts the data files' reader takes
        const char* death;
        const char* marriage;
        const char* shownBirth;
    };
    // Each row pairs a display format with stored date forms. The stored forms are captured with
    // FormatStored before the form touches them. shownBirth is the birth date as the form shows it
    // in that format.
    const Case cases[] = {
        {"d.M.yy", "#100012101", "#105012101", "#400001900#00001910", "1.2101"},
        {"d MMMM yyyy 'r.'", "#100120999", "~ 0044 BC", "#700051900", "grudzień 999"},
        {"yyyy-MM-dd", "#100030001", "#200071900", "#800031900#00001910", "1-03"},
        {"MM/dd/yyyy", "10-02-1637/38", "#105031901", "1699/1700", "02/10/1637/38"},
        {"yyyy", "#105031901", "#NN#", "#000001900#00051910", "05-03-1901"},
    };
    ZQ_Osoba& father = AddPosterPerson(2, 1, "Jan", "Nowak");
    // The father is marked deceased so that his death date is read and saved; for a living person
    // the save would clear it.
    father.Zg = true;
    AddPosterPerson(3, 1, "Maria", "Nowak");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // SetDateFormat changes the display format for the loads that follow.
        SetDateFormat(QString::fromUtf8(c.format), false);
        ZQ_Osoba* person = gProjekt->Persons.Find(2, 1);
        person->UrData.ParseStored(QString::fromUtf8(c.birth));
        person->ZgData.ParseStored(QString::fromUtf8(c.death));
        // The marriage date is set on the partner, from whom the form loads it.
        gProjekt->Persons.Find(3, 1)->ZwData.ParseStored(QString::fromUtf8(c.marriage));
        const QString stored[] = {person->UrData.FormatStored(), person->ZgData.FormatStored(),
                                  gProjekt->Persons.Find(3, 1)->ZwData.FormatStored()};
        // Saved untouched, then each shown text typed again: the same dates both times.
        for (const bool retyped : {false, true}) {
            SCOPED_TRACE(retyped ? "retyped" : "untouched");
            Ask.Messages.clear();
            Load(2, 1);
            EXPECT_EQ(Field("AdvComboBoxDataUr")->text(), QString::fromUtf8(c.shownBirth));
            for (const char* field : {"AdvComboBoxDataUr", "AdvEditDataSmierci", "AdvEditZwData"}) {
                // Appending a space makes each field count as edited, so the save parses the shown
                // text instead of keeping the stored value. Both paths must give back the stored
                // forms.
                if (retyped)
                    Field(field)->setText(Field(field)->text() + u' ');
            }
            form.ButtonSaveClick();
            EXPECT_TRUE(Ask.Messages.isEmpty()) << Ask.Messages.join(u'\n').toStdString();
            ASSERT_EQ(form.result(), QDialog::Accepted);
            // Saving replaces the stored person, so it is looked up again.
            person = gProjekt->Persons.Find(2, 1);
            EXPECT_EQ(person->UrData.FormatStored(), stored[0]);
            EXPECT_EQ(person->ZgData.FormatStored(), stored[1]);
            EXPECT_EQ(person->ZwData.FormatStored(), stored[2]);
            EXPECT_EQ(gProjekt->Persons.Find(3, 1)->ZwData.FormatStored(), stored[2]);
        }
    }
}

TEST_F(PersonFormTest, ADateKeptAsWrittenSavesUntilItIsRetyped)
{
    ZQ_Osoba& person = AddPosterPerson(4, 1, "Jan", "Nowak");
    // ParseStored keeps a date it cannot read as text, which IsText reports.
    person.UrData.ParseStored(QStringLiteral("zima 1901/2"));
    ASSERT_TRUE(person.UrData.IsText());
    Load(4, 1);
    EXPECT_EQ(Field("AdvComboBoxDataUr")->text(), QStringLiteral("zima 1901/2"));
    form.ButtonSaveClick();
    EXPECT_TRUE(Ask.Messages.isEmpty()) << "an untouched date is no typing error";
    EXPECT_EQ(gProjekt->Persons.Find(4, 1)->UrData.FormatStored(), QStringLiteral("zima 1901/2"));
    Load(4, 1);
    // Changing the text marks the field as edited, so the next save parses it and refuses "zima
    // 1901".
    Field("AdvComboBoxDataUr")->setText(QStringLiteral("zima 1901"));
    form.ButtonSaveClick();
    EXPECT_EQ(Ask.Messages, QStringList{LangText("KOM_ENTER_VALID_DATA_UR")}) << "an edited one is read as typed";
}

TEST_F(PersonFormTest, TypingStartsNamesWithCapitalsAndFillsTheMaidenName)
{
    // The form is shown so that typed keys and focus reach its fields.
    form.show();
    Load(5, 1);
    // The first letter of a name is upper-cased as it is typed.
    QTest::keyClicks(Field("AdvComboBoxImie"), QStringLiteral("zofia"));
    EXPECT_EQ(Field("AdvComboBoxImie")->text(), QStringLiteral("Zofia"));
    Field("AdvComboBoxImie")->selectAll();
    QTest::keyClicks(Field("AdvComboBoxImie"), QStringLiteral("ewa"));
    EXPECT_EQ(Field("AdvComboBoxImie")->text(), QStringLiteral("Ewa")) << "a wholly selected text starts again";
    Field("AdvComboBoxNazwisko")->setFocus();
    QTest::keyClicks(Field("AdvComboBoxNazwisko"), QStringLiteral("nowak"));
    // Return in the surname field fills AdvComboBoxRodowe with the surname and moves focus on.
    QTest::keyClick(Field("AdvComboBoxNazwisko"), Qt::Key_Return);
    EXPECT_EQ(Field("AdvComboBoxRodowe")->text(), QStringLiteral("Nowak"));
    EXPECT_NE(form.focusWidget(), Field<QWidget>("AdvComboBoxNazwisko")) << "Enter moves on";
    auto* memo = Field<QPlainTextEdit>("MemoNote");
    QTest::keyClicks(memo, QStringLiteral("ur. w domu"));
    // The note gets only its first letter upper-cased; later words keep the case they were typed
    // in.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Ur. w domu"));
    // Escape rejects and closes the form without storing what was typed.
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(gProjekt->Persons.Count(), 0) << "cancel stores nothing";
}

TEST_F(PersonFormTest, APhotoIsCopiedAtOnceAndSwapsTheButtons)
{
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The copy is named in lower case with a local_ prefix and lands in the project's Multimedia
    // folder as soon as the button is clicked, before any save.
    const QString source = m_temp.filePath(QStringLiteral("Portret.PNG"));
    ASSERT_TRUE(picture.save(source, "PNG"));
    form.show();
    Load(2, 1);
    EXPECT_TRUE(Shown("SpeedButtonZdjecieDodaj"));
    EXPECT_FALSE(Field<QPushButton>("SpeedButtonZdjecieUsun")->isEnabled());
    // Ask.Files supplies the path the add button receives when it asks for a file.
    Ask.Files = {source};
    Field<QPushButton>("SpeedButtonZdjecieDodaj")->click();
    EXPECT_EQ(form.WorkRecord.Zdjecia, QStringList{QStringLiteral("local_portret.png")});
    EXPECT_TRUE(QFile::exists(gDataFolder + QStringLiteral("Multimedia/files_Nowakowie/local_portret.png")));
    EXPECT_FALSE(Shown("SpeedButtonZdjecieDodaj"));
    EXPECT_TRUE(Field<QPushButton>("SpeedButtonZdjecieUsun")->isEnabled());
    // Removing the photo clears the record and brings back the add button, but the copied file
    // stays on disk.
    Field<QPushButton>("SpeedButtonZdjecieUsun")->click();
    EXPECT_TRUE(form.WorkRecord.Zdjecia.isEmpty());
    EXPECT_TRUE(Shown("SpeedButtonZdjecieDodaj"));
    EXPECT_TRUE(QFile::exists(gDataFolder + QStringLiteral("Multimedia/files_Nowakowie/local_portret.png")))
        << "the copy stays";
}

// A picture that cannot be read is refused with the reason and never copied.
TEST_F(PersonFormTest, APictureThatCannotBeReadIsRefused)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"zepsuty.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, 'x')}, {"tekst.jpg", "to nie obraz"}};
    form.show();
    Load(2, 1);
    for (const auto& c : cases) {
        const QString source = m_temp.filePath(QString::fromLatin1(c.name));
        // WriteFile takes a modification time; the current time is given.
        WriteFile(source, QDateTime::currentDateTime(), c.bytes);
        Ask.Messages.clear();
        Ask.Files = {source};
        Field<QPushButton>("SpeedButtonZdjecieDodaj")->click();
        ASSERT_EQ(Ask.Messages.size(), 1) << c.name;
        // The single message names the refused file's path.
        EXPECT_TRUE(Ask.Messages.first().contains(source)) << qPrintable(Ask.Messages.first());
        EXPECT_TRUE(form.WorkRecord.Zdjecia.isEmpty()) << c.name;
        EXPECT_TRUE(Shown("SpeedButtonZdjecieDodaj")) << c.name;
    }
    // The project's photo folder is never created, so nothing was copied.
    EXPECT_FALSE(QFileInfo::exists(gDataFolder + QStringLiteral("Multimedia/files_Nowakowie"))) << "nothing copied";
}

TEST_F(PersonFormTest, DeleteButtonsOnlyAskTheWindow)
{
    AddPosterPerson(1, 3, "Anna", "Nowak");
    Load(1, 3);
    ASSERT_TRUE(Shown("ButtonUsunOsobeRamke"));
    // The click sets DeleteRequested and accepts the form, but the person count stays at 1 because
    // the form itself removes no one.
    Field<QPushButton>("ButtonUsunOsobeRamke")->click();
    EXPECT_TRUE(form.DeleteRequested);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(gProjekt->Persons.Count(), 1);
    Load(1, 3);
    EXPECT_FALSE(form.DeleteRequested) << "each opening starts without the request";
}

TEST_F(PersonFormTest, ANewChildShowsNoSexChosenAfterAStoredOne)
{
    // Anna is stored with Plec 0 and Tomasz with Plec 1, so loading either one checks a sex
    // button.
    AddPosterPerson(1, 3, "Anna", "Nowak").Plec = 0;
    AddPosterPerson(2, 3, "Tomasz", "Nowak").Plec = 1;
    for (const int stored : {1, 2}) {
        SCOPED_TRACE(stored);
        Load(stored, 3);
        ASSERT_TRUE(Field<QPushButton>("SpeedButtonCorka")->isChecked() || Field<QPushButton>("SpeedButtonSyn")->isChecked());
        // A new child loaded after a stored one gets Plec 2. The buttons checked by the previous
        // load must be cleared, because the form is reused.
        Load(-1, 3);
        EXPECT_EQ(form.WorkRecord.Plec, 2);
        EXPECT_FALSE(Field<QPushButton>("SpeedButtonCorka")->isChecked()) << "the button must not claim a sex not given";
        EXPECT_FALSE(Field<QPushButton>("SpeedButtonSyn")->isChecked());
    }
}

} // namespace
