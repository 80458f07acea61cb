#pragma once

#include "windows/GfviewBackground.h"
#include "windows/designer/DesignerBindings.h"
#include "windows/designer/DesignerControls.h"

#include <QTabWidget>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QTreeWidget;

// The sheets' state and handlers, shared by the files of the designer controls.
struct DesignerControls::State {
    DesignerControls& Owner;
    WindowSeams& Seams;
    QTabWidget& Tabs;
    QWidget& Designer;
    QString CustomTextureFile; // the user's own page texture
    bool Loading = false;
    TextureCache Textures;     // of the background preview
    QStringList UnsavedTextPages; // text page files written since the book was last saved

    template <typename T = QWidget>
    T* Find(const QString& name) const
    {
        return Designer.findChild<T*>(name);
    }
    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        return Find<T>(QString::fromLatin1(name));
    }
    BindingContext Context() { return {Designer, CustomTextureFile}; }
    // A user's edit: the designer marks the project modified.
    void Changed();
    void SetVisible(const char* name, bool visible) const;
    void SetEnabled(const char* name, bool enabled) const;
    bool IsChecked(const char* name) const;
    int ComboIndex(const char* name) const;
    // 0 a book from data, 1 a blank book; read from the designer's book type combo.
    int BookType() const;

    // Wiring (DesignerHandlers.cpp).
    void WireHandlers();
    void WireChangeSignals();
    // Runs the dependent handlers after a load.
    void FollowUp();

    // Page and background.
    void PaperFormat(int tag, const QString& caption);
    void StepLength(const QString& upDownName, bool up);
    void PickColour(QWidget* panel);
    void PickFont(int tag);
    void TwoSided(QAbstractButton* clicked);
    // The printing options' rule for what a load has put in them.
    void TwoSidedLoaded();
    void BackgroundKindChanged();
    void SwapColours();
    void PickTexture(int texture);
    void PickCustomTexture();
    void PaintBackgroundPreview();

    // Visibility by option, edition and book type (DesignerVisibility.cpp).
    void HeaderLineStyleChanged();
    void TitleMotifChanged();
    void CoverInfoAutoChanged();
    void ShowPageChanged(QAbstractButton* box);
    void BookTypeChanged();
    void ShadowChanged();
    void PhotosChanged();
    void NarrativeVisibility();
    void StatShowChanged();
    void AttributeChosen(int row);
    void UpdateAttributeRows();
    void ClearAttribute(int row);
    void AttributeHelp();

    // Additional pages (DesignerPages.cpp).
    QTreeWidget* PageList() const;
    // The file column of the page list shows a text page as such, not its file's GUID.
    static void NameFilesByKind(QTreeWidget& list);
    QString AdditionalPagesFolder() const;
    void UpdatePageButtons();
    void AddTextPage();
    void AddPicturePage();
    void EditPage();
    void DeletePage();
    void RenamePage();
    void MovePage(int delta);

    // Settings menu (DesignerSettingsMenu.cpp).
    void SaveUserDefaults();
    void LoadUserDefaults();
    void LoadSystemDefaults();
    void DeleteUserDefaults();
    void EditPlacePhrases();
    void ClearPlacePhrases();
    void LoadControls(bool all);
    void StoreControls();
};

// The name of the n-th of a numbered row of controls ("AdvEditStat%1Show").
inline QString Numbered(const char* pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

// The whole sheets' forms, on pages 1 to 10 of the tabs (DesignerSheets.cpp).
void FillDesignerSheets(QTabWidget& tabs);
