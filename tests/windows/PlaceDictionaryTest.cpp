#include "WindowTestSupport.h"

#include "foundation/LangManager.h"
#include "foundation/PlacePhraseDictionary.h"
#include "windows/Miejscowosciunit.h"
#include "windows/Slownikmiejscunit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace windowtest;

namespace {

template <typename T>
T* Control(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

class PlaceQuestionTest : public ProgramFixture {
protected:
    void SetUp() override { Start(); }

    // Shows the question for Kraków and lets script act on it while it is open; a script that
    // leaves it open has it cancelled, so nothing ever waits.
    bool Question(const std::function<void()>& script, QString& chosen)
    {
        QTimer::singleShot(0, &form, script);
        QTimer::singleShot(2000, &form, [this] {
            if (form.isVisible()) {
                ADD_FAILURE() << "the question stayed open";
                form.reject();
            }
        });
        return asker.AskPhrase(QStringLiteral("Kraków"), QStringLiteral("w miejscowości Kraków"), chosen);
    }
    void Click(const char* name) { Control<QAbstractButton>(form, name)->click(); }

    TFormMiejscowosciSlownik form{Ask};
    DialogPlacePhraseAsker asker{form};
};

TEST_F(PlaceQuestionTest, TheDefaultPhraseIsTheCallersProposal)
{
    QString chosen;
    EXPECT_TRUE(Question([this] { Click("ButtonAktywuj"); }, chosen));
    EXPECT_EQ(chosen, QStringLiteral("w miejscowości Kraków"));
    EXPECT_FALSE(asker.DefaultForAllChosen());
}

TEST_F(PlaceQuestionTest, AnOwnPhraseStartsFromThePlaceAndMustNotBeEmpty)
{
    QString chosen;
    QString started;
    EXPECT_TRUE(Question([&] {
        Click("AdvOfficeRadioButtonWlasna");
        auto* edit = Control<QLineEdit>(form, "EditWlasna");
        started = edit->text();
        EXPECT_TRUE(edit->isVisible());
        EXPECT_FALSE(Control<QCheckBox>(form, "AdvOfficeCheckBoxDomyslneDlaAll")->isVisible());
        edit->clear();
        Click("ButtonAktywuj");
        EXPECT_TRUE(form.isVisible()) << "an empty phrase keeps the question open";
        edit->setText(QStringLiteral(" w Krakowie"));
        Click("ButtonAktywuj");
    }, chosen));
    EXPECT_EQ(started, QStringLiteral("w Kraków"));
    EXPECT_EQ(Ask.Messages, QStringList{QStringLiteral("Wpisz własną odmianę miejsca Kraków")});
    EXPECT_EQ(chosen, QStringLiteral(" w Krakowie")) << "kept as typed";
}

TEST_F(PlaceQuestionTest, CancellingGivesNoPhraseAndTheForAllChoiceHolds)
{
    QString chosen = QStringLiteral("before");
    EXPECT_FALSE(Question([this] { Click("AdvGlowButtonAnuluj"); }, chosen));
    EXPECT_EQ(chosen, QStringLiteral("before"));
    EXPECT_TRUE(form.ChosenPhrase.isEmpty());

    EXPECT_TRUE(Question([this] {
        Control<QCheckBox>(form, "AdvOfficeCheckBoxDomyslneDlaAll")->setChecked(true);
        Click("ButtonAktywuj");
    }, chosen));
    EXPECT_TRUE(asker.DefaultForAllChosen());

    // Every later missing place takes its proposal without a question.
    PlacePhraseDictionary dictionary;
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Gniezno")), QStringLiteral("w miejscowości Gniezno"));
    EXPECT_EQ(dictionary.Value(QStringLiteral("gniezno")), QStringLiteral("w miejscowości Gniezno"));
}

class PlaceGridTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        form.PlaceList = &list;
    }
    void Open(const QStringList& lines)
    {
        list.Clear();
        for (const QString& line : lines)
            list.Add(line);
        form.FillPending = true;
        form.ListSaved = false;
        form.show();
        grid = Control<QTableWidget>(form, "AdvStringGridSlownik");
    }
    void Type(int row, int column, const QString& text) { grid->item(row, column)->setText(text); }

    PlacePhraseDictionary list;
    TFormMiejscaSlownik form{Ask};
    QTableWidget* grid = nullptr;
};

TEST_F(PlaceGridTest, AnEmptyDictionaryShowsOneEmptyRowAndStaysEmpty)
{
    Open({});
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QString());
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Nazwa miejsca"));
    EXPECT_FALSE(Control<QPushButton>(form, "ButtonAktywuj")->isEnabled());
    form.ButtonAktywujClick();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PlaceGridTest, EditsAreSavedTrimmedWithTheFirstOfARepeatedName)
{
    Open({QStringLiteral("Kraków=w Krakowie"), QStringLiteral("Poznań=w Poznaniu")});
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("w Krakowie"));
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Insert);
    Type(1, 0, QStringLiteral("  Gdańsk "));
    Type(1, 1, QStringLiteral(" w Gdańsku"));
    EXPECT_TRUE(form.DictionaryModified);
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_Down);  // past the last row: a new one
    ASSERT_EQ(grid->rowCount(), 4);
    Type(3, 0, QStringLiteral("kraków"));
    Type(3, 1, QStringLiteral("w innym Krakowie"));
    QTest::mouseClick(Control<QPushButton>(form, "ButtonAktywuj"), Qt::LeftButton);
    EXPECT_TRUE(form.ListSaved);
    EXPECT_FALSE(form.DictionaryModified);
    EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("Gdańsk=w Gdańsku"), QStringLiteral("Kraków=w Krakowie"),
                                         QStringLiteral("Poznań=w Poznaniu")}));

    // Saved whole to the file and read back.
    const QString file = m_temp.filePath(QStringLiteral("miejsca.txt"));
    ASSERT_TRUE(list.Save(file));
    PlacePhraseDictionary read;
    ASSERT_TRUE(read.Load(file));
    EXPECT_EQ(read.Lines(), list.Lines());
}

TEST_F(PlaceGridTest, CtrlDeleteRemovesRowsAndEmptiesTheLastOne)
{
    Open({QStringLiteral("Kraków=w Krakowie"), QStringLiteral("Poznań=w Poznaniu")});
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Poznań"));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QString());
    form.SaveList();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PlaceGridTest, ClosingAfterAnEditAsks)
{
    struct Case {
        const char* name;
        Prompter::Answer answer;
        bool open;
        int saved;
    };
    for (const Case& c : {Case{"cancel keeps it open", Prompter::Answer::Cancel, true, 1},
                          Case{"no closes without saving", Prompter::Answer::No, false, 1},
                          Case{"yes saves and closes", Prompter::Answer::Yes, false, 2}}) {
        Open({QStringLiteral("Kraków=w Krakowie")});
        grid->setCurrentCell(0, 0);
        form.AdvGlowButton2Click();
        Type(0, 0, QStringLiteral("Lwów"));
        Ask.Answers = {c.answer};
        form.reject();
        EXPECT_EQ(form.isVisible(), c.open) << c.name;
        EXPECT_EQ(list.Count(), c.saved) << c.name;
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Lwów")) << c.name;
        form.hide();
    }
    Open({QStringLiteral("Kraków=w Krakowie")});
    Type(0, 1, QStringLiteral("w Krakowie nad Wisłą"));
    form.ButtonAktywujClick();
    Ask.Questions.clear();
    form.reject();
    EXPECT_TRUE(Ask.Questions.isEmpty()) << "after Zapisz closing asks nothing";
    EXPECT_FALSE(form.isVisible());
}

// A cell typed in as a user does: "Zapisz" is offered at the first key and saves the cell
// still being edited; "Anuluj" asks as any close after a change does: Yes saves the typed cell
// too, No drops it, Cancel keeps the window and the typing.
TEST_F(PlaceGridTest, ZapiszSavesWhatIsTypedAndAnulujAsksFirst)
{
    struct Case {
        const char* name;
        bool viaZapisz;
        Prompter::Answer answer;  // to the question of "Anuluj"
        bool open;
        const char* saved;        // the phrase in the list afterwards
    };
    const Case cases[] = {
        {"Zapisz", true, Prompter::Answer::Yes, true, "pod Krakowem"},
        {"Anuluj, yes", false, Prompter::Answer::Yes, false, "pod Krakowem"},
        {"Anuluj, no", false, Prompter::Answer::No, false, "w Krakowie"},
        {"Anuluj, cancel", false, Prompter::Answer::Cancel, true, "w Krakowie"},
    };
    for (const Case& c : cases) {
        Open({QStringLiteral("Kraków=w Krakowie")});
        Ask.Questions.clear();
        auto* zapisz = Control<QPushButton>(form, "ButtonAktywuj");
        ASSERT_FALSE(zapisz->isEnabled());
        grid->setCurrentCell(0, 1);
        grid->editItem(grid->item(0, 1));
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("pod Krakowem"));
        EXPECT_TRUE(zapisz->isEnabled()) << c.name;
        if (c.viaZapisz) {
            SaveScreenshot(form, QStringLiteral("TFormMiejscaSlownik"));
            zapisz->click();
            EXPECT_TRUE(Ask.Questions.isEmpty()) << c.name;
        } else {
            Ask.Answers = {c.answer};
            Control<QPushButton>(form, "AdvGlowButtonAnuluj")->click();
            ASSERT_EQ(Ask.Questions.size(), 1) << c.name;
            EXPECT_EQ(Ask.Questions.first(), LangText("ZMIANA_SLOWNIK_MIEJSC")) << c.name;
        }
        EXPECT_EQ(form.isVisible(), c.open) << c.name;
        EXPECT_EQ(form.ListSaved, c.answer == Prompter::Answer::Yes) << c.name;
        EXPECT_EQ(list.Lines(), QStringList{QStringLiteral("Kraków=") + QString::fromUtf8(c.saved)}) << c.name;
        if (c.answer == Prompter::Answer::Cancel) {
            EXPECT_TRUE(form.DictionaryModified) << c.name;
            const auto* open = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            EXPECT_EQ(open ? open->text() : grid->item(0, 1)->text(), QStringLiteral("pod Krakowem")) << c.name << ": the typing stays";
        }
        form.hide();
    }
    // Without a change "Anuluj" closes at once.
    Open({QStringLiteral("Kraków=w Krakowie")});
    Ask.Questions.clear();
    Control<QPushButton>(form, "AdvGlowButtonAnuluj")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Ask.Questions.isEmpty());
}

} // namespace
