/*
 * Turns entries of the design table into native child windows. CreateFonts comes first, because it
 * fills the Fonts and returns the Layout that CreateControl needs for each window. WindowOrder
 * then lists one container's children as pointers into the table, and CreateControl makes a window
 * from each, with its styles, pixel rectangle, font and key handling. The control passed in must
 * be the table's own element, not a copy, since ControlId derives the identifier from its address.
 */
#include "controls.h"

#include <algorithm>
#include <string>

#include "control_ids.h"
#include "navigation.h"
#include "os_error.h"
#include "panel.h"
#include "utf16.h"

namespace tavlora::win32 {
namespace {

using design::ControlClass;
using design::ControlDesign;

DWORD StyleOf(const ControlDesign& control) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    // A panel with a place in the tab order gets no WS_TABSTOP, so Tab passes over the panel
    // itself, while MoveFocusInContainer can still reach it.
    if (control.tabOrder >= 0 && control.cls != ControlClass::Panel) style |= WS_TABSTOP;
    switch (control.cls) {
        case ControlClass::Label:
            // SS_LEFT wraps at word boundaries; the others show one line, cut off.
            style |= SS_NOPREFIX | (control.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
            break;
        case ControlClass::Edit: style |= ES_LEFT | ES_AUTOHSCROLL; break;
        case ControlClass::Button: style |= BS_PUSHBUTTON; break;
        case ControlClass::Panel: break;
    }
    return style;
}

DWORD ExtendedStyleOf(const ControlDesign& control) {
    switch (control.cls) {
        case ControlClass::Edit: return WS_EX_CLIENTEDGE;
        // The dialog manager walks into the panel for Tab and arrow keys.
        case ControlClass::Panel: return WS_EX_CONTROLPARENT;
        default: return 0;
    }
}

}  // namespace

// A window given a font by WM_SETFONT does not own it, so a Fonts object must outlive the controls
// created with it.
Fonts::~Fonts() {
    if (regular) DeleteObject(regular);
    if (bold) DeleteObject(bold);
}

// Expects an empty Fonts, as the handles are overwritten without being deleted. Each font is
// stored as soon as it is made, so if the bold one fails, the destructor still frees the regular
// one.
Layout CreateFonts(Fonts& fonts) {
    const design::WindowDesign& window = design::MainWindow();
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    Layout layout;
    layout.fontHeight = -design::FontPixelHeightFor(pixelsPerInch);
    const std::wstring face = platform::Widen(window.fontFamily);
    auto make = [&](int weight) {
        HFONT font =
            CreateFontW(layout.fontHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, TURKISH_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        if (!font) RaiseLastOSError("CreateFontW");
        return font;
    };
    fonts.regular = make(FW_NORMAL);
    fonts.bold = make(FW_BOLD);
    // The length scale depends on the height of the regular font as the system realised it, so the
    // font must exist and be selected before "0" is measured.
    HGDIOBJ previous = SelectObject(screen, fonts.regular);
    SIZE zero{};
    GetTextExtentPoint32W(screen, L"0", 1, &zero);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    layout.length = design::LengthScaleFor(pixelsPerInch, zero.cy);
    return layout;
}

// For stops Edit1, Button1 and others Label2, Label1, where Label1 names Edit1, the result is
// Label1, Edit1, Button1, Label2. If two labels name one field, the first in design order goes
// before it and the second joins the rest at the end. Children of a nested panel need a call of
// their own with that panel's name.
std::vector<const ControlDesign*> WindowOrder(std::string_view parent) {
    const std::vector<const ControlDesign*> stops = design::TabOrder(parent);
    std::vector<const ControlDesign*> others, order;
    for (const ControlDesign& control : design::Controls()) {
        if (control.parent == parent && control.tabOrder < 0) others.push_back(&control);
    }
    auto labelOf = [&](const ControlDesign& field) -> const ControlDesign* {
        for (const ControlDesign* other : others) {
            if (design::NamedField(*other) == &field) return other;
        }
        return nullptr;
    };
    for (const ControlDesign* stop : stops) {
        if (const ControlDesign* label = labelOf(*stop)) order.push_back(label);
        order.push_back(stop);
    }
    // The search skips labels already placed before their field, which would otherwise be created
    // twice.
    for (const ControlDesign* other : others) {
        if (std::ranges::find(order, other) == order.end()) order.push_back(other);
    }
    return order;
}

const wchar_t* NativeClassName(design::ControlClass cls) {
    switch (cls) {
        case ControlClass::Label: return L"Static";
        case ControlClass::Edit: return L"Edit";
        case ControlClass::Button: return L"Button";
        case ControlClass::Panel: return kPanelClassName;
    }
    return L"Static";
}

HWND CreateControl(const ControlDesign& control, HWND parent, HINSTANCE instance, const Fonts& fonts,
                   const Layout& layout) {
    const std::wstring text = platform::Widen(control.text);
    HFONT font = control.bold ? fonts.bold : fonts.regular;
    int width = layout(control.width);
    int height = layout(control.height);
    if (control.cls == ControlClass::Label && control.autoSize) {
        // Sized to its one-line text, as measured in its own font.
        HDC dc = GetDC(parent);
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(parent, dc);
        width = extent.cx;
        // The font's line height, unlike the extent, does not depend on the text, so an empty
        // label is still one line high.
        height = metrics.tmHeight;
    }
    // For a child window the menu argument carries the identifier by which GetDlgItem and
    // ControlById find the control again.
    HWND hwnd = CreateWindowExW(ExtendedStyleOf(control), NativeClassName(control.cls), text.c_str(), StyleOf(control),
                                layout(control.left), layout(control.top), width, height, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control))), instance, nullptr);
    if (!hwnd) RaiseLastOSError("CreateWindowExW");
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (control.cls == ControlClass::Edit) {
        SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the system allows
        InstallEditKeys(hwnd);
    }
    if (control.cls == ControlClass::Button) InstallButtonKeys(hwnd);
    return hwnd;
}

}  // namespace tavlora::win32
