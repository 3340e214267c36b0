// The window's font and length scale for one screen, by the design's scaling
// rule (ui/design): the font's height follows the screen's pixels per inch,
// and when "0" in that font is no longer 13 pixels high every length follows
// the new text height. This file only makes the Qt font and measures it.
#pragma once

#include <QFont>

#include "window_design.h"

namespace tavlora::qt {

struct WindowScale {
    QFont font;                  // the window's font, sized for the screen
    design::LengthScale length;  // design lengths (positions, sizes) as the window uses them
};

// The design's font family where installed, else the nearest sans-serif face
// that Debian ships (DejaVu Sans descends from the same family of designs).
QString WindowFontFamily();

WindowScale ComputeWindowScale(int pixelsPerInch);

}  // namespace tavlora::qt
