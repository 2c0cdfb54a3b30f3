#pragma once

#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

#include "ui/control_state.h"

class QWidget;

namespace tesnik {

// The layouts are in twips at 15 twips per pixel.
inline constexpr int kTwipsPerPixel = 15;
inline int TwipsToPixels(double twips) { return qRound(twips / kTwipsPerPixel); }
// A control's rectangle from its layout row (left, top, width, height in twips).
QRect TwipsRect(int left, int top, int width, int height);

// A position or size of the controls' state as whole pixels. Values far outside any window
// (only a hand-made preset makes them) are held to a range the painter takes.
int ToPixel(double value);

QColor ToQColor(BgrColour colour);
// The window font (Tahoma, or DejaVu Sans where Tahoma is missing) at a size in points.
QFont WindowFont(double points, bool bold = false);

// The windows are laid out for Microsoft's Tahoma 8.25 pt as Windows draws it. Faces that
// stand in for it run wider: Wine's Tahoma (drawn by Wine's GDI, whose whole-pixel widths add
// about a tenth), DejaVu Sans where no Tahoma is found. A caption keeps its control's size
// and takes its font narrowed (a smaller stretch of the same face) until it fits `width`
// pixels; a caption that fits keeps the font as it is. A narrower face keeps the letters evenly
// spaced, where letters drawn closer by fractions of a pixel land unevenly on GDI's whole
// pixels.
QFont FittingFont(const QFont& font, const QString& text, int width);
// Gives the widget the font that fits `text` into `width` pixels (FittingFont of its own).
void FitCaption(QWidget& widget, const QString& text, int width);

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// The handlers' mouse states: buttons pressed or held, and modifiers, as bit sets.
int PressedButtonBits(const QMouseEvent& event);  // the button that changed
int HeldButtonBits(const QMouseEvent& event);     // every button held
int ModifierBitsOf(const QMouseEvent& event);

// Runs one event handler; anything that escapes it is reported in a message box over
// `parent` and the program goes on.
void Guarded(QWidget* parent, const std::function<void()>& handler);

}  // namespace tesnik
