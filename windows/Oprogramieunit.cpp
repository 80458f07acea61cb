#include "windows/Oprogramieunit.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "ui_Oprogramieunit.h"

#include <QPainter>
#include <QPixmap>

TFormOProgramie* FormOProgramie = nullptr;

namespace {

// The poster edition's picture: the tree of its icon, drawn at the label's size.
QPixmap TreePicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 256.0, size.height() / 256.0);
    const QColor crown(0x1f, 0x4f, 0x7a);
    const QColor fruit(0xf2, 0xd1, 0x6b);
    painter.setPen(Qt::NoPen);
    painter.setBrush(crown);
    painter.drawRect(116, 140, 24, 80);
    painter.drawEllipse(QPointF(128, 100), 62, 62);
    painter.drawEllipse(QPointF(84, 128), 34, 34);
    painter.drawEllipse(QPointF(172, 128), 34, 34);
    painter.setBrush(fruit);
    for (const QPointF& at : {QPointF(128, 90), QPointF(96, 122), QPointF(160, 122)})
        painter.drawEllipse(at, 10, 10);
    return picture;
}

} // namespace

TFormOProgramie::TFormOProgramie(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormOProgramie>())
{
    ui->setupUi(this);
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, &QDialog::accept);
}

TFormOProgramie::~TFormOProgramie() = default;

void TFormOProgramie::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TFormOProgramie::FormActivate()
{
    setWindowTitle(gProgramName + QStringLiteral(" v. ") + gVersionText);
    const auto label = [](const QString& title, const QString& description) {
        return QStringLiteral("<b>") + title + QStringLiteral("</b><br><br>") + description;
    };
    ui->HTMLabelPrzodki->setText(label(QStringLiteral("Lindmarrow"), LangText("O_PROGRAMIE_JW")));
    ui->HTMLabelPotomki->setText(label(QStringLiteral("Fenwarden"), LangText("O_PROGRAMIE_XF")));
    ui->HTMLabelOstrelle->setText(label(QStringLiteral("Ostrelle"), LangText("O_PROGRAMIE_ZQ")));
    ui->HTMLabelPrzodki->setVisible(IsEditionJW());
    ui->HTMLabelPotomki->setVisible(IsEditionXF());
    ui->HTMLabelOstrelle->setVisible(IsEditionZQ());
    ui->ImageZQ->setVisible(IsEditionZQ());
    if (IsEditionZQ() && ui->ImageZQ->pixmap().isNull())
        ui->ImageZQ->setPixmap(TreePicture(ui->ImageZQ->minimumSize()));
}
