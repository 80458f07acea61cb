#pragma once

#include "windows/Seams.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

namespace Ui {
class TFormZlecenieWydruku;
}

// The print order of the poster edition: the price of a plotter print from the print
// service's price list, two consents, then the poster PDF encrypted with a random password and
// uploaded; the service answers with the address where the user finishes the order.
class TFormZlecenieWydruku : public QDialog {
    Q_OBJECT

public:
    explicit TFormZlecenieWydruku(WindowSeams& seams, QWidget* parent = nullptr);
    ~TFormZlecenieWydruku() override;

    // Before each opening: the poster PDF, its print length and an optional size text.
    void Setup(const QString& pdfFile, int lengthCm, const QString& sizeText);
    void FormActivate();
    // Fetches the price list once per run and shows the prices.
    void Timer1Timer();
    void ButtonZamowWydrukClick();
    void PokazPlikPDF();

    // text as an integer read up to its first non-digit; def when blank, unreadable or
    // outside min..max (-999999 is no bound).
    static int BoundedIntOfText(const QString& text, int def, int min, int max);
    // value rounded half away from zero, in the locale's number format.
    static QString FormatAmount(double value, int decimals);
    // decimals letters and digits from the system's cryptographic random source, 10 to 14 long.
    static QString NewOrderPassword();

    bool SetupPending = false;
    QString PdfFile;
    int PrintLengthCm = 0;
    QString SizeText;
    QString PriceListText;
    double TubePrice = 10;
    double ShippingPrice = 20;
    double MinimumPrice = 40;
    double PricePerMetre = 125;
    bool Uploading = false;
    QTimer Timer1;

protected:
    bool event(QEvent* event) override;
    void reject() override;

private:
    bool FormCloseQuery();
    void UpdateOrderButton();
    void ShowOrderLink(const QString& address);

    std::unique_ptr<Ui::TFormZlecenieWydruku> ui;
    WindowSeams& m_seams;
    bool m_closeAfterUpload = false;
};
