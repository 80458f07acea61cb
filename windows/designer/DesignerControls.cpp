#include "windows/designer/DesignerControls.h"

#include <QCheckBox>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

struct DesignerControls::State {
    WindowSeams& Seams;
    QWidget& Designer;
};

namespace {

// The "show page" box of each section from 3 on.
const char* const kShowPageBoxes[] = {"ShowPageStronaGlowna", "ShowPageWprowadzenie", "ShowPageSchematGraficzny",
                                      "ShowPageWykazOsob", "ShowPageSchematNarracyjny", "ShowPageStatystyka",
                                      "ShowPageIndeks", "ShowPageDodatkoweStrony"};

template <typename W>
W* Add(QWidget* page, const char* name, const QString& text = {})
{
    auto* widget = new W(page);
    widget->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QAbstractButton, W>)
        widget->setText(text);
    page->layout()->addWidget(widget);
    return widget;
}

} // namespace

DesignerControls::DesignerControls(WindowSeams& seams, QTabWidget& tabs, QWidget& designer)
    : m_state(new State{seams, designer})
{
    for (int section = 3; section <= 10 && section < tabs.count(); ++section) {
        auto* box = Add<QCheckBox>(tabs.widget(section), kShowPageBoxes[section - 3], QStringLiteral("Pokaż stronę"));
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this, &DesignerControls::Changed);
    }
    if (tabs.count() > 4) {
        QWidget* intro = tabs.widget(4);
        Add<QCheckBox>(intro, "PageCoverInfoAddProbantsFamilies", QStringLiteral("Dodaj rodziny probanta"));
        Add<QPushButton>(intro, "ButtonWstawTrascWprowadzenia",
                         QStringLiteral("Wklej treść na podstawie danych probanta"));
        Add<QPlainTextEdit>(intro, "PageCoverInfo");
    }
}

DesignerControls::~DesignerControls() = default;

void DesignerControls::Load(const GF_WachlarzProjekt&, bool) {}

void DesignerControls::Store(GF_WachlarzProjekt&) {}

void DesignerControls::FillSettingsMenu(QMenu&) {}
