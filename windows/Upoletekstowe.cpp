#include "windows/Upoletekstowe.h"

#include "ui_Upoletekstowe.h"
#include "windows/CloseQuestion.h"

#include <QTextDocument>

TFormPoleTekstowe* FormPoleTekstowe = nullptr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

TFormPoleTekstowe::TFormPoleTekstowe(Prompter& ask, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormPoleTekstowe>())
    , m_ask(ask)
{
    ui->setupUi(this);
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            TextModified = true;
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormPoleTekstowe::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormPoleTekstowe::reject);
}

TFormPoleTekstowe::~TFormPoleTekstowe() = default;

void TFormPoleTekstowe::LoadText(const QString& text, const QString& title)
{
    m_loading = true;
    ui->Memo1->clear();
    ui->AdvEditTytul->setText(title);
    // Without CR LF every line feed ends a line. With CR LF, only those do: a bare line feed
    // stays a character of its line (a line separator in the memo) and is given back as it was.
    QString shown = text;
    if (text.contains(kCrLf)) {
        QStringList lines = text.split(kCrLf);
        for (QString& line : lines)
            line.replace(u'\n', QChar::LineSeparator);
        shown = lines.join(u'\n');
    }
    ui->Memo1->setPlainText(shown);
    m_loading = false;
    TextModified = false;
    Applied = false;
}

void TFormPoleTekstowe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->Memo1->setFocus();
}

void TFormPoleTekstowe::Apply()
{
    Applied = true;
    ResultText = ui->Memo1->document()->toRawText();
    ResultText.replace(QChar::ParagraphSeparator, kCrLf).replace(QChar::LineSeparator, u'\n');
    ResultTitle = ui->AdvEditTytul->text();
    TextModified = false;
}

void TFormPoleTekstowe::BitBtn1Click()
{
    Apply();
    accept();
}

void TFormPoleTekstowe::reject()
{
    if (TextModified
        && !ConfirmClosing(m_ask, ui->LabelKomUwaga->text(), ui->LabelKomSaveZmiany->text(), [this] { Apply(); }))
        return;
    QDialog::reject();
}
