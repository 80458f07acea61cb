#pragma once

#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Ui {
class TFormIMG;
}

// Holds the small pictures the settings windows show as samples: the header lines of styles
// 2 to 4 and the seven title-page ornaments. Never shown itself.
class TFormIMG : public QWidget {
    Q_OBJECT

public:
    explicit TFormIMG(QWidget* parent = nullptr);
    ~TFormIMG() override;

    // The sample of a header line style (2 to 4); null for any other style.
    QPixmap Line(int style) const;
    // The sample of a title-page ornament (1 to 7); null for any other motif.
    QPixmap Ornament(int motif) const;

private:
    QPixmap Picture(const QString& name) const;

    std::unique_ptr<Ui::TFormIMG> ui;
};

extern TFormIMG* FormIMG;
