#include "windows/ModalOver.h"

#include "windows/DesktopSeams.h"

#include <QDialog>
#include <QScopeGuard>

int ExecOverOpener(QDialog& dialog)
{
    QWidget* const owner = dialog.parentWidget();
    QWidget* const opener = AskingWindow(nullptr);
    if (!opener || opener == &dialog || opener == owner || !owner)
        return dialog.exec();
    const Qt::WindowFlags flags = dialog.windowFlags();
    dialog.setParent(opener, flags);
    const auto giveBack = qScopeGuard([&dialog, owner, flags] { dialog.setParent(owner, flags); });
    return dialog.exec();
}
