/*
 * Moves values between the designer's controls and a project, one table row at a time.
 * LoadBindings and StoreBindings walk DesignerBindings in order, find each row's control under the
 * context's root by object name, and let LoadRow or StoreRow convert the value according to the
 * row's kind. Ref turns the row's member variant into a pointer of the wanted type, or null.
 * Storing clamps lengths and numbers to the row's bounds and writes a clamped value back into its
 * control. Small helpers handle colour panels, texture tiles and the data attribute combos.
 */
#include "windows/designer/DesignerBindings.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/VxBaza.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// The setting a row names, reached in a project (const or not); null for an entry the
// project does not have.
template <typename T, typename Project>
auto Ref(Project& project, const BindTarget& target)
{
    using Result = std::conditional_t<std::is_const_v<Project>, const T*, T*>;
    // Each alternative of the target is checked at compile time against T, and a member whose type
    // differs from T gives null. For instance, Ref<bool> on a colour row is null, and the caller
    // skips the row.
    return std::visit(
        [&](auto member) -> Result {
            using M = decltype(member);
            // Chart colours live in the PageSchematGraficznyKolory list and are reachable only as
            // int.
            if constexpr (std::is_same_v<M, ChartColour>) {
                if constexpr (std::is_same_v<T, int>)
                    return &project.PageSchematGraficznyKolory.at(static_cast<size_t>(member.Index));
            } else if constexpr (std::is_same_v<M, int GF_Tlo::*>) {
                // A GF_Tlo member is read from the project's background, Tlo.
                if constexpr (std::is_same_v<T, int>)
                    return &(project.Tlo.*member);
            } else if constexpr (std::is_same_v<M, AttributeField>) {
                // An attribute index past the end of VXAtr gives null, so rows of missing entries
                // read or write nothing through this pointer.
                if (member.Index >= static_cast<int>(project.VXAtr.size()))
                    return nullptr;
                auto& entry = project.VXAtr[static_cast<size_t>(member.Index)];
                // The Name part reaches Nazwa, and any other part asked as text reaches Etykieta.
                // As int the entry gives Dotyczy and as bool it gives NewLine, whatever the part.
                if constexpr (std::is_same_v<T, QString>)
                    return member.Field == AttributeField::Name ? &entry.Nazwa : &entry.Etykieta;
                if constexpr (std::is_same_v<T, int>)
                    return &entry.Dotyczy;
                if constexpr (std::is_same_v<T, bool>)
                    return &entry.NewLine;
            } else if constexpr (!std::is_same_v<M, std::monostate>) {
                // A plain project member matches only when its type, stripped of const and
                // reference, is exactly T; the empty alternative always gives null.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(project.*member)>, T>)
                    return &(project.*member);
            }
            return nullptr;
        },
        target);
}

QLocale NumberLocale()
{
    QLocale locale;
    // No group separators, so 1234.5 shows as 1234.5 even in a locale that would write 1,234.5.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString LengthText(double value, bool shortest)
{
    // The shortest form drops trailing zeros, so 2.0 shows as 2 and 1.25 as 1.25; the other form
    // goes through EditNumberText with 2.
    return shortest ? NumberLocale().toString(value, 'g', QLocale::FloatingPointShortest)
                    : EditNumberText(value, 2);
}

double Bounded(double value, const ControlBinding& row)
{
    // std::clamp expects Min not above Max; every row that reaches here sets both bounds.
    return std::clamp(value, row.Min, row.Max);
}

int BoundedInt(int value, const ControlBinding& row)
{
    return static_cast<int>(Bounded(value, row));
}

QString WidgetText(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return {};
}

void SetWidgetText(QWidget* widget, QString text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
        // Moves the caret to the start so that a long text shows its beginning.
        edit->setCursorPosition(0);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        // Both \r\n and a lone \r become \n for display. WidgetText turns them back into \r\n, so
        // a stored a\r\nb round-trips unchanged.
        memo->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A text with no matching item is set as the combo's edit text instead.
        const int item = combo->findText(text);
        if (item >= 0)
            combo->setCurrentIndex(item);
        else
            combo->setEditText(text);
    }
}

bool Checked(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isChecked();
}

void SetChecked(QWidget* widget, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setChecked(checked);
}

int ComboIndex(const QWidget* widget)
{
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo ? combo->currentIndex() : -1;
}

// An index outside the combo's items selects def; a def of -1 clears the selection.
void SetComboIndex(QWidget* widget, int index, int def)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : def);
}

const QStringList& AttributeNames()
{
    static const QStringList none;
    // Without a loaded data base the list is empty, so name combos stay empty and store empty
    // names.
    return gVXBaza ? gVXBaza->AttributeNames : none;
}

void FillPageList(QTreeWidget& list, const GF_WachlarzProjekt& project)
{
    list.clear();
    // Row i pairs name i with file i; value() gives an empty string when either list is shorter
    // than PageDodatkoweStronyPlikiNum.
    for (int i = 0; i < project.PageDodatkoweStronyPlikiNum; ++i)
        list.addTopLevelItem(new QTreeWidgetItem(
            QStringList{project.DodatkoweStronyNames.value(i), project.DodatkoweStronyFiles.value(i)}));
}

void StorePageList(const QTreeWidget& list, GF_WachlarzProjekt& project)
{
    project.DodatkoweStronyNames.clear();
    project.DodatkoweStronyFiles.clear();
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        project.DodatkoweStronyNames << list.topLevelItem(i)->text(0);
        project.DodatkoweStronyFiles << list.topLevelItem(i)->text(1);
    }
    // The count equals the number of rows written, which keeps both lists the same length.
    project.PageDodatkoweStronyPlikiNum = list.topLevelItemCount();
}

void LoadRow(const GF_WachlarzProjekt& project, BindingContext& context, const ControlBinding& row, QWidget* w)
{
    // A row whose member is not an int loads as 0.
    const auto integer = [&] {
        const int* value = Ref<int>(project, row.Member);
        return value ? *value : 0;
    };
    switch (row.Kind) {
    case BindKind::Text:
        if (const QString* text = Ref<QString>(project, row.Member))
            SetWidgetText(w, *text);
        break;
    case BindKind::Flag:
        if (const bool* flag = Ref<bool>(project, row.Member))
            SetChecked(w, *flag);
        break;
    case BindKind::FlagAsInt:
        SetChecked(w, integer() != 0);
        break;
    case BindKind::Index:
        SetComboIndex(w, integer(), static_cast<int>(row.Default));
        break;
    case BindKind::IndexFrom5:
        // Stored generation counts start at 5 on item 0, so 7 selects item 2. Anything below 5, or
        // beyond the items, leaves the combo without a current item.
        SetComboIndex(w, integer() - 5, -1);
        break;
    case BindKind::Colour:
        SetPanelColour(w, integer());
        break;
    case BindKind::Length:
    case BindKind::LengthShortest:
        if (const double* length = Ref<double>(project, row.Member))
            SetWidgetText(w, LengthText(*length, row.Kind == BindKind::LengthShortest));
        break;
    case BindKind::NumberText:
        SetWidgetText(w, QString::number(integer()));
        break;
    case BindKind::MaxGeneration:
        // 0 selects the combo's first item; any other count is written as text.
        if (integer() == 0)
            SetComboIndex(w, 0, 0);
        else
            SetWidgetText(w, QString::number(integer()));
        break;
    case BindKind::PhotoGenerationLimit:
        SetChecked(w, integer() > 0);
        // The partner combo shows the stored limit, or 4 when the limit is off.
        if (QWidget* combo = context.Root.findChild<QWidget*>(QString::fromLatin1(row.Partner)))
            SetWidgetText(combo, QString::number(integer() > 0 ? integer() : 4));
        break;
    case BindKind::ItemText:
    case BindKind::AttributeName:
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QString* text = Ref<QString>(project, row.Member);
            const bool byName = row.Kind == BindKind::AttributeName;
            // Name combos match the stored text against the data base's names, and other combos
            // match item text; both fall back to the row's default.
            combo->setCurrentIndex(AttributeComboIndex(*combo, byName, text ? *text : QString(), static_cast<int>(row.Default)));
        }
        break;
    case BindKind::Texture:
        ChooseTexturePanel(*w, integer());
        // The custom texture file is kept in the context so that storing can write it back.
        context.CustomTextureFile = project.Tlo.TextureCustomFile;
        break;
    case BindKind::PageList:
        if (auto* list = qobject_cast<QTreeWidget*>(w))
            FillPageList(*list, project);
        break;
    }
}

void StoreRow(GF_WachlarzProjekt& project, BindingContext& context, const ControlBinding& row, QWidget* w)
{
    const auto setInt = [&](int value) {
        if (int* member = Ref<int>(project, row.Member))
            *member = value;
    };
    switch (row.Kind) {
    case BindKind::Text:
        if (QString* text = Ref<QString>(project, row.Member))
            *text = WidgetText(w);
        break;
    case BindKind::Flag:
        if (bool* flag = Ref<bool>(project, row.Member))
            *flag = Checked(w);
        break;
    case BindKind::FlagAsInt:
        setInt(Checked(w) ? 1 : 0);
        break;
    case BindKind::Index:
        setInt(ComboIndex(w));
        break;
    case BindKind::IndexFrom5:
        // No chosen item stores 4; item i stores i + 5 within the row's bounds, so item 3 stores
        // 8.
        setInt(ComboIndex(w) < 0 ? 4 : BoundedInt(ComboIndex(w) + 5, row));
        break;
    case BindKind::Colour:
        setInt(PanelColour(w));
        break;
    case BindKind::Length:
    case BindKind::LengthShortest:
        if (double* length = Ref<double>(project, row.Member)) {
            // Unreadable text falls back to the row's default through TextToFloatDef.
            const double read = TextToFloatDef(WidgetText(w), row.Default, true);
            *length = Bounded(read, row);
            // Only a clamped value rewrites the edit, so the user sees what was stored.
            if (*length != read)
                SetWidgetText(w, LengthText(*length, row.Kind == BindKind::LengthShortest));
        }
        break;
    case BindKind::NumberText:
    case BindKind::MaxGeneration: {
        // With bounds 0..10, typing 15 stores 10 and sets the edit to 10.
        const int read = TextToIntDef(WidgetText(w), static_cast<int>(row.Default));
        const int value = BoundedInt(read, row);
        setInt(value);
        if (value != read)
            SetWidgetText(w, QString::number(value));
        break;
    }
    case BindKind::PhotoGenerationLimit:
        // When the box is checked and its partner exists, the limit is read from the partner,
        // bounded and shown back; otherwise 0 is stored, which marks the limit as off.
        if (QWidget* combo = context.Root.findChild<QWidget*>(QString::fromLatin1(row.Partner)); combo && Checked(w)) {
            const int value = BoundedInt(TextToIntDef(WidgetText(combo), static_cast<int>(row.Default)), row);
            setInt(value);
            SetWidgetText(combo, QString::number(value));
        } else {
            setInt(0);
        }
        break;
    case BindKind::ItemText:
    case BindKind::AttributeName:
        if (const auto* combo = qobject_cast<QComboBox*>(w); combo && Ref<QString>(project, row.Member))
            *Ref<QString>(project, row.Member) = AttributeComboText(*combo, row.Kind == BindKind::AttributeName);
        break;
    case BindKind::Texture:
        // With no tile chosen, the project's texture stays as it was.
        project.Tlo.Texture = ChosenTexture(*w, project.Tlo.Texture);
        // Only texture 23 keeps a custom file name; any other texture clears it.
        project.Tlo.TextureCustomFile = project.Tlo.Texture == 23 ? context.CustomTextureFile : QString();
        break;
    case BindKind::PageList:
        if (const auto* list = qobject_cast<QTreeWidget*>(w))
            StorePageList(*list, project);
        break;
    }
}

QWidget* Control(const BindingContext& context, const ControlBinding& row)
{
    // Searches the whole widget tree under the root; the first control with that object name wins.
    return context.Root.findChild<QWidget*>(QString::fromLatin1(row.Control));
}

} // namespace

void LoadBindings(const GF_WachlarzProjekt& project, BindingContext context, bool all)
{
    for (const ControlBinding& row : DesignerBindings()) {
        // Load-only rows are skipped unless all is asked for, and a row whose control is not found
        // is skipped too.
        if (row.AllOnly && !all)
            continue;
        if (QWidget* w = Control(context, row))
            LoadRow(project, context, row, w);
    }
}

void StoreBindings(GF_WachlarzProjekt& project, BindingContext context)
{
    for (const ControlBinding& row : DesignerBindings()) {
        if (QWidget* w = Control(context, row))
            StoreRow(project, context, row, w);
    }
    // Applied after every row, so book type 1 stores the siblings option as off, whatever its
    // check box shows.
    if (project.DanePrzodkowTypKsiegi == 1)
        project.ProbantAddRodzenstwo = false;
}

QColor ColourFromValue(int value)
{
    // The int keeps red in the low byte, then green, then blue, so 0x0000FF is pure red.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ValueFromColour(const QColor& colour)
{
    // The inverse packing: pure blue (0, 0, 255) gives 0xFF0000, which is 16711680.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

int PanelColour(const QWidget* panel)
{
    // The value lives in the panel's colourValue property, masked with kMaxColour.
    return panel->property("colourValue").toInt() & kMaxColour;
}

void SetPanelColour(QWidget* panel, int value)
{
    value &= kMaxColour;
    panel->setProperty("colourValue", value);
    panel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;")
                             .arg(ColourFromValue(value).name()));
}

int ChosenTexture(const QWidget& texturePanels, int none)
{
    int chosen = none;
    // Scans direct children only. When several are marked chosen, the last one in child order
    // wins, and its Tag minus 100 is the texture.
    for (const QWidget* panel : texturePanels.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (panel->property("chosen").toBool())
            chosen = panel->property("Tag").toInt() - 100;
    }
    return chosen;
}

void ChooseTexturePanel(QWidget& texturePanels, int texture)
{
    for (QWidget* panel : texturePanels.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int tag = panel->property("Tag").toInt();
        // Only children tagged 100 to 124 are tiles; other children keep their style.
        if (tag < 100 || tag > 124)
            continue;
        // A tile tagged 100 + n stands for texture n. The matching tile gets the chosen mark and a
        // black frame, and every other tile loses both.
        const bool chosen = tag - 100 == texture;
        panel->setProperty("chosen", chosen);
        panel->setStyleSheet(chosen ? QStringLiteral("QFrame#%1 { border: 2px solid black; }").arg(panel->objectName())
                                    : QString());
    }
}

QString AttributeComboText(const QComboBox& combo, bool byName)
{
    const int item = combo.currentIndex();
    if (item < 0)
        return {};
    // Name combos store the data base's name at the item's position, not the displayed caption;
    // other combos store the caption.
    if (byName)
        return AttributeNames().value(item);
    return combo.itemText(item);
}

int AttributeComboIndex(QComboBox& combo, bool byName, const QString& text, int def)
{
    if (byName) {
        FillAttributeCombo(combo);
        const QStringList& names = AttributeNames();
        // An empty stored name never matches and gives def; matching ignores letter case.
        for (int item = 0; item < names.size() && !text.isEmpty(); ++item) {
            if (names[item].compare(text, Qt::CaseInsensitive) == 0)
                return item;
        }
        return def;
    }
    const int item = combo.findText(text, Qt::MatchFixedString);
    return item >= 0 ? item : def;
}

void FillAttributeCombo(QComboBox& combo)
{
    // A combo that already holds items is left alone, so each combo's list is built only once.
    if (combo.count() > 0)
        return;
    for (const QString& name : AttributeNames()) {
        QString upper = name.toUpper();
        // Names containing POLE are shown as [#..#] with an underscore after the fourth letter, so
        // pole1 becomes [#POLE_1#]. Other names are shown through the language text LABEL_ATR_
        // followed by the upper-cased name.
        if (upper.contains(QStringLiteral("POLE")))
            combo.addItem(QStringLiteral("[#") + upper.insert(4, u'_') + QStringLiteral("#]"));
        else
            combo.addItem(LangText((QByteArray("LABEL_ATR_") + upper.toLatin1()).constData()));
    }
}
