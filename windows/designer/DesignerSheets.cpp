/*
 * Fills tabs 1 to 10 of the designer's tab widget with sheets built from the generated forms. Each
 * sheet is wrapped in a scroll area that is added to the tab page's existing layout. Tab 0 is left
 * untouched.
 */
#include "windows/designer/DesignerControlsState.h"

#include "ui_DesignerSheet1.h"
#include "ui_DesignerSheet10.h"
#include "ui_DesignerSheet2.h"
#include "ui_DesignerSheet3.h"
#include "ui_DesignerSheet4.h"
#include "ui_DesignerSheet5.h"
#include "ui_DesignerSheet6.h"
#include "ui_DesignerSheet7.h"
#include "ui_DesignerSheet8.h"
#include "ui_DesignerSheet9.h"

#include <QLayout>
#include <QScrollArea>

namespace {

// The form's widgets live on as children of the sheet; the controls are found by name.
template <typename Form>
QWidget* Build()
{
    auto* sheet = new QWidget;
    Form form;
    form.setupUi(sheet);
    return sheet;
}

} // namespace

void FillDesignerSheets(QTabWidget& tabs)
{
    // Entry section-1 is used, so tab 1 gets DesignerSheet1 and tab 10 gets DesignerSheet10.
    static QWidget* (*const kBuilders[])() = {
        Build<Ui::DesignerSheet1>, Build<Ui::DesignerSheet2>, Build<Ui::DesignerSheet3>, Build<Ui::DesignerSheet4>,
        Build<Ui::DesignerSheet5>, Build<Ui::DesignerSheet6>, Build<Ui::DesignerSheet7>, Build<Ui::DesignerSheet8>,
        Build<Ui::DesignerSheet9>, Build<Ui::DesignerSheet10>};
    // The loop also stops at the tab count: a widget with 5 tabs has only tabs 1 to 4 filled.
    for (int section = 1; section <= 10 && section < tabs.count(); ++section) {
        QWidget* page = tabs.widget(section);
        // Long sheets scroll rather than squeeze their controls.
        auto* area = new QScrollArea(page);
        area->setObjectName(QStringLiteral("ScrollSheet%1").arg(section));
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        // The new sheet has no parent until setWidget hands it to the scroll area, which then owns
        // it.
        area->setWidget(kBuilders[section - 1]());
        // Each filled tab page must already have a layout.
        page->layout()->addWidget(area);
    }
}
