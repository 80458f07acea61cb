#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFormSelectFont;
}

// Edits one font description ("Tahoma, 12pt, pogrubienie"): the face from the installed faces
// and the faces drawn with substitutes, the size, bold and italic (underline is carried
// through), with a preview in the face the documents are drawn with.
class TFormSelectFont : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectFont(QWidget* parent = nullptr);
    ~TFormSelectFont() override;

    // Fills the dialog from a description; a part the description lacks keeps its state.
    // Without showSize the size is hidden (for settings without one).
    void SetFontString(const QString& text, bool showSize);
    // Face, size and the current language's style words.
    QString FontString() const;
    QString FontStringWithoutSize() const;
    void RefreshPreview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row of the first face beginning with text, letter case ignored; -1.
    int FirstRowStarting(const QString& text) const;
    int RowOf(const QString& face) const;
    void PickRow(int row);
    void TypedName();
    QString StyleWords() const;

    std::unique_ptr<Ui::TFormSelectFont> ui;
};

extern TFormSelectFont* FormSelectFont;
