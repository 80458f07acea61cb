// The chart window's mouse, wheel and keys, and the paint box the page view paints into.
#include "windows/chart/Diplay.h"

#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HitList.h"
#include "ui_Diplay.h"
#include "windows/Gfviewunit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// One arrow key pans the page by this many image pixels.
constexpr double kPanStep = 90.0;

} // namespace

// Only paint box events are handled here. The box paints by copying m_canvas, which PaintView
// fills through the page view, over a white fill.
bool TFormDrzewo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->PaintBoxDraw)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(ui->PaintBoxDraw);
        painter.fillRect(ui->PaintBoxDraw->rect(), Qt::white);
        painter.drawImage(0, 0, m_canvas);
        return true;
    }
    case QEvent::Resize:
        // During application shutdown, resizes are ignored. After FormActivate, the first resize
        // redraws the whole preview and later resizes only repaint the view.
        if (!QCoreApplication::closingDown()) {
            ResizeCanvas();
            if (m_refreshOnResize)
                RefreshView(false, false);
            PaintView();
            m_refreshOnResize = false;
        }
        // Returns false, so the paint box still handles its own resize.
        return false;
    case QEvent::MouseMove:
        MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        MouseDown(mouse->position().toPoint(), mouse->globalPosition().toPoint(), mouse->button() == Qt::RightButton,
                  event->type() == QEvent::MouseButtonDblClick);
        return true;
    }
    case QEvent::MouseButtonRelease:
        MouseUp();
        return true;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        wheel->accept();
        // The wheel position is mapped from the screen to the box. A positive vertical delta zooms
        // in at the page point under the cursor.
        Wheel(ui->PaintBoxDraw->mapFromGlobal(wheel->globalPosition().toPoint()), wheel->angleDelta().y());
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Subtracts the centring and the margin. For example, centring (20,10) and margin 5 turn box point
// (125,65) into page point (100,50). The result is inside when each coordinate lies from 0 up to
// and including the drawn size. page is set even when the point is outside.
bool TFormDrzewo::PagePoint(QPoint boxPoint, QPoint& page) const
{
    const GFView& view = *gGFView;
    page = QPoint(int(boxPoint.x() - view.Centring.x() - view.Margin), int(boxPoint.y() - view.Centring.y() - view.Margin));
    return page.x() >= 0 && page.y() >= 0 && page.x() <= view.DrawnWidth && page.y() <= view.DrawnHeight;
}

void TFormDrzewo::MouseMove(QPoint boxPoint)
{
    GFView& view = *gGFView;
    QPoint page;
    if (!PagePoint(boxPoint, page)) {
        ui->PaintBoxDraw->unsetCursor();
        return;
    }
    ui->PaintBoxDraw->setCursor(view.Dragging ? Qt::SizeAllCursor : Qt::PointingHandCursor);
    if (view.Dragging) {
        view.DragCurrent = page;
        view.DragDelta();
        PaintView();
    }
}

void TFormDrzewo::MouseDown(QPoint boxPoint, QPoint globalPoint, bool rightButton, bool doubleClick)
{
    GFView& view = *gGFView;
    // A right click with a selection opens the object menu at the screen point without a new hit
    // test. A right click without a selection goes on like a left click.
    if (rightButton && view.Selected >= 0) {
        PopupMenuEdycjaObiektuPopup();
        PopupAt(*m_objectMenu, globalPoint);
        return;
    }
    QPoint page;
    if (!PagePoint(boxPoint, page))
        return;
    ui->PaintBoxDraw->setCursor(Qt::SizeAllCursor);
    view.HitTest(page.x(), page.y());
    view.StartDrag(true);
    view.DragStart = page;
    view.DragCurrent = page;
    // Reads the frame that HitTest has just chosen.
    const FrameObject* frame = SelectedFrame();
    if (frame && frame->Kind == 3 && frame->Number == -1) {
        // The placeholder adds a child at once; no drag and no selection are left behind.
        view.StartDrag(false);
        EditSelectedPerson(true);
        view.SetSelected(-1);
        return;
    }
    PaintView();
    // The first press of a double click has already selected the frame, and the second opens it
    // for editing without clearing the selection.
    if (doubleClick) {
        // The button's release goes to the modal form: end the drag before it opens.
        MouseUp();
        EditSelectedPerson(false);
    }
}

void TFormDrzewo::MouseUp()
{
    gGFView->StartDrag(false);
    ui->PaintBoxDraw->unsetCursor();
}

void TFormDrzewo::Wheel(QPoint boxPoint, int delta)
{
    QPoint page;
    if (!PagePoint(boxPoint, page))
        return;
    gGFView->Zoom(delta > 0, page.x(), page.y());
    PaintView();
}

// Sets the delta inside a drag so PaintView applies it as one move, then ends the drag.
void TFormDrzewo::PanBy(QPointF delta)
{
    GFView& view = *gGFView;
    view.StartDrag(true);
    view.Delta = delta;
    PaintView();
    view.StartDrag(false);
}

void TFormDrzewo::ZoomAroundCentre(bool zoomIn)
{
    gGFView->Zoom(zoomIn, -2.0, -2.0);
    PaintView();
}

void TFormDrzewo::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditSelectedPerson(false);
        return;
    case Qt::Key_Up:
        // Up and Down pan by kPanStep image pixels, or zoom when Ctrl is held. Left and Right with
        // Ctrl do nothing.
        ctrl ? ZoomAroundCentre(true) : PanBy({0, kPanStep});
        return;
    case Qt::Key_Down:
        ctrl ? ZoomAroundCentre(false) : PanBy({0, -kPanStep});
        return;
    case Qt::Key_Left:
        if (!ctrl)
            PanBy({kPanStep, 0});
        return;
    case Qt::Key_Right:
        if (!ctrl)
            PanBy({-kPanStep, 0});
        return;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // Only the keypad plus and minus zoom. The other plus and minus keys go on to QDialog.
        if (keypad) {
            ZoomAroundCentre(event->key() == Qt::Key_Plus);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void TFormDrzewo::ResizeCanvas()
{
    const QSize size = ui->PaintBoxDraw->size();
    // The canvas is recreated, and filled white, only when the box's size changes. The view
    // receives the canvas pointer and size every time.
    if (m_canvas.size() != size) {
        m_canvas = QImage(size, QImage::Format_RGB32);
        m_canvas.fill(Qt::white);
    }
    gGFView->SetCanvas(true, &m_canvas, size.width(), size.height());
}

void TFormDrzewo::PaintView()
{
    // The view paints into m_canvas, and update schedules the box paint that copies the canvas to
    // the screen.
    gGFView->Paint();
    ui->PaintBoxDraw->update();
}
