#include "WindowTestSupport.h"

#include "windows/Unitimages.h"
#include "windows/Upoletekstowe.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace windowtest;

namespace {

class TextBlockEditorTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        memo = editor.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        title = editor.findChild<QLineEdit*>(QStringLiteral("AdvEditTytul"));
        ASSERT_TRUE(memo && title);
    }
    void Open(const QString& text, const QString& heading = QStringLiteral("Wstęp"))
    {
        editor.LoadText(text, heading);
        editor.show();
    }

    TFormPoleTekstowe editor{Ask};
    QPlainTextEdit* memo = nullptr;
    QLineEdit* title = nullptr;
};

TEST_F(TextBlockEditorTest, LineFeedsShowAsLinesAndComeBackAsTheyWere)
{
    struct Case {
        const char* name;
        QString text;
        int lines;
        QString result;
    };
    const Case cases[] = {
        {"bare line feeds", QStringLiteral("a\nb"), 2, QStringLiteral("a\r\nb")},
        {"CR LF", QStringLiteral("a\r\nb"), 2, QStringLiteral("a\r\nb")},
        {"mixed: the bare line feed is kept", QStringLiteral("a\r\nb\nc"), 2, QStringLiteral("a\r\nb\nc")},
        {"empty", QString(), 1, QString()},
    };
    for (const Case& c : cases) {
        Open(c.text);
        EXPECT_EQ(memo->document()->blockCount(), c.lines) << c.name;
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        EXPECT_TRUE(editor.Applied) << c.name;
        EXPECT_EQ(editor.ResultText, c.result) << c.name;
        EXPECT_FALSE(editor.isVisible()) << c.name;
    }
}

TEST_F(TextBlockEditorTest, ATitleChangeAloneClosesWithoutAQuestion)
{
    Open(QStringLiteral("tekst"));
    title->setText(QStringLiteral("Nowy tytuł"));
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    EXPECT_TRUE(Ask.Questions.isEmpty());
    EXPECT_FALSE(editor.Applied);
    EXPECT_FALSE(editor.isVisible());

    Open(QStringLiteral("tekst"));
    title->setText(QStringLiteral("Nowy tytuł"));
    editor.BitBtn1Click();
    EXPECT_EQ(editor.ResultTitle, QStringLiteral("Nowy tytuł"));
}

TEST_F(TextBlockEditorTest, EscAfterTypingAsks)
{
    struct Case {
        const char* name;
        Prompter::Answer answer;
        bool open;
        bool applied;
    };
    for (const Case& c : {Case{"cancel keeps the typed text", Prompter::Answer::Cancel, true, false},
                          Case{"no closes without it", Prompter::Answer::No, false, false},
                          Case{"yes takes it", Prompter::Answer::Yes, false, true}}) {
        Open(QStringLiteral("tekst"));
        QTest::keyClicks(memo, QStringLiteral("abc"));
        EXPECT_TRUE(editor.TextModified) << c.name;
        Ask.Answers = {c.answer};
        QTest::keyClick(memo, Qt::Key_Escape);
        EXPECT_EQ(Ask.Questions.size(), 1) << c.name;
        EXPECT_EQ(Ask.Questions.value(0), QStringLiteral("Wprowadzono zmiany. Czy chcesz je zapisać?"));
        EXPECT_EQ(editor.isVisible(), c.open) << c.name;
        EXPECT_EQ(editor.Applied, c.applied) << c.name;
        EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("abc"))) << c.name;
        if (c.applied) {
            EXPECT_TRUE(editor.ResultText.contains(QStringLiteral("abc"))) << c.name;
        }
        Ask.Questions.clear();
        editor.hide();
    }
    Open(QStringLiteral("drugi"), QStringLiteral("Drugi tytuł"));
    EXPECT_FALSE(editor.Applied) << "a new opening clears the flags";
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("drugi"));
    EXPECT_EQ(title->text(), QStringLiteral("Drugi tytuł"));
}

TEST(PictureHolder, HoldsTheSamplesAtTheirSizes)
{
    TFormIMG holder;
    const QSize lines[] = {{150, 44}, {150, 40}, {150, 43}};
    for (int style = 2; style <= 4; ++style)
        EXPECT_EQ(holder.Line(style).size(), lines[style - 2]) << "line style " << style;
    const QSize ornaments[] = {{200, 95}, {200, 69}, {200, 60}, {200, 46}, {200, 31}, {200, 40}, {200, 28}};
    for (int motif = 1; motif <= 7; ++motif)
        EXPECT_EQ(holder.Ornament(motif).size(), ornaments[motif - 1]) << "motif " << motif;
    EXPECT_TRUE(holder.Line(1).isNull());
    EXPECT_TRUE(holder.Ornament(8).isNull());
}

} // namespace
