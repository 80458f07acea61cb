/*
 * Gives DesignerControls a hand-built widget tree to work on, plus helpers to drive it.
 * DesignerFixture's StartDesigner resets the shared project and makes an eleven-page tab widget
 * under root. It fills page 0 with named data-section controls, then builds WindowSeams and
 * DesignerControls over them and counts each Changed signal. Get, Put, TextOf and Shown reach
 * controls by object name anywhere under root. ColourPrompter answers colour requests from a queue
 * that tests fill.
 */
#pragma once

#include "WindowTestSupport.h"

#include "foundation/Gfprojektunit.h"
#include "windows/designer/DesignerBindings.h"
#include "windows/designer/DesignerControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace designertest {

// A prompter whose colour choices come from a script too.
class ColourPrompter : public windowtest::ScriptedPrompter {
public:
    std::deque<std::optional<QColor>> Colours;
    // The colour passed in is ignored; answers come from Colours front first, and an empty queue,
    // like a queued nullopt, reports no choice.
    std::optional<QColor> ChooseColour(const QColor&) override
    {
        if (Colours.empty())
            return std::nullopt;
        std::optional<QColor> colour = Colours.front();
        Colours.pop_front();
        return colour;
    }
};

// A designer root as the designer builds it: eleven sheets and the data section's controls
// on the first one, with the sheets 1 to 10 filled by the controls under test.
class DesignerFixture : public windowtest::ProgramFixture {
protected:
    void StartDesigner(const QString& executable = QStringLiteral("lindmarrow"))
    {
        Start(executable);
        // Resetting the shared project to defaults keeps one test's settings out of the next;
        // gProjekt is dereferenced, so it must exist by this point.
        GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
        auto* layout = new QVBoxLayout(&root);
        layout->addWidget(tabs);
        for (int section = 0; section <= 10; ++section) {
            auto* page = new QWidget;
            new QVBoxLayout(page);
            tabs->addTab(page, QStringLiteral("Ustawienia"));
        }
        // Page 0's controls are in place before DesignerControls is constructed over tabs and
        // root.
        AddDataSection(*tabs->widget(0));
        // seams is declared before controls, so it is destroyed after the DesignerControls that
        // was given *seams.
        seams = std::make_unique<WindowSeams>(WindowSeams{colours, Desktop, Time});
        controls = std::make_unique<DesignerControls>(*seams, *tabs, root);
        QObject::connect(controls.get(), &DesignerControls::Changed, [this] { ++changes; });
    }

    template <typename T = QWidget>
    T* Get(const char* name)
    {
        // Searches root's whole subtree by object name; a miss records a non-fatal failure naming
        // the control and still returns null.
        T* w = root.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Puts a value into a control the way a user would leave it: a text, an item number, a
    // check ("1"), a colour value.
    void Put(const char* name, const QString& value)
    {
        QWidget* w = Get(name);
        // Kinds are tried in this order. A combo takes edit text only when it is editable and the
        // value has no leading '#'; otherwise the digits after an optional '#' pick an item, so
        // "#3" selects item 3 and non-numeric text picks item 0. A checkable button is checked
        // only by "1"; any other widget goes to SetPanelColour.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(value);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->setPlainText(value);
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable() && !value.startsWith(u'#'))
            combo->setEditText(value);
        else if (combo)
            combo->setCurrentIndex(value.mid(value.startsWith(u'#') ? 1 : 0).toInt());
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(value);
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            button->setChecked(value == u"1");
        else
            SetPanelColour(w, value.toInt());
    }

    QString TextOf(const char* name)
    {
        QWidget* w = Get(name);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->currentText();
        return {};
    }

    // isHidden tests only the widget's own hidden state, unlike isVisible, which also needs every
    // ancestor shown.
    bool Shown(const char* name) { return !Get(name)->isHidden(); }

    ColourPrompter colours;
    std::unique_ptr<WindowSeams> seams;
    QWidget root;
    // root is declared first, so it is built before this child; as the parent it deletes tabs.
    QTabWidget* tabs = new QTabWidget(&root);
    std::unique_ptr<DesignerControls> controls;
    int changes = 0;

private:
    // add relies on the page already having a layout, which StartDesigner gives every page.
    static void AddDataSection(QWidget& page)
    {
        const auto add = [&page](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            page.layout()->addWidget(w);
            return w;
        };
        for (const char* name : {"AdvEditPlikVX", "AdvEditProbant", "DanePrzodkowPustaKsiegaProbant"})
            add(new QLineEdit, name);
        add(new QLabel, "LabelDaneOrg");
        for (const char* name : {"AdvOfficeCheckBoxAddRodzenstwo", "AdvOfficeCheckBoxKsiegaMalzenska", "DanePrzodkowAddOneGeneration",
                                 "DanePrzodkowWyrownajPokolenia", "CheckBoxPageDanePokazInfoORozwodach",
                                 "CheckBoxPageDanePokazInfoCzasTrwaniaZwiazku"})
            add(new QCheckBox, name);
        auto* type = static_cast<QComboBox*>(add(new QComboBox, "DanePrzodkowTypKsiegi"));
        type->addItems({QStringLiteral("księga na podstawie danych genealogicznych"), QStringLiteral("pusta księga do wydruku")});
        static_cast<QComboBox*>(add(new QComboBox, "DanePrzodkowPustaKsiegaProbantPlec"))
            ->addItems({QStringLiteral("kobieta"), QStringLiteral("mężczyzna")});
        // Items 5 to 12 sit at indices 0 to 7, so an item's index is its number minus five.
        auto* generations = static_cast<QComboBox*>(add(new QComboBox, "DanePrzodkowPustaKsiegaGenerationNum"));
        for (int n = 5; n <= 12; ++n)
            generations->addItem(QString::number(n));
        // Item 0 is the no-limit entry, so numbers 1 to 10 sit at equal indices; being editable,
        // the combo also takes free text.
        auto* maximum = static_cast<QComboBox*>(add(new QComboBox, "DanePrzodkowMaxGeneration"));
        maximum->setEditable(true);
        maximum->addItem(QStringLiteral("[bez ograniczeń]"));
        for (int n = 1; n <= 10; ++n)
            maximum->addItem(QString::number(n));
    }
};

} // namespace designertest
