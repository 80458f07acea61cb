#pragma once

#include "foundation/GfTlo.h"
#include "windows/Seams.h"
#include "windows/chart/ChartSettings.h"

#include <QDialog>

#include <memory>

class BookTreeHost;
class GFView;
class PersonChooser;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TFormUtawieniaSzablonZQ;
}

// The poster's settings window: five tabs of layout settings (page and background, header and
// footer, picture theme, boxes and colours, data shown), the tab that creates a new poster
// project and the tab that imports the poster's persons from a data file. The background
// preview paints a copy of the background, so the project changes only on "Zapisz".
class TFormUtawieniaSzablonZQ : public QDialog, public ChartSettings {
    Q_OBJECT

public:
    // The chooser picks the proband, the host answers the tree builder's questions (the main
    // window is one) and the view paints the background preview.
    TFormUtawieniaSzablonZQ(WindowSeams& seams, PersonChooser& chooser, BookTreeHost& host, GFView& view,
                            QWidget* parent = nullptr);
    ~TFormUtawieniaSzablonZQ() override;

    // ChartSettings.
    void OpenInMode(int mode) override;
    bool Accepted() const override { return m_accepted; }
    bool BackgroundChanged() const override { return m_accepted && m_backgroundChanged; }
    bool ImportFromCommandLine(int probandId, const QString& dataFile) override;

    // Everything OpenInMode does before the window shows: the buttons and tabs of the mode.
    void PrepareMode(int mode);
    // The first activation after PrepareMode: fills the controls from the project.
    void FormActivate();
    void LoadControlsFromProject();
    // The frame checks; false after telling the user and focusing the field.
    bool CheckFrameSizes();
    void StoreControlsInProject();
    void AdvGlowButtonZapiszClick();
    void AdvGlowButtonAnulujClick();

    // Background tab.
    void BackgroundKindChanged();
    void TextureTileClicked(int tag);
    void Button6Click();
    void ColourPanelClicked(QPushButton* panel);
    void SpeedButtonChangeColorsClick();
    void ApplyFramePreset(const QString& caption);
    void SpeedButtonHelpClick();
    void PaintBackgroundPreview();
    const GF_Tlo& PreviewBackground() const { return m_preview; }

    // Other tabs.
    void FillStyleChanged();
    void OptionsChanged();
    void ThemeChanged();
    void PageTitleIMGFileButtonClick();
    void FontButtonClick(QAbstractButton* button);
    void MaxFontSizeLeft();

    // Project and import tabs.
    void AdvGlowButtonPobierzZVXClick();
    void AdvGlowButton8Click();
    void AdvGlowButtonWybierzProbantClick();
    // The import; with the button the file comes from the edit and the window closes on
    // success. True when the poster's persons were replaced.
    bool AdvGlowButtonGenerujClick(bool fromButton);
    void WybierzTypWidoku();
    void RadioButtonWidokMClick();

    int ChosenProbandId = -1;
    QString DataFile;
    bool LoadPending = false;
    int LastTab = 0;
    QString CustomTextureFile;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectSettingsTabs();
    void ConnectProjectTabs();
    void Modified();
    void MarkBackgroundChanged();
    void ReadBackgroundControls(GF_Tlo& background) const;
    void ShowChosenTile(int texture);
    QToolButton* TextureTile(int tag) const;
    QList<QLineEdit*> LengthEdits() const;
    QString FrameFieldName(QLineEdit* edit) const;
    void ForgetProband();
    void DrawViewPictures();

    std::unique_ptr<Ui::TFormUtawieniaSzablonZQ> ui;
    WindowSeams& m_seams;
    PersonChooser& m_chooser;
    BookTreeHost& m_host;
    GFView& m_view;
    GF_Tlo m_preview;
    bool m_accepted = false;
    bool m_backgroundChanged = false;
    bool m_loading = false;
};

extern TFormUtawieniaSzablonZQ* FormUtawieniaSzablonZQ;
