#include "windows/Unitimages.h"

#include "ui_Unitimages.h"

#include <QLabel>

TFormIMG* FormIMG = nullptr;

TFormIMG::TFormIMG(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFormIMG>())
{
    ui->setupUi(this);
    for (QLabel* label : findChildren<QLabel*>())
        label->setPixmap(QPixmap(QStringLiteral(":/holder/") + label->objectName() + QStringLiteral(".png")));
}

TFormIMG::~TFormIMG() = default;

QPixmap TFormIMG::Picture(const QString& name) const
{
    const QLabel* label = findChild<QLabel*>(name);
    return label ? label->pixmap() : QPixmap();
}

QPixmap TFormIMG::Line(int style) const
{
    return style >= 2 && style <= 4 ? Picture(QStringLiteral("ImageLine%1").arg(style - 1)) : QPixmap();
}

QPixmap TFormIMG::Ornament(int motif) const
{
    return motif >= 1 && motif <= 7 ? Picture(QStringLiteral("ImageOrnament%1").arg(motif)) : QPixmap();
}
