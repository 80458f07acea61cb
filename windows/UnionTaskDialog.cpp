#include "windows/UnionTaskDialog.h"

#include "windows/DesktopSeams.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

UnionTaskDialog::UnionTaskDialog(UnionQuestion question, const QList<UnionChoiceEntry>& entries, int defaultEntry,
                                 QWidget* parent)
    : QDialog(parent)
    , m_group(new QButtonGroup(this))
{
    const bool couple = question == UnionQuestion::Couple;
    setObjectName(couple ? QStringLiteral("AdvTaskDialog1") : QStringLiteral("AdvTaskDialogZQDzieciProbanta"));
    setWindowTitle(couple ? QStringLiteral("Wybor związku") : QStringLiteral("Wybór związku"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(couple ? QStringLiteral("Probant ma kilka związków. Wybierz związek, który ma być użyty w tym projekcie.")
                                   : QStringLiteral("Wskaż związek z którego dzieci mają być pokazane w projekcie"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    for (int i = 0; i < entries.size(); ++i) {
        // Union texts hold names from the data file: shown as they are, never as markup.
        auto* radio = new QRadioButton(entries.at(i).Text, this);
        radio->setChecked(i == defaultEntry);
        m_group->addButton(radio, i);
        layout->addWidget(radio);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    FitWidthToTitle(*this);
}

int UnionTaskDialog::ChosenEntry() const
{
    return m_group->checkedId();
}
