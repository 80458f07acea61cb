#include "WindowTestSupport.h"

#include "foundation/PlacePhraseDictionary.h"
#include "renderer/Gfwachlarzdraw.h"
#include "windows/GfviewBackground.h"
#include "windows/Gfviewunit.h"
#include "windows/Miejscowosciunit.h"
#include "windows/Slownikmiejscunit.h"
#include "windows/Unitfonselect.h"
#include "windows/Unitimages.h"
#include "windows/Upoletekstowe.h"

#include <QPainter>
#include <QRadioButton>

using namespace windowtest;

namespace {

// Pictures of the page view, the background previews and the small dialogs.
class DialogScreenshotTest : public ProgramFixture {
protected:
    void SetUp() override { Start(); }
    static void SaveImage(const QImage& image, const QString& name)
    {
        QDir().mkpath(QStringLiteral(LM_SCREENSHOT_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(LM_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    }
};

// A poster-like page at zoom 2: a soft radial background and boxes of a couple and children.
QImage SamplePage(GF_WachlarzDraw& draw)
{
    GFView painterView(draw);
    QImage page(842 * 2, 595 * 2, QImage::Format_RGB32);
    PaintBackground(painterView, &page, 0, 0, page.width(), page.height(), 1, 9, 0xFFFFFF, 0xC8E0F0, false);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 18));
    const QStringList names{QStringLiteral("Piotr Andrzej Nowak"), QStringLiteral("Katarzyna Wójcik"),
                            QStringLiteral("Zofia Nowak"), QStringLiteral("Jan Nowak"), QStringLiteral("Anna Nowak")};
    const QList<QRectF> boxes{{270, 120, 140, 50}, {430, 120, 140, 50}, {190, 300, 140, 50},
                              {350, 300, 140, 50}, {510, 300, 140, 50}};
    for (int i = 0; i < boxes.size(); ++i) {
        const QRectF box = boxes[i];
        draw.HitList.push_back(FrameObject{i, i < 2 ? i + 1 : 3, box.x(), box.y(), box.width(), box.height()});
        const QRectF drawn(box.topLeft() * 2, box.size() * 2);
        painter.setPen(QPen(QColor(80, 80, 80), 2));
        painter.setBrush(i == 1 || i == 2 || i == 4 ? QColor(252, 218, 218) : QColor(191, 223, 255));
        painter.drawRoundedRect(drawn, 12, 12);
        painter.drawText(drawn, Qt::AlignCenter | Qt::TextWordWrap, names[i]);
        if (i >= 2)
            painter.drawLine(QPointF(drawn.center().x(), drawn.top()), QPointF(drawn.center().x(), 520));
    }
    painter.drawLine(QPointF(boxes[2].center().x() * 2, 520), QPointF(boxes[4].center().x() * 2, 520));
    painter.drawLine(QPointF(840, 340), QPointF(840, 520));
    draw.PreviewZoom = 2.0;
    return page;
}

} // namespace

TEST_F(DialogScreenshotTest, PageViewAndBackgroundPreviews)
{
    GF_WachlarzDraw draw;
    const QImage page = SamplePage(draw);
    GFView view(draw);
    QImage canvas(760, 560, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    ASSERT_TRUE(view.LoadImages(&page, nullptr).isEmpty());
    ASSERT_TRUE(view.SetCanvas(true, &canvas, canvas.width(), canvas.height()));
    view.HitTest(300 * 2 * view.Scale, 140 * 2 * view.Scale);  // the first box
    view.Paint();
    SaveImage(canvas, QStringLiteral("GFView"));
    for (int i = 0; i < 6; ++i)
        view.Zoom(true, 250, 150);
    view.Paint();
    SaveImage(canvas, QStringLiteral("GFView-zoomed"));

    // The ten gradient forms, a texture, and a mask of 30 percent visibility.
    QImage previews(6 * 130 + 10, 2 * 100 + 10, QImage::Format_RGB32);
    previews.fill(QColor(240, 240, 240));
    for (int i = 0; i < 12; ++i) {
        const int x = 10 + (i % 6) * 130;
        const int y = 10 + (i / 6) * 100;
        PaintBackground(view, &previews, x, y, 120, 90, -1, 0, 0xFFFFFF, 0xFFFFFF, false);
        if (i < 10)
            PaintBackground(view, &previews, x, y, 120, 90, 1, i, 0x2080F0, 0xFFE0A0, false);
        else
            PaintBackground(view, &previews, x, y, 120, 90, 2, 0, 0, 0, false,
                            QStringLiteral(LM_SOURCE_DIR "/resources/IMG/Texture3.jpg"));
        if (i == 11)
            FillRectAlpha(&previews, x, y, 120, 90, 100 - 30, 0xFFFFFF);
        PaintBackground(view, &previews, x, y, 120, 90, 0, 0, 0x808080, 0x808080, true);
    }
    SaveImage(previews, QStringLiteral("GfviewBackground"));
}

TEST_F(DialogScreenshotTest, PlaceDictionaries)
{
    TFormMiejscowosciSlownik question(Ask);
    question.SetPlace(QStringLiteral("Kraków"), QStringLiteral("w miejscowości Kraków"));
    SaveScreenshot(question, QStringLiteral("TFormMiejscowosciSlownik"));
    question.findChild<QRadioButton*>(QStringLiteral("AdvOfficeRadioButtonWlasna"))->click();
    SaveScreenshot(question, QStringLiteral("TFormMiejscowosciSlownik-own"));

    PlacePhraseDictionary places;
    for (const char* line : {"Kraków=w Krakowie", "Poznań=w Poznaniu", "Gdańsk=w Gdańsku", "Zakopane=w Zakopanem",
                             "Nowy Sącz=w Nowym Sączu", "Łódź=w Łodzi"})
        places.Add(QString::fromUtf8(line));
    TFormMiejscaSlownik grid(Ask);
    grid.PlaceList = &places;
    grid.FillPending = true;
    SaveScreenshot(grid, QStringLiteral("TFormMiejscaSlownik"));
}

TEST_F(DialogScreenshotTest, FontDialog)
{
    TFormSelectFont font;
    font.SetFontString(QStringLiteral("Tahoma, 16pt, pogrubienie"), true);
    SaveScreenshot(font, QStringLiteral("TFormSelectFont"));
}

TEST_F(DialogScreenshotTest, TextBlockEditorAndPictureHolder)
{
    TFormPoleTekstowe text(Ask);
    text.LoadText(QStringLiteral("Ta księga opowiada o rodzinie Nowaków z Krakowa.\n\nJej pierwsze strony zebrał "
                                 "Piotr Andrzej Nowak w latach 1980-1990."),
                  QStringLiteral("Od autora"));
    SaveScreenshot(text, QStringLiteral("TFormPoleTekstowe"));

    TFormIMG pictures;
    SaveScreenshot(pictures, QStringLiteral("TFormIMG"));
}
