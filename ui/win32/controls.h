// Builds native child windows from the window design: the creation (window)
// order, the styles of each control class, the fonts and the design's
// scaling applied to this screen.
// It knows nothing of what the controls do; TForm1 wires the handlers.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "window_design.h"

namespace tavlora::win32 {

// The design's scaling rule (ui/design) applied to this screen.
struct Layout {
    int fontHeight = 0;          // the logical font height to create (negative: character height)
    design::LengthScale length;  // how design lengths become pixels
    int operator()(int designLength) const { return length(designLength); }
};

// The window's fonts: regular and bold, the face and character set of the design.
struct Fonts {
    HFONT regular = nullptr;
    HFONT bold = nullptr;
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();
};

// Creates the fonts for the current screen and works out the layout scale.
Layout CreateFonts(Fonts& fonts);

// `parent`'s children in the order they are created, which is also their
// order as windows (z-order): the tab stops in tab order, each edit directly
// preceded by the label that names it, so that Windows derives the edit's
// accessible name from that label; then the other children in design order.
// The dialog manager walks tab stops in window order, so this order is also
// what gives the design's tab order.
std::vector<const design::ControlDesign*> WindowOrder(std::string_view parent);

// Creates the native window of one control as a child of `parent`.
HWND CreateControl(const design::ControlDesign& control, HWND parent, HINSTANCE instance, const Fonts& fonts,
                   const Layout& layout);

// The window class a design control class is made of.
const wchar_t* NativeClassName(design::ControlClass cls);

}  // namespace tavlora::win32
