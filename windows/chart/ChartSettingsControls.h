#pragma once

#include <QString>

class QLineEdit;
class QPushButton;

// Small helpers the tabs of the poster's settings window share.
namespace chartsettings {

// The texture tiles carry the texture number + 100; the last one is the user's own picture.
inline constexpr int kTextureTiles[] = {100, 101, 102, 103, 123};
inline constexpr int kOwnTextureTile = 123;

// A colour panel shows and keeps a Windows colour value (red in the lowest byte).
void SetPanelColour(QPushButton* panel, int colour);
int PanelColour(const QPushButton* panel);

// A length in centimetres as its edit shows it, and read back (2.0 when it is no number).
QString LengthText(double value);
double ReadLength(const QLineEdit* edit, bool absolute);

// The largest text size of the boxes as typed: 10 when it is no number, kept within 6 ... 20.
int ReadMaxFontSize(const QString& text);

// The width and height of a frame-size preset's caption "Format A2 - 59,4 x 42,0": the texts
// between the first "-" and the first "x" and after that "x" (20.0 when empty or no number).
struct FrameSize {
    double Width = 20.0;
    double Height = 20.0;
};
FrameSize ParseFramePreset(const QString& caption);

} // namespace chartsettings
