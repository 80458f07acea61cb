// The chart window on a drawn poster: selection by mouse, the person form, the menus, zoom
// and pan, moving and deleting children, saving, the PDF and the first activation.
#include "ChartWindowFixture.h"

#include "foundation/LangManager.h"
#include "windows/ZlecenieWydruku.h"
#include "windows/chart/ChartPersons.h"
#include "windows/chart/LongWork.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace charttest;

namespace {

class ChartWindowTest : public ChartWindowFixture {
protected:
    // The wheel event goes straight to the paint box with a vertical angle delta, where 120 is one
    // notch; accepted means the paint box handled it.
    void Wheel(QPoint at, int delta)
    {
        QWheelEvent event(at, PaintBox()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(PaintBox(), &event);
        EXPECT_TRUE(event.isAccepted());
    }

    void Select(int kind, qint64 number)
    {
        // ASSERT_EQ in a helper returns from the helper only, so the calling test goes on after a
        // failure.
        QTest::mouseClick(PaintBox(), Qt::LeftButton, {}, FramePoint(kind, number));
        ASSERT_EQ(view->Selected, FrameIndex(kind, number));
    }
};

} // namespace

TEST_F(ChartWindowTest, ShowsThePosterAndSelectsTheClickedFrame)
{
    AddFamily(2);
    Open();
    EXPECT_TRUE(view->HasPageImage());
    EXPECT_GT(gWachlarzDraw->HitList.size(), 10u);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nowakowie.qzq - ") + QGuiApplication::applicationDisplayName());
    // Frame 1/3 is the mother's; a single click must not open the form.
    Select(1, 3);
    EXPECT_EQ(modalRuns, 0) << "a single click only selects";
    // Point (3, 3) lies in the grey border around the page, outside every frame.
    QTest::mouseClick(PaintBox(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(view->Selected, FrameIndex(1, 3)) << "a click on the grey border changes nothing";
}

bool SamePixels(const QImage& a, const QImage& b)
{
    // Images of different sizes differ; otherwise the first differing pixel ends the scan.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

TEST_F(ChartWindowTest, APreviewThatCannotBeMadeKeepsTheLastPictureAndSaysWhy)
{
    // spoil makes the next drawing fail, and mend restores the values that draw the family again.
    struct Case {
        const char* name;
        const char* reason;
        std::function<void()> spoil;
        std::function<void()> mend;
    };
    // The second changes the picture's scale, so the frames of the old one are not clicked.
    const Case cases[] = {
        {"a sheet too small for the boxes", "ZQ_ARKUSZ_ZA_MALY",
         [] {
             // Sheet and frame sizes change together; 20 by 15 is too small for the boxes, and
             // 84.1 by 59.4 restores them.
             gProjekt->Szerokosc = gProjekt->FrameInW = 20;
             gProjekt->Wysokosc = gProjekt->FrameInH = 15;
         },
         [] {
             gProjekt->Szerokosc = gProjekt->FrameInW = 84.1;
             gProjekt->Wysokosc = gProjekt->FrameInH = 59.4;
         }},
        {"a picture too large to make", "ZQ_PODGLAD_ZA_DUZY", [] { gWachlarzDraw->PreviewZoom = 1000; },
         [] { gWachlarzDraw->PreviewZoom = 1; }}};
    AddFamily(2);
    Open();
    auto* problem = window->findChild<QLabel*>(QStringLiteral("LabelPreviewProblem"));
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isHidden());
    // The frame count of the last good drawing, which a failed drawing must leave as it is.
    const size_t frames = gWachlarzDraw->HitList.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Grabbed before spoiling, to compare with what is shown after the failed drawing.
        const QImage shown = PaintBox()->grab().toImage();
        c.spoil();
        window->RefreshView(true, false);
        // Ask.Messages empty means no message box was raised for the failure.
        EXPECT_TRUE(Ask.Messages.isEmpty()) << "told in the window, not in a message box";
        EXPECT_FALSE(problem->isHidden());
        EXPECT_TRUE(problem->text().contains(LangText(c.reason))) << qPrintable(problem->text());
        EXPECT_TRUE(SamePixels(PaintBox()->grab().toImage(), shown)) << "the last good picture stays";
        EXPECT_EQ(gWachlarzDraw->HitList.size(), frames) << "and the frames that answer clicks on it";
        // After the first failure the old frames still answer clicks, so selecting the mother must
        // still work.
        if (&c == &cases[0])
            Select(1, 3);
        c.mend();
        window->RefreshView(true, false);
        EXPECT_TRUE(problem->isHidden()) << "a good drawing clears the reason";
        // Clearing the selection keeps a stale index out of the next case.
        view->SetSelected(-1);
    }
}

// Every drawing of the background writes it as the prepared picture, whole and under a new
// name; a drawing with a new background leaves no old file.
TEST_F(ChartWindowTest, EveryDrawingOfTheBackgroundLeavesItsPreparedPictureWritten)
{
    AddFamily(1);
    Open();
    // The prepared picture is a JPEG file whose size must equal the view's background image.
    const QString first = gProjekt->Tlo.PreparedImage();
    ASSERT_FALSE(view->BackgroundImage().isNull());
    EXPECT_EQ(QImage(first, "JPEG").size(), view->BackgroundImage().size());
    // A second argument of true draws the background again: the name changes and the old file is
    // removed.
    window->RefreshView(true, true);
    const QString second = gProjekt->Tlo.PreparedImage();
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(QImage(second, "JPEG").size(), view->BackgroundImage().size());
    // With false the background is not drawn again, so the name and the file stay.
    window->RefreshView(true, false);
    EXPECT_EQ(gProjekt->Tlo.PreparedImage(), second) << "a background not drawn again is not written again";
    EXPECT_TRUE(QFileInfo::exists(second));
}

TEST_F(ChartWindowTest, DoubleClickEditsTheFrameAndSavingRedrawsModified)
{
    // With no children, the double-click on the mother's frame opens the form, which saves her
    // with a new surname.
    AddFamily(0);
    Open();
    OnModal = [](QDialog& dialog) { return SaveWithSurname(dialog, QStringLiteral("Nowakowska")); };
    QTest::mouseDClick(PaintBox(), Qt::LeftButton, {}, FramePoint(1, 3));
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(window->PersonForm().PersonNumber, 3);
    EXPECT_EQ(gProjekt->Persons.Find(3, 1)->Nazwisko, QStringLiteral("Nowakowska"));
    EXPECT_EQ(view->Selected, FrameIndex(1, 3)) << "the double-clicked frame stays selected";
    EXPECT_TRUE(window->IsModified());
    // A leading '*' in the title marks unsaved changes.
    EXPECT_TRUE(window->windowTitle().startsWith(u'*'));
}

TEST_F(ChartWindowTest, TheFormOpenedByADoubleClickLeavesNoDragBehind)
{
    AddFamily(0);
    Open();
    // Ten zoom steps first, so a pan would show as a change of ImageOffset.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
    const QPoint at = FramePoint(1, 3);
    const auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(point), PaintBox()->mapToGlobal(QPointF(point)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(PaintBox(), &event);
    };
    // The release that ends a double-click reaches the modal form, not the chart.
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    ASSERT_EQ(modalRuns, 1);
    const QPointF before = view->ImageOffset;
    // The mouse moves with no button held after the form closed; the page must stay where it was.
    send(QEvent::MouseMove, at - QPoint(60, 40), Qt::NoButton);
    EXPECT_FALSE(view->Dragging);
    EXPECT_EQ(view->ImageOffset, before) << "moving the mouse afterwards must not pan the page";
}

TEST_F(ChartWindowTest, ThePlaceholderAddsAChildAtOnceAndLeavesNoSelection)
{
    AddFamily(2);
    Open();
    OnModal = [](QDialog& dialog) { return SaveWithSurname(dialog, QStringLiteral("Nowak")); };
    // Number -1 of kind 3 is the placeholder frame; one click opens the form and saving adds a
    // child.
    QTest::mouseClick(PaintBox(), Qt::LeftButton, {}, FramePoint(3, -1));
    EXPECT_EQ(modalRuns, 1);
    // With two children, the new one gets number 3.
    EXPECT_NE(gProjekt->Persons.Find(3, 3), nullptr) << "the new child is the third";
    EXPECT_NE(FrameIndex(3, 3), -1) << "and has its frame after the redraw";
    EXPECT_EQ(view->Selected, -1);
    EXPECT_FALSE(view->Dragging);
    EXPECT_TRUE(window->IsModified());
}

TEST_F(ChartWindowTest, CancelledPersonFormChangesNothing)
{
    AddFamily(1);
    Open();
    Select(1, 2);
    // OnModal is empty, so the form is cancelled.
    window->EditSelectedPerson(true);
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(view->Selected, FrameIndex(1, 2));
    EXPECT_FALSE(window->IsModified());
}

TEST_F(ChartWindowTest, RightButtonOpensTheMenuOnlyForASelection)
{
    AddFamily(1);
    Open();
    // With no selection, the right button selects and opens no menu.
    QTest::mouseClick(PaintBox(), Qt::RightButton, {}, FramePoint(1, 2));
    EXPECT_EQ(popups, 0) << "without a selection the right button selects";
    EXPECT_EQ(view->Selected, FrameIndex(1, 2));
    // With a selection, the right button counts one popup and keeps the selection.
    QTest::mouseClick(PaintBox(), Qt::RightButton, {}, FramePoint(1, 3));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(view->Selected, FrameIndex(1, 2)) << "the menu is for the selection, not the frame under the mouse";
    EXPECT_TRUE(Item("Wyczydane2")->isVisible());
    EXPECT_FALSE(Item("Usuosob2")->isVisible());
}

TEST_F(ChartWindowTest, PersonItemsFollowTheSelectedFrame)
{
    struct Case {
        const char* name;
        int children;
        int kind;
        qint64 number;
        bool up;
        bool down;
        bool deleteWithFrame;
        bool deletePerson;
    };
    // Columns: children added, frame kind and number, then the expected state of move up, move
    // down, delete with frame and delete data; ancestor 9 has no person, since AddFamily stops at
    // 7.
    const Case cases[] = {
        {"first of three children", 3, 3, 1, false, true, true, false},
        {"middle child", 3, 3, 2, true, true, true, false},
        {"last of three children", 3, 3, 3, true, false, true, false},
        {"only child", 1, 3, 1, false, false, true, false},
        {"ancestor with data", 3, 1, 2, false, false, false, true},
        {"empty ancestor frame", 3, 1, 9, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new family, drawn again by Open, so frames and numbers match its
        // row.
        gProjekt->Persons.Clear();
        AddFamily(c.children);
        Open();
        Select(c.kind, c.number);
        // The popup handler is called directly, so the items are updated without a menu being
        // shown.
        window->PopupMenuEdycjaObiektuPopup();
        EXPECT_TRUE(Item("Edytuj1")->isEnabled());
        EXPECT_EQ(Item("Przesudogry1")->isEnabled(), c.up);
        EXPECT_EQ(Item("Przesunad1")->isEnabled(), c.down);
        EXPECT_EQ(Item("Usuosob1")->isVisible(), c.deleteWithFrame);
        EXPECT_EQ(Item("Wyczydane1")->isVisible(), c.deletePerson);
        EXPECT_EQ(Item("Przesudzieckodogry1")->isEnabled(), c.up);
        EXPECT_EQ(Item("Przesudzieckowd1")->isEnabled(), c.down);
        EXPECT_EQ(Item("Usuosob2")->isVisible(), c.deleteWithFrame);
    }
    // With nothing selected, the edit items are disabled.
    view->SetSelected(-1);
    window->PopupMenuEdycjaObiektuPopup();
    EXPECT_FALSE(Item("Edytuj1")->isEnabled());
    EXPECT_FALSE(Item("Edytujdaneosoby2")->isEnabled());
}

TEST_F(ChartWindowTest, MovingAChildSwapsNumbersAndTheSelectionFollows)
{
    AddFamily(3);
    Open();
    Select(3, 2);
    // Moving Tomasz (2) up swaps numbers with Anna (1), giving Anna 2 and Tomasz 1, and the
    // selection follows Tomasz to frame 3/1.
    Item("Przesudogry1")->trigger();
    EXPECT_EQ(ChildNumbersByName({QStringLiteral("Anna"), QStringLiteral("Tomasz"), QStringLiteral("Ewa")}),
              (std::vector<qint64>{2, 1, 3}));
    EXPECT_EQ(view->Selected, FrameIndex(3, 1));
    EXPECT_TRUE(window->IsModified());
    // Two moves down take Tomasz from 1 to 2 (Anna back to 1), then from 2 to 3 (Ewa to 2), giving
    // 1, 3, 2.
    Item("Przesunad1")->trigger();
    Item("Przesunad1")->trigger();
    EXPECT_EQ(ChildNumbersByName({QStringLiteral("Anna"), QStringLiteral("Tomasz"), QStringLiteral("Ewa")}),
              (std::vector<qint64>{1, 3, 2}));
    EXPECT_EQ(view->Selected, FrameIndex(3, 3));
}

TEST_F(ChartWindowTest, DeletingAChildRenumbersTheRestAndAnAncestorLeavesItsFrame)
{
    AddFamily(3);
    Open();
    Select(3, 2);
    // Each delete asks one question; the first is answered No and keeps the child.
    Ask.Answers = {Prompter::Answer::No};
    Item("Usuosob1")->trigger();
    EXPECT_NE(gProjekt->Persons.Find(2, 3), nullptr) << "No keeps the child";
    Ask.Answers = {Prompter::Answer::Yes};
    Item("Usuosob1")->trigger();
    ASSERT_EQ(Ask.Questions.size(), 2);
    EXPECT_EQ(Ask.Questions.last(), QStringLiteral("Czy chcesz usunąć osobę [Tomasz Nowak] i jej ramkę?"));
    // Deleting Tomasz (2) moves Ewa from 3 to 2, so frame 3/3 disappears and the selection is
    // cleared.
    EXPECT_EQ(ChildNumbersByName({QStringLiteral("Anna"), QStringLiteral("Ewa")}), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(FrameIndex(3, 3), -1) << "the third frame is gone";
    EXPECT_EQ(view->Selected, -1);

    Select(1, 2);
    Ask.Answers = {Prompter::Answer::Yes};
    // Deleting an ancestor removes the person, but the frame stays, empty.
    Item("Wyczydane1")->trigger();
    EXPECT_EQ(gProjekt->Persons.Find(2, 1), nullptr);
    EXPECT_NE(FrameIndex(1, 2), -1) << "the father's frame stays, empty";
}

TEST_F(ChartWindowTest, TheFormsDeleteButtonDeletesThroughTheWindow)
{
    AddFamily(2);
    Open();
    Select(3, 1);
    Ask.Answers = {Prompter::Answer::Yes};
    // The form's own delete button, with the queued Yes, removes the selected child through the
    // window while the form is modal.
    OnModal = [](QDialog& dialog) {
        dialog.setResult(QDialog::Rejected);
        static_cast<TFormDaneOsobyBasic&>(dialog).FormActivate();
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonUsunOsobeRamke"))->click();
        return dialog.result();
    };
    window->EditSelectedPerson(true);
    // Anna (1) is deleted and Tomasz moves from 2 to 1.
    EXPECT_EQ(ChildNumbersByName({QStringLiteral("Tomasz")}), (std::vector<qint64>{1}));
    EXPECT_EQ(ChildCount(gProjekt->Persons), 1);
    EXPECT_TRUE(window->IsModified());
}

TEST_F(ChartWindowTest, WheelZoomsAroundThePointerInsideThePageOnly)
{
    AddFamily(1);
    Open();
    const double fit = view->Scale;
    // A notch over the grey border leaves the scale unchanged.
    Wheel(QPoint(2, 2), 120);
    EXPECT_DOUBLE_EQ(view->Scale, fit) << "the grey border does nothing";
    const QPoint at = FramePoint(1, 1);
    const QPointF pagePoint = QPointF(at) - view->Centring - QPointF(view->Margin, view->Margin);
    Wheel(at, 120);
    // The anchor is the pointer's position minus Centring and Margin, with each coordinate cut to
    // an integer.
    EXPECT_EQ(view->WindowAnchor, QPointF(QPoint(int(pagePoint.x()), int(pagePoint.y()))))
        << "the zoom is anchored at the pointer's point of the page area";
    // Each notch adds 0.05 to the scale: two notches give fit + 0.1, and one back gives fit +
    // 0.05.
    Wheel(at, 120);
    EXPECT_NEAR(view->Scale, fit + 0.1, 1e-9);
    Wheel(at, -120);
    EXPECT_NEAR(view->Scale, fit + 0.05, 1e-9);
}

TEST_F(ChartWindowTest, KeysZoomPanAndEdit)
{
    AddFamily(1);
    Open();
    const double fit = view->Scale;
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double scaleChange;
    };
    // Ctrl+Up and keypad plus zoom in by 0.05, Ctrl+Down and keypad minus zoom out by 0.05, and a
    // plain plus does nothing; the changes cancel out, so the scale returns to fit.
    const Case zooms[] = {{"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, 0.05},
                          {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 0.05},
                          {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, -0.05},
                          {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, -0.05},
                          {"plain plus", Qt::Key_Plus, Qt::NoModifier, 0.0}};
    for (const Case& c : zooms) {
        SCOPED_TRACE(c.name);
        const double before = view->Scale;
        QTest::keyClick(window.get(), c.key, c.modifiers);
        EXPECT_NEAR(view->Scale, before + c.scaleChange, 1e-9);
    }
    EXPECT_NEAR(view->Scale, fit, 1e-9);

    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
    const QPointF start = view->ImageOffset;
    struct Pan {
        Qt::Key key;
        QPointF change;
    };
    // Each arrow moves ImageOffset by 90 toward the arrow, without starting a drag; the four moves
    // sum to zero.
    for (const Pan& p : {Pan{Qt::Key_Right, {90, 0}}, Pan{Qt::Key_Down, {0, 90}}, Pan{Qt::Key_Left, {-90, 0}},
                         Pan{Qt::Key_Up, {0, -90}}}) {
        const QPointF before = view->ImageOffset;
        QTest::keyClick(window.get(), p.key);
        EXPECT_EQ(view->ImageOffset - before, p.change) << "key " << p.key;
        EXPECT_FALSE(view->Dragging);
    }
    EXPECT_EQ(view->ImageOffset, start);

    Select(1, 1);
    // Enter on a selected frame opens the form once, counted by modalRuns.
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(modalRuns, 1) << "Enter edits the selection";
}

TEST_F(ChartWindowTest, DraggingPansThePage)
{
    AddFamily(1);
    Open();
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
    const QPointF before = view->ImageOffset;
    const QPoint from = FramePoint(1, 1);
    QTest::mousePress(PaintBox(), Qt::LeftButton, {}, from);
    // The move goes 40 left and 30 up with the left button held, which starts the pan that the
    // release ends.
    QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(40, 30)), PaintBox()->mapToGlobal(QPointF(from - QPoint(40, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(PaintBox(), &move);
    QTest::mouseRelease(PaintBox(), Qt::LeftButton, {}, from - QPoint(40, 30));
    EXPECT_FALSE(view->Dragging);
    // The offset grows by the mouse distance divided by Scale, so at Scale 2 the 40 pixels become
    // 20, within a tolerance of 1.
    EXPECT_NEAR(view->ImageOffset.x() - before.x(), 40 / view->Scale, 1.0);
    EXPECT_NEAR(view->ImageOffset.y() - before.y(), 30 / view->Scale, 1.0);
}

TEST(ChartLongWork, RunsOnceAtATimeUnderTheWaitCursor)
{
    // busy is shared by every LongWork made on it and is set while one runs.
    bool busy = false;
    {
        // The first LongWork starts, sets busy and shows the wait cursor.
        const LongWork first(busy);
        EXPECT_TRUE(first.Started());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // A second one on the same busy flag is refused, and destroying it leaves busy set.
            const LongWork second(busy);
            EXPECT_FALSE(second.Started()) << "a click during the work starts nothing";
        }
        EXPECT_TRUE(busy) << "the refused start does not end the running work";
    }
    // Destroying the first clears busy and removes the wait cursor, leaving no override cursor.
    EXPECT_FALSE(busy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
