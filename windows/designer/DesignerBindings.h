#pragma once

#include "foundation/ProjectSettingRow.h"

#include <QColor>
#include <QString>

#include <limits>
#include <variant>
#include <vector>

class GF_Tlo;
class GF_WachlarzProjekt;
class QComboBox;
class QWidget;

// How a designer control shows its project setting.
enum class BindKind {
    Text,                 // edit, memo or label: the text as it stands
    Flag,                 // check box or checkable button
    FlagAsInt,            // check box kept as the integer 0 or 1
    Index,                // combo item from 0, -1 for none
    IndexFrom5,           // combo item + 5; no choice keeps 4
    Colour,               // colour panel
    Length,               // centimetres with two decimals in the locale
    LengthShortest,       // centimetres in the locale's shortest form
    NumberText,           // editable combo holding a whole number
    MaxGeneration,        // editable combo whose first item stands for 0
    PhotoGenerationLimit, // check box with its editable combo (Partner): 0 when unchecked
    ItemText,             // combo kept as its chosen item's text
    AttributeName,        // combo of the database's attribute names
    Texture,              // the texture panels; the custom file goes with texture 23
    PageList,             // the additional pages list and the project's two lists
};

// A field of one of the project's custom description entries.
struct AttributeField {
    enum Part { Name, Label, Scope, NewLine };
    int Index; // from 0
    Part Field;
};

using BindTarget = std::variant<std::monostate, QString GF_WachlarzProjekt::*, int GF_WachlarzProjekt::*,
                                bool GF_WachlarzProjekt::*, double GF_WachlarzProjekt::*, ChartColour, int GF_Tlo::*,
                                AttributeField>;

// One designer control bound to one project setting, used by both loading and storing.
struct ControlBinding {
    const char* Control;
    BindTarget Member;
    BindKind Kind;
    double Default = 0.0;
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool AllOnly = false;          // the data and proband rows: skipped by a load of settings alone
    const char* Partner = nullptr; // the second control of a row that has two
};

const std::vector<ControlBinding>& DesignerBindings();

// What the bindings need besides the controls found by name under Root.
struct BindingContext {
    QWidget& Root;
    QString& CustomTextureFile;
};

// Fills every bound control found under the root; with all false the all-only rows are skipped.
void LoadBindings(const GF_WachlarzProjekt& project, BindingContext context, bool all);
// Writes every bound control found under the root into the project, each value within its
// row's bounds; a blank book never keeps the siblings option.
void StoreBindings(GF_WachlarzProjekt& project, BindingContext context);

// Windows colour values (red in the lowest byte) and their colours.
QColor ColourFromValue(int value);
int ValueFromColour(const QColor& colour);

// A colour panel: a button painted in its colour, which it keeps as a property.
int PanelColour(const QWidget* panel);
void SetPanelColour(QWidget* panel, int value);

// The texture panels: the chosen one is framed; its number is its Tag - 100.
int ChosenTexture(const QWidget& texturePanels, int none);
void ChooseTexturePanel(QWidget& texturePanels, int texture);

// The text of a combo's choice: by name, the database attribute name at its position; else
// its own text. Empty when nothing is chosen.
QString AttributeComboText(const QComboBox& combo, bool byName);
// The item of text (letter case ignored): by name among the database attribute names
// (filling an empty combo first), else among the combo's items; def when not found.
int AttributeComboIndex(QComboBox& combo, bool byName, const QString& text, int def);
// Fills an empty attribute combo with one item per database attribute name.
void FillAttributeCombo(QComboBox& combo);
