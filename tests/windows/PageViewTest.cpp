/*
 * Exercises the page view, which shows one page image and a project background inside a 220 x 220
 * canvas. The PageViewTest fixture builds a page in one colour, passes it to LoadImages and
 * attaches the canvas with SetCanvas. The tests then zoom, drag, hit-test and paint, reading the
 * view's public fields and canvas pixels. ImagePoint maps a point of the drawn area back to the
 * image through Scale and ImageOffset. The background tests give the drawer a project, so each
 * loaded background becomes that project's prepared JPEG, written either at once or through a
 * future that must be waited on.
 */
#include "WindowTestSupport.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "windows/Gfviewunit.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A page of size w x h in one colour, viewed in a paint box of 220 x 220 (200 x 200 inside the margin).
class PageViewTest : public ::testing::Test {
protected:
    // LoadImages must return an empty string, which marks the page as taken, and SetCanvas must
    // succeed before Paint has anywhere to draw. A failed ASSERT here only leaves this helper, so
    // the calling test goes on after it.
    void Load(int w, int h, QColor colour = Qt::blue)
    {
        QImage page(w, h, QImage::Format_RGB32);
        page.fill(colour);
        ASSERT_TRUE(view.LoadImages(&page, nullptr).isEmpty());
        ASSERT_TRUE(view.SetCanvas(true, &canvas, canvas.width(), canvas.height()));
    }
    // The image point shown at a point of the drawn area.
    QPointF ImagePoint(QPointF window) const { return window / view.Scale + view.ImageOffset; }

    // draw is declared before view, so it is constructed before it is passed to view's
    // constructor.
    GF_WachlarzDraw draw;
    GFView view{draw};
    QImage canvas{220, 220, QImage::Format_RGB32};
};

TEST_F(PageViewTest, FitsThePageAndCentresItInTheFreeSpace)
{
    // The fit scale is the smaller of 200 / 400 and 200 / 200, so 0.5. The page is drawn 200 x 100
    // and centred with (200 - 100) / 2 = 50 free above it. With the 10-pixel margin the page
    // covers canvas rows 60 to 160, so (110, 110) lies on the page and row 30 lies in the free
    // space.
    Load(400, 200);
    EXPECT_DOUBLE_EQ(view.FitScale, 0.5);
    EXPECT_DOUBLE_EQ(view.Scale, 0.5);
    EXPECT_EQ(view.Centring, QPointF(0, 50));
    EXPECT_DOUBLE_EQ(view.DrawnWidth, 200);
    EXPECT_DOUBLE_EQ(view.DrawnHeight, 100);
    canvas.fill(Qt::black);
    view.Paint();
    EXPECT_EQ(canvas.pixelColor(110, 110), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(110, 30), QColor(Qt::white)) << "the free space above the page";
}

TEST_F(PageViewTest, ASmallPageIsEnlargedToTheFitScale)
{
    // 200 / 50 = 4 and 200 / 40 = 5, so the fit scale is 4, above 1, and a small page is enlarged.
    // Zooming out at the fit scale leaves the scale there.
    Load(50, 40);
    EXPECT_DOUBLE_EQ(view.FitScale, 4.0);
    EXPECT_DOUBLE_EQ(view.Scale, 4.0);
    view.Zoom(false, -2, -2);
    EXPECT_DOUBLE_EQ(view.Scale, 4.0);
}

TEST_F(PageViewTest, ZoomStepsStayBetweenTheFitScaleAndOne)
{
    struct Case {
        const char* name;
        int in;
        int out;
        double scale;
    };
    // Starting from the fit scale 0.5, the expected values match steps of 0.05 clamped to
    // [FitScale, 1]. Three in give 0.65. Five out from there would give 0.40 and stop at 0.5.
    // Twenty in would reach 1.5 and stop at 1.0, and one out then gives 0.95.
    for (const Case& c : {Case{"three in", 3, 0, 0.65}, Case{"in then further out", 3, 5, 0.5},
                          Case{"far in", 20, 0, 1.0}, Case{"far in then one out", 20, 1, 0.95}}) {
        // Load resets the view, so each case starts again from the fit scale.
        Load(400, 200);
        for (int i = 0; i < c.in; ++i)
            view.Zoom(true, -2, -2);
        for (int i = 0; i < c.out; ++i)
            view.Zoom(false, -2, -2);
        EXPECT_NEAR(view.Scale, c.scale, 1e-9) << c.name;
    }
    // The last case leaves the scale at 0.95, so this checks the return to the fit scale from a
    // zoomed view.
    view.ZoomToFit();
    EXPECT_DOUBLE_EQ(view.Scale, view.FitScale);
}

TEST_F(PageViewTest, ZoomingKeepsTheImagePointUnderTheMouse)
{
    Load(400, 400);
    for (int i = 0; i < 4; ++i)
        view.Zoom(true, 100, 100);
    view.Paint();
    const QPointF mouse(60, 140);
    const QPointF before = ImagePoint(mouse);
    // Zooming about the mouse point must shift ImageOffset so that window / Scale + ImageOffset,
    // read after the next Paint, stays the same at that point.
    view.Zoom(true, mouse.x(), mouse.y());
    view.Paint();
    EXPECT_NEAR(ImagePoint(mouse).x(), before.x(), 1e-9);
    EXPECT_NEAR(ImagePoint(mouse).y(), before.y(), 1e-9);
}

TEST_F(PageViewTest, DraggingPansWithinThePageAndTheEndKeepsThePosition)
{
    // At scale 1 a 400 x 400 page shows a 200 x 200 part of it, so the offset can range from (0,
    // 0) to (200, 200).
    Load(400, 400);
    for (int i = 0; i < 20; ++i)
        view.Zoom(true, -2, -2);
    view.Paint();
    ASSERT_DOUBLE_EQ(view.Scale, 1.0);
    const QPointF start = view.ImageOffset;  // the centre: (100, 100)
    struct Case {
        const char* name;
        QPointF move;
        QPointF offset;
    };
    // A drag moves the offset the opposite way. (30, 20) gives (70, 80). (-500, -500) would reach
    // (600, 600) and (500, 500) would reach (-400, -400); both are clamped to the page.
    for (const Case& c : {Case{"left and up", {30, 20}, start - QPointF(30, 20)},
                          Case{"beyond the right and bottom edges", {-500, -500}, {200, 200}},
                          Case{"beyond the left and top edges", {500, 500}, {0, 0}}}) {
        view.StartDrag(true);
        // DragStart and DragCurrent are set directly instead of through mouse events, and
        // DragDelta then yields Delta = DragCurrent - DragStart.
        view.DragStart = QPointF(100, 100);
        view.DragCurrent = view.DragStart + c.move;
        view.DragDelta();
        EXPECT_EQ(view.Delta, c.move) << c.name;
        view.Paint();
        EXPECT_EQ(view.ImageOffset, c.offset) << c.name;
        // Ending the drag must keep the panned offset rather than snap back.
        view.StartDrag(false);
        view.Paint();
        EXPECT_EQ(view.ImageOffset, c.offset) << c.name << ": after the drag";
        // A zero drag followed by SetView returns the view to the start offset, which is asserted
        // before the next case, so each case pans from the centre.
        view.StartDrag(true);
        view.DragStart = view.DragCurrent = QPointF();
        view.DragDelta();
        view.Paint();
        view.StartDrag(false);
        view.SetView(1.0, QPointF(100, 100), QPointF(200, 200));
        view.Paint();
        ASSERT_EQ(view.ImageOffset, start);
    }
}

TEST_F(PageViewTest, AtTheFitScaleDraggingHasNoEffect)
{
    // At the fit scale the whole 400 x 400 page fits in 200 x 200, leaving no room to pan, so the
    // offset stays at (0, 0).
    Load(400, 400);
    view.StartDrag(true);
    view.DragCurrent = QPointF(-50, -50);
    view.DragDelta();
    view.Paint();
    EXPECT_EQ(view.ImageOffset, QPointF(0, 0));
}

TEST_F(PageViewTest, HitTestFindsTheFirstBoxStrictlyContainingThePoint)
{
    draw.PreviewZoom = 2.0;
    // The cases match boxes spanning x 10 to 30, y 10 to 20 and x 25 to 45, y 12 to 22. A point on
    // an edge counts as outside, and where the boxes overlap the earlier one is chosen.
    draw.HitList = {FrameObject{7, 3, 10, 10, 20, 10}, FrameObject{8, 3, 25, 12, 20, 10}};
    Load(400, 400);  // fit scale 0.5: one window pixel is one page point
    struct Case {
        const char* name;
        QPointF at;
        int selected;
    };
    for (const Case& c : {Case{"top left corner", {10, 10}, -1}, Case{"just inside", {11, 11}, 0},
                          Case{"right border", {30, 15}, 1}, Case{"overlap: the earlier wins", {27, 15}, 0},
                          Case{"bottom border of the second", {35, 22}, -1}, Case{"outside", {100, 100}, -1}}) {
        // HitTest sets Selected to the index of the hit box in HitList, or -1 if none is hit. It
        // returns 0.0 on a hit and 1.0 otherwise.
        const double result = view.HitTest(c.at.x(), c.at.y());
        EXPECT_EQ(view.Selected, c.selected) << c.name;
        EXPECT_EQ(result, c.selected < 0 ? 1.0 : 0.0) << c.name;
    }
    view.SetSelected(0);
    canvas.fill(Qt::black);
    view.Paint();
    // With the 10-pixel margin, canvas pixel (20, 25) lies on the first box's left edge x = 10, at
    // y = 15 between its top and bottom.
    EXPECT_EQ(canvas.pixelColor(10 + 10, 10 + 15), QColor(Qt::red)) << "the selection frame's left side";
}

TEST_F(PageViewTest, APageNotDrawnLeavesTheOneShownAndSaysSo)
{
    // A default-constructed QImage is null, so loading it fails with an error text instead of an
    // empty string.
    const QImage garbage;
    EXPECT_EQ(view.LoadImages(&garbage, nullptr), QStringLiteral("Error: SHCreateMemStreamObraz"));
    EXPECT_FALSE(view.HasPageImage()) << "nothing was shown before";

    Load(400, 400, Qt::green);
    view.Zoom(true, -2, -2);
    const double scale = view.Scale;
    // A failed load must not disturb the page already shown: its scale, image and painted colour
    // stay as they were after the good load.
    EXPECT_EQ(view.LoadImages(&garbage, nullptr), QStringLiteral("Error: SHCreateMemStreamObraz"));
    EXPECT_TRUE(view.HasPageImage());
    EXPECT_EQ(view.Scale, scale) << "the view stays as it was";
    canvas.fill(Qt::black);
    view.Paint();
    EXPECT_EQ(canvas.pixelColor(110, 110), QColor(Qt::green));
}

TEST_F(PageViewTest, ANewPageResetsTheViewUntilAttached)
{
    Load(400, 400);
    view.Zoom(true, -2, -2);
    QImage page(300, 100, QImage::Format_RGB32);
    page.fill(Qt::green);
    // The new page is accepted, but the view drops its scale to 0 and records AspectRatio = 300 /
    // 100 = 3. With no SetCanvas since then, Paint leaves the black fill untouched.
    EXPECT_TRUE(view.LoadImages(&page, nullptr).isEmpty());
    EXPECT_EQ(view.Scale, 0.0);
    EXPECT_DOUBLE_EQ(view.AspectRatio, 3.0);
    canvas.fill(Qt::black);
    view.Paint();
    EXPECT_EQ(canvas.pixelColor(110, 110), QColor(Qt::black));
}

// A page view of a project's background, and a yellow picture for it.
class BackgroundImageTest : public windowtest::ProgramFixture {
protected:
    // Start comes from ProgramFixture. The drawer is given the project, so loaded backgrounds are
    // stored in project.Tlo.
    void SetUp() override
    {
        Start();
        draw.Projekt = &project;
        background.fill(Qt::yellow);
    }
    GF_WachlarzDraw draw;
    GF_WachlarzProjekt project;
    GFView view{draw};
    QImage background{40, 30, QImage::Format_RGB32};
};

TEST_F(BackgroundImageTest, TheBackgroundBecomesTheProjectsFreshPreparedPicture)
{
    ASSERT_TRUE(view.LoadImages(nullptr, &background).isEmpty());
    // PreparedImage names the JPEG file written for the background; reading that file back checks
    // its 40 x 30 size.
    const QString first = project.Tlo.PreparedImage();
    EXPECT_EQ(QImage(first, "JPEG").size(), QSize(40, 30));
    EXPECT_EQ(view.BackgroundImage().size(), QSize(40, 30));
    EXPECT_FALSE(view.HasPageImage()) << "the page is left alone";

    ASSERT_TRUE(view.LoadImages(nullptr, &background).isEmpty());
    EXPECT_NE(project.Tlo.PreparedImage(), first) << "every preview takes a new name";
    // The second load writes under a new name and removes the earlier file.
    EXPECT_FALSE(QFileInfo::exists(first));
    const QImage garbage;
    const QString kept = project.Tlo.PreparedImage();
    // A failed background load keeps both the background shown and the previous prepared file.
    EXPECT_EQ(view.LoadImages(nullptr, &garbage), QStringLiteral("Error: SHCreateMemStreamTlo"));
    EXPECT_EQ(view.BackgroundImage().size(), QSize(40, 30)) << "the last good background stays";
    EXPECT_EQ(project.Tlo.PreparedImage(), kept);
    EXPECT_TRUE(QFileInfo::exists(kept));
}

// Written on a thread of its own while the chart is drawn: a prepared picture that cannot be
// written is told when its writing is waited for; the background is shown all the same.
TEST_F(BackgroundImageTest, APreparedPictureThatCannotBeWrittenIsTold)
{
    // The returned future yields an empty string on success and an error text otherwise; get()
    // waits for the writing to finish.
    std::future<QString> written = view.StartLoadingBackground(background, &project.Tlo);
    EXPECT_TRUE(written.get().isEmpty());
    EXPECT_EQ(QImage(project.Tlo.PreparedImage(), "JPEG").size(), QSize(40, 30));

    const QString temp = gTempFolder;
    // gTempFolder is restored before get() is called. The expected error therefore shows that the
    // target folder is fixed when StartLoadingBackground is called, not when the writing runs.
    gTempFolder = QDir(temp).filePath(QStringLiteral("no such folder/"));
    written = view.StartLoadingBackground(background, &project.Tlo);
    gTempFolder = temp;
    EXPECT_EQ(written.get(), QStringLiteral("Error: SHCreateMemStreamTlo"));
    EXPECT_EQ(view.BackgroundImage().size(), QSize(40, 30));
}

} // namespace
