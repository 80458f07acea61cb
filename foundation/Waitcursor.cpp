#include "foundation/Waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

TWaitCursor::TWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

TWaitCursor::~TWaitCursor()
{
    // Also runs while a failure unwinds the work: a cursor left waiting is the lesser harm.
    try {
        if (m_shown && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    } catch (...) {
    }
}
