#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFormOProgramie;
}

// The about window: the program's name and version and what the running edition does.
class TFormOProgramie : public QDialog {
    Q_OBJECT

public:
    explicit TFormOProgramie(QWidget* parent = nullptr);
    ~TFormOProgramie() override;

    // Fills the caption and shows the running edition's description only.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormOProgramie> ui;
};

extern TFormOProgramie* FormOProgramie;
