#include "windows/ZlecenieWydruku.h"

#include "foundation/Http_manager.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "platform/pdf/PdfDocument.h"
#include "ui_ZlecenieWydruku.h"
#include "windows/ProgramSettings.h"
#include "windows/ShowPdf.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QUrl>

#include <cmath>

namespace {

const QString kServicePath = QStringLiteral("/vxprint.php");
const QString kEncryptFailed = QStringLiteral("Błąd podczas szyfrowania pliku PDF.");
const QString kNoPriceList = QStringLiteral("Nie można pobrać aktualnego cennika wydruku.");
const QString kUploadRunning = QStringLiteral("Plik jest właśnie wysyłany. Zamknąć okno, gdy wysyłanie się skończy?");

// A reply member, its default and the bounds it must keep.
struct PriceMember {
    const char* Name;
    double TFormZlecenieWydruku::*Price;
    int Default;
    int Min;
    int Max;
};
const PriceMember kPriceMembers[] = {
    {"Tuba", &TFormZlecenieWydruku::TubePrice, 10, 10, 100},
    {"Wysylka", &TFormZlecenieWydruku::ShippingPrice, 20, 15, 100},
    {"CenaMinimalna", &TFormZlecenieWydruku::MinimumPrice, 40, 30, 100},
    {"CenaZaMetr", &TFormZlecenieWydruku::PricePerMetre, 125, 50, 300},
};

QString Amount(double value)
{
    return TFormZlecenieWydruku::FormatAmount(value, 2) + QStringLiteral(" PLN");
}

} // namespace

TFormZlecenieWydruku::TFormZlecenieWydruku(WindowSeams& seams, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormZlecenieWydruku>())
    , m_seams(seams)
{
    ui->setupUi(this);
    Timer1.setInterval(200);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TFormZlecenieWydruku::Timer1Timer);
    connect(ui->HTMLCheckBoxZgoda1, &QCheckBox::toggled, this, &TFormZlecenieWydruku::UpdateOrderButton);
    connect(ui->HTMLCheckBoxZgoda2, &QCheckBox::toggled, this, &TFormZlecenieWydruku::UpdateOrderButton);
    connect(ui->ButtonZamowWydruk, &QPushButton::clicked, this, &TFormZlecenieWydruku::ButtonZamowWydrukClick);
    connect(ui->ButtonPokazPlikPDF, &QPushButton::clicked, this, &TFormZlecenieWydruku::PokazPlikPDF);
    connect(ui->ButtonZamknij, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->HTMLabelLink, &QLabel::linkActivated, this, [this](const QString& link) { m_seams.Desktop.Open(link); });
}

TFormZlecenieWydruku::~TFormZlecenieWydruku() = default;

int TFormZlecenieWydruku::BoundedIntOfText(const QString& text, int def, int min, int max)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return def;
    const IntegerScan scan = ScanInteger(trimmed, 32);
    if (scan.Overflow)
        return def;
    const qint64 value = scan.Whole ? scan.Value : (trimmed.startsWith(u'-') ? -scan.Prefix : scan.Prefix);
    if ((min != -999999 && value < min) || (max != -999999 && value > max))
        return def;
    return int(value);
}

QString TFormZlecenieWydruku::FormatAmount(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return QLocale().toString(rounded, 'f', decimals);
}

QString TFormZlecenieWydruku::NewOrderPassword()
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QRandomGenerator* random = QRandomGenerator::system();
    const int length = int(random->bounded(10, 15));
    QString password;
    for (int i = 0; i < length; ++i)
        password += letters[int(random->bounded(quint32(letters.size())))];
    return password;
}

void TFormZlecenieWydruku::Setup(const QString& pdfFile, int lengthCm, const QString& sizeText)
{
    SetupPending = true;
    PdfFile = pdfFile;
    PrintLengthCm = lengthCm;
    SizeText = sizeText;
    for (QLabel* label : {ui->LabelSzerokosc, ui->LabelKosztWydruku, ui->LabelTuba, ui->LabelKosztWysylki, ui->LabelKosztCalosc})
        label->clear();
    ui->HTMLCheckBoxZgoda1->setEnabled(true);
    ui->HTMLCheckBoxZgoda2->setEnabled(true);
    ui->HTMLabelLink->hide();
    ui->HTMLabelLink->clear();
    ui->HTMLabelInfo->show();
    ui->ProgressBar1->hide();
}

bool TFormZlecenieWydruku::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TFormZlecenieWydruku::FormActivate()
{
    if (!SetupPending)
        return;
    SetupPending = false;
    ui->AdvCircularProgress1->show();
    ui->ButtonZamowWydruk->setEnabled(false);
    ui->ButtonZamknij->setEnabled(false);
    ui->HTMLCheckBoxZgoda1->setChecked(false);
    ui->HTMLCheckBoxZgoda2->setChecked(false);
    ui->PanelMain->hide();
    if (PriceListText.isEmpty())
        Timer1.start();
    else
        Timer1Timer();
}

void TFormZlecenieWydruku::Timer1Timer()
{
    Timer1.stop();
    const bool bySize = !SizeText.isEmpty();
    ui->LengthCaptions->setCurrentWidget(bySize ? ui->LabelRozmiar : ui->LabelDlugosc);
    ui->LabelSzerokosc->setText(bySize ? SizeText : QString::number(PrintLengthCm) + QStringLiteral(" cm"));
    gHttpReplyFields.DestroyMap();
    for (const PriceMember& member : kPriceMembers)
        gHttpReplyFields.Add(QLatin1String(member.Name), QString());
    if (PriceListText.isEmpty()) {
        for (const PriceMember& member : kPriceMembers)
            this->*member.Price = member.Default;
        UTILStrStrList fields;
        fields.Add(QStringLiteral("action"), QStringLiteral("getprice"));
        fields.Add(QStringLiteral("user"), gPrintUserId);
        HttpPostForm(gServiceAddresses.PrintService, kServicePath, fields, true);
        if (gHttpStatus != u"OK") {
            ui->AdvCircularProgress1->hide();
            m_seams.Ask.Message(gServiceAddresses.PrintService.trimmed().isEmpty() ? LangText("MSG_HTTP_NO_ADDRESS") : kNoPriceList);
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        PriceListText = gHttpMessage.isEmpty() ? QStringLiteral("OK") : gHttpMessage;
        for (const PriceMember& member : kPriceMembers)
            this->*member.Price = BoundedIntOfText(gHttpReplyFields.ValueOf(QLatin1String(member.Name)), member.Default, member.Min, member.Max);
    }
    ui->AdvCircularProgress1->hide();
    ui->PanelMain->show();
    const double printPrice = std::max(PrintLengthCm * 0.01 * PricePerMetre * 0.1, MinimumPrice);
    ui->LabelKosztWydruku->setText(Amount(printPrice));
    ui->LabelTuba->setText(Amount(TubePrice));
    ui->LabelKosztWysylki->setText(Amount(ShippingPrice));
    ui->LabelKosztCalosc->setText(Amount(printPrice + TubePrice + ShippingPrice));
    ui->ButtonZamknij->setEnabled(true);
}

void TFormZlecenieWydruku::UpdateOrderButton()
{
    ui->ButtonZamowWydruk->setEnabled(!Uploading && ui->HTMLCheckBoxZgoda1->isChecked() && ui->HTMLCheckBoxZgoda2->isChecked()
                                      && ui->HTMLCheckBoxZgoda1->isEnabled());
}

void TFormZlecenieWydruku::ButtonZamowWydrukClick()
{
    if (Uploading)
        return;
    const QString password = NewOrderPassword();
    const QFileInfo source(PdfFile);
    const QString encrypted = source.absolutePath() + u'/' + source.completeBaseName() + QStringLiteral("_encrypt.pdf");
    const int permissions = PdfDocument::EncodePermissions(true, false, false, false, false, false, false, true);
    if (!PdfDocument::EncryptFile(PdfFile, encrypted, password, password, permissions)) {
        QFile::remove(encrypted);
        m_seams.Ask.Message(kEncryptFailed);
        return;
    }
    Uploading = true;
    UpdateOrderButton();
    ui->ButtonZamknij->setEnabled(false);
    ui->ProgressBar1->setValue(0);
    ui->ProgressBar1->show();
    UTILStrStrList fields;
    fields.Add(QStringLiteral("action"), QStringLiteral("addzlecenie"));
    fields.Add(QStringLiteral("password"), password);
    fields.Add(QStringLiteral("size"), QString::number(PrintLengthCm));
    fields.Add(QStringLiteral("user"), gPrintUserId);
    HttpUploadFile([this](int value) { ui->ProgressBar1->setValue(value); }, gServiceAddresses.PrintService, kServicePath,
                   fields, encrypted, QStringLiteral("zlecenie"));
    gHttpProgress = nullptr;
    ui->ProgressBar1->hide();
    QFile::remove(encrypted);
    Uploading = false;
    ui->ButtonZamknij->setEnabled(true);
    if (gHttpStatus == u"OK") {
        ShowOrderLink(gHttpMessage);
    } else {
        UpdateOrderButton();
        m_seams.Ask.Message(gHttpMessage.isEmpty() ? gHttpError : gHttpMessage);
    }
    if (m_closeAfterUpload) {
        m_closeAfterUpload = false;
        QDialog::reject();
    }
}

void TFormZlecenieWydruku::ShowOrderLink(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    QString text = QStringLiteral("Plik został zaszyfrowny i wysłany na serwer. ");
    // Only a secure web address becomes a link; anything else the server says stays text.
    if (url.isValid() && url.scheme() == u"https" && !url.host().isEmpty())
        text = text.toHtmlEscaped() + QStringLiteral("<a href=\"") + url.toString(QUrl::FullyEncoded).toHtmlEscaped()
            + QStringLiteral("\">Kliknij, aby złożyć zamówienie.</a>");
    else
        text = (text + address).toHtmlEscaped();
    ui->HTMLabelLink->setText(QStringLiteral("<p align=\"center\">") + text + QStringLiteral("</p>"));
    ui->ButtonZamowWydruk->setEnabled(false);
    ui->HTMLCheckBoxZgoda1->setEnabled(false);
    ui->HTMLCheckBoxZgoda2->setEnabled(false);
    ui->HTMLabelInfo->hide();
    ui->HTMLabelLink->show();
}

void TFormZlecenieWydruku::PokazPlikPDF()
{
    ShowWrittenPdf(m_seams.Ask, m_seams.Desktop, PdfFile);
}

bool TFormZlecenieWydruku::FormCloseQuery()
{
    if (ui->AdvCircularProgress1->isVisible())
        return false;
    if (!Uploading)
        return true;
    if (m_seams.Ask.Question(LangText("UWAGA"), kUploadRunning) == Prompter::Answer::Yes)
        m_closeAfterUpload = true;
    return false;
}

void TFormZlecenieWydruku::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}
