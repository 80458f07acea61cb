#pragma once

class QDialog;

// Runs a long-lived dialog modally over the window that opens it (the modal window on top,
// else the active one). The window system ties a dialog to its owner and brings the owner up
// with it: a dialog owned by the main window would bring the main window over the chart
// window. For the showing the dialog is owned by the opening window, then by its own again.
int ExecOverOpener(QDialog& dialog);
