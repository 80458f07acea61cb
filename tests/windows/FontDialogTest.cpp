#include "WindowTestSupport.h"

#include "foundation/LangManager.h"
#include "windows/Unitfonselect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace windowtest;

namespace {

class FontDialogTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        dialog.show();
        list = dialog.findChild<QListWidget*>(QStringLiteral("ListBoxChcionki"));
        name = dialog.findChild<QLineEdit*>(QStringLiteral("AdvEditFontName"));
        size = dialog.findChild<QComboBox*>(QStringLiteral("AdvComboBoxFontSize"));
        bold = dialog.findChild<QCheckBox*>(QStringLiteral("AdvOfficeCheckBoxPogrubienie"));
        italic = dialog.findChild<QCheckBox*>(QStringLiteral("AdvOfficeCheckBoxPochylenie"));
        preview = dialog.findChild<QLabel*>(QStringLiteral("LabelPodglad"));
        ASSERT_TRUE(list && name && size && bold && italic && preview);
    }
    QString Selected() const { return list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()->text() : QString(); }

    TFormSelectFont dialog;
    QListWidget* list = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* size = nullptr;
    QCheckBox* bold = nullptr;
    QCheckBox* italic = nullptr;
    QLabel* preview = nullptr;
};

TEST_F(FontDialogTest, DescriptionsRoundTrip)
{
    struct Case {
        const char* name;
        const char* before;  // the dialog's previous description
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"bold", "DejaVu Sans, 9pt", "Tahoma, 12pt, pogrubienie", "Tahoma, 12pt, pogrubienie"},
        {"bold and italic", "Tahoma, 9pt", "DejaVu Sans, 10pt, pogrubienie, pochylenie",
         "DejaVu Sans, 10pt, pogrubienie, pochylenie"},
        {"underline is carried through", "Tahoma, 9pt", "Tahoma, 8pt, podkreślenie", "Tahoma, 8pt, podkreślenie"},
        {"no size part keeps the size", "Tahoma, 20pt", "Arial, pogrubienie", "Arial, 20pt, pogrubienie"},
        {"a face alone keeps size and styles", "Tahoma, 14pt, pochylenie", "Georgia", "Georgia, 14pt, pochylenie"},
        {"English words read in a Polish window", "Tahoma, 9pt", "Tahoma, 11pt, bold, italic",
         "Tahoma, 11pt, pogrubienie, pochylenie"},
        {"a size without digits", "Tahoma, 9pt", "Tahoma, xpt", "Tahoma, 0pt"},
    };
    for (const Case& c : cases) {
        dialog.SetFontString(QString::fromUtf8(c.before), true);
        dialog.SetFontString(QString::fromUtf8(c.text), true);
        EXPECT_EQ(dialog.FontString(), QString::fromUtf8(c.result)) << c.name;
    }
}

TEST_F(FontDialogTest, TheFaceIsSelectedAndPreviewedInTheDrawnFace)
{
    dialog.SetFontString(QStringLiteral("tahoma, 12pt, pogrubienie"), true);
    EXPECT_EQ(Selected(), QStringLiteral("Tahoma")) << "the substituted face is in the list";
    EXPECT_TRUE(bold->isChecked());
    EXPECT_FALSE(italic->isChecked());
    EXPECT_EQ(size->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->font().pointSize(), 12);
    EXPECT_TRUE(preview->font().bold());

    dialog.SetFontString(QStringLiteral("No Such Face, 12pt"), true);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(Selected(), QString());
    EXPECT_EQ(dialog.FontString(), QStringLiteral("No Such Face, 12pt"));
}

TEST_F(FontDialogTest, WithoutSizeTheComboIsHiddenAndLeftOut)
{
    dialog.SetFontString(QStringLiteral("Arial, pochylenie"), false);
    italic->setChecked(true);
    EXPECT_FALSE(size->isVisible());
    EXPECT_EQ(dialog.FontStringWithoutSize(), QStringLiteral("Arial, ") + LangText("ITALIC"));
}

TEST_F(FontDialogTest, TypingScrollsToTheFirstFaceAndSelectsOnlyAWholeName)
{
    dialog.SetFontString(QStringLiteral("Tahoma, 12pt"), true);
    name->clear();
    QTest::keyClicks(name, QStringLiteral("dejavu sans mon"));
    EXPECT_EQ(Selected(), QString());
    QTest::keyClicks(name, QStringLiteral("o"));
    EXPECT_EQ(Selected(), QStringLiteral("DejaVu Sans Mono"));

    name->setText(QStringLiteral("DejaVu Sans"));
    list->setCurrentRow(-1);
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(name->text(), list->item(list->currentRow())->text());
    EXPECT_TRUE(name->text().startsWith(QStringLiteral("DejaVu Sans")));
    const int row = list->currentRow();
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), row + 1);
    QTest::keyClick(name, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), row);

    list->setCurrentRow(row + 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row + 2)).center());
    EXPECT_EQ(name->text(), list->item(row + 2)->text());
}

} // namespace
