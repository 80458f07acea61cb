/*
 * Converts between the settings tabs' widgets and the values they stand for. A colour panel keeps
 * its integer colour in a "colour" property and also paints it as its background. Lengths and font
 * sizes go through the shared text-to-number helpers, and a frame preset caption is split into its
 * width and height.
 */
#include "windows/chart/ChartSettingsControls.h"

#include "foundation/Rotate.h"
#include "foundation/Utilfunction.h"

#include <QColor>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace chartsettings {

void SetPanelColour(QPushButton* panel, int colour)
{
    const ColorRecord rgb(colour);
    // PanelColour reads the property, not the style sheet, so both must be set together for the
    // panel to show what it returns.
    panel->setProperty("colour", colour);
    panel->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }")
                             .arg(QColor(rgb.Red, rgb.Green, rgb.Blue).name()));
}

int PanelColour(const QPushButton* panel)
{
    return panel->property("colour").toInt();
}

QString LengthText(double value)
{
    return EditNumberText(value, 2);
}

double ReadLength(const QLineEdit* edit, bool absolute)
{
    return TextToFloatDef(edit->text(), 2.0, absolute);
}

int ReadMaxFontSize(const QString& text)
{
    return std::clamp(TextToIntDef(text.trimmed(), 10), 6, 20);
}

FrameSize ParseFramePreset(const QString& caption)
{
    const auto number = [](const QString& text) { return TextToFloatDef(text.trimmed(), 20.0); };
    const qsizetype dash = caption.indexOf(u'-');
    const qsizetype cross = caption.indexOf(u'x', dash + 1);
    if (dash < 0 || cross < 0)
        return {};
    return {number(caption.mid(dash + 1, cross - dash - 1)), number(caption.mid(cross + 1))};
}

} // namespace chartsettings
