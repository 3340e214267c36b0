// How the window's design, laid out for 96 pixels per inch and a text height
// of 13, is fitted to a screen: the font height follows the screen's pixels
// per inch, and when the height of "0" in that font is no longer 13, every
// length follows the new text height. At 96 pixels per inch nothing changes.
#pragma once

#include <QFont>

namespace tavlora::qt {

struct WindowScale {
    QFont font;           // the window's font, sized for the screen
    int textHeight = 0;   // height of "0" in `font`
    bool scalesLengths = false;

    // A design length (position, size) as the window uses it.
    int length(int designLength) const;
};

// The design's font family where installed, else the nearest sans-serif face
// that Debian ships (DejaVu Sans descends from the same family of designs).
QString WindowFontFamily();

WindowScale ComputeWindowScale(int pixelsPerInch);

}  // namespace tavlora::qt
