#pragma once

#include "windows/Seams.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class ChartSettings;
class QAction;
class QMenu;
class QMenuBar;
class TFormDaneOsobyBasic;
class TFormUstawienia;
class TFormZlecenieWydruku;
struct FrameObject;

namespace Ui {
class TFormDrzewo;
}

// The editor of the poster of the current project (gProjekt). It never draws itself: the
// renderer draws the poster into a picture (gWachlarzDraw) and the page view (gGFView) shows
// it, zooms, pans and frames the selected box of the renderer's hit list. Through the
// selection the user edits, deletes or moves persons; the window also saves the project,
// writes the poster PDF, orders a print and keeps the user's own default settings.
class TFormDrzewo : public QDialog {
    Q_OBJECT

public:
    TFormDrzewo(WindowSeams& seams, ChartSettings& chartSettings, TFormUstawienia& programSettings,
                QWidget* parent = nullptr);
    ~TFormDrzewo() override;

    // Opens the window for the current project, maximised; the result of the modal run.
    int ShowModal();
    void ResetView();
    // The first activation after ResetView: the command-line import or a new project's
    // settings, then the first drawing. Showing the window runs it.
    void FormActivate();
    // Draws the poster again; keepView keeps the scale and the point in the middle. A preview
    // that cannot be made leaves the last good picture and says why above it.
    void RefreshView(bool keepView, bool forceBackground);
    void SetModified(bool flag);
    bool IsModified() const { return m_modified; }
    void UpdateTitle();
    void EditSelectedPerson(bool clearSelection);
    bool DeleteSelectedPerson(bool refresh);
    void MoveSelectedChild(int step);
    bool ShowAsPdf(bool forPrintOrder, bool openAfterwards);
    bool ImportData();
    bool NewProjectSettings();
    void ZXapiszProjekt();
    void Zamwwydruk1Click();
    void OpenSettings(int tag);
    void SaveOwnDefaults();
    void LoadOwnDefaults();
    void LoadEditionDefaults();
    void DeleteOwnDefaults();
    void DeleteAllPersons();
    // Enables and shows the person items of the menus for the selection.
    void PopupMenuEdycjaObiektuPopup();

    // The user's own default settings of new posters.
    static QString OwnDefaultsFile();

    // Shows a modal window and answers its result; tests answer without showing it.
    std::function<int(QDialog&)> RunModal;
    // Opens the object menu at a point of the screen; tests record instead.
    std::function<void(QMenu&, QPoint)> PopupAt;

    TFormDaneOsobyBasic& PersonForm() { return *m_personForm; }
    TFormZlecenieWydruku& PrintOrder() { return *m_printOrder; }
    QMenu& ObjectMenu() { return *m_objectMenu; }
    QString LastPdfFile;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildMenus();
    QAction* AddAction(QMenu* menu, const char* name, const QString& text, const std::function<void()>& handler);
    QAction* Item(const char* name) const;
    void CopyToPopup(const char* source, const char* target);
    const FrameObject* SelectedFrame() const;

    // Mouse, wheel, keys and painting of the paint box (DiplayInput.cpp).
    bool PagePoint(QPoint boxPoint, QPoint& page) const;
    void MouseMove(QPoint boxPoint);
    void MouseDown(QPoint boxPoint, QPoint globalPoint, bool rightButton, bool doubleClick);
    void MouseUp();
    void Wheel(QPoint boxPoint, int delta);
    void PanBy(QPointF delta);
    void ZoomAroundCentre(bool zoomIn);
    void ResizeCanvas();
    void PaintView();
    // The reason the preview is not the poster's current state; empty hides it.
    void ShowPreviewProblem(const QString& reason);

    // Project files (DiplayCommands.cpp).
    bool WriteProject(const QString& file, bool withIdentity);
    bool AskNewProjectName(QString& file);
    bool CommandLineImport();
    // True when the window may close.
    bool FormCloseQuery();
    void CloseWithCancel();

    std::unique_ptr<Ui::TFormDrzewo> ui;
    WindowSeams& m_seams;
    ChartSettings& m_chartSettings;
    TFormUstawienia& m_programSettings;
    std::unique_ptr<TFormDaneOsobyBasic> m_personForm;
    std::unique_ptr<TFormZlecenieWydruku> m_printOrder;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_objectMenu = nullptr;
    QImage m_canvas;
    bool m_firstActivation = true;
    bool m_refreshOnResize = false;
    bool m_modified = false;
    // Long work runs once at a time: questions and modal windows spin the event loop.
    bool m_busy = false;
};

extern TFormDrzewo* FormDrzewo;
