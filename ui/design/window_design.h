// The main window's design as data: the window's own properties and every
// control with its class, parent, place, text, look and tab order, in the
// order in which the window creates them. Both front-ends build their window
// from this table, so the design exists once. It holds no behaviour and no
// arithmetic; which control does what is named here, done by the front-ends.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavlora::design {

enum class ControlClass { Label, Edit, Button, Panel };

// Colours as 0xRRGGBB, or a system colour that the front-end resolves.
enum class SystemColor { WindowText, BtnFace, Window };
struct Color {
    bool isSystem;
    SystemColor system;
    std::uint32_t rgb;
};
inline constexpr Color kWindowText{true, SystemColor::WindowText, 0};
inline constexpr Color kBtnFace{true, SystemColor::BtnFace, 0};
inline constexpr Color kPurple{false, SystemColor::WindowText, 0x800080};

// What the program does with a control; the front-ends wire the handlers by it.
enum class Role {
    None,
    InputNet,      // index 1..3: Edit1..Edit3
    OutputScore,   // index 1..3: Edit4..Edit6 (quantitative, verbal, equal-weight)
    Calculate,     // Button1Click
    Close,         // Button2Click
    FieldLabel,    // index 1..6: the label that names field Edit<index>
};

struct ControlDesign {
    std::string_view name;      // "Edit1", also the object name tests look up
    ControlClass cls;
    std::string_view parent;    // "Form1" or "Panel1"
    int left, top, width, height;  // pixels at 96 dpi, in the parent's client area
    std::string_view text;      // UTF-8; an edit's design text is replaced at creation
    bool autoSize;              // labels: sized to their one-line text
    bool wordWrap;              // labels: wrap at word boundaries in the fixed box
    bool bold;
    Color color;
    int tabOrder;               // within the parent; -1 for labels, which have none.
                                // A panel has one but is no tab stop: Tab walks into it.
    Role role;
    int index;                  // the role's field number, 0 when none
};

struct WindowDesign {
    std::string_view name;          // "Form1"
    std::string_view caption;       // UTF-8
    std::string_view title;         // the application title, the error boxes' caption
    int clientWidth, clientHeight;  // pixels at 96 dpi
    std::string_view fontFamily;
    int fontPixelHeight;            // character height in pixels at 96 dpi (8 pt)
    int designPixelsPerInch;        // 96
    int designTextHeight;           // 13: height of "0" in the window's font at 96 dpi
    Color color;
    std::string_view initialFieldText;  // what FormCreate puts into all six fields
};

// Panel1's soft frame lies outside its client area, two pixels on each side.
inline constexpr int kPanelFrameWidth = 2;

const WindowDesign& MainWindow();

// Every control, in creation order.
std::span<const ControlDesign> Controls();

// The control named `name`, or nullptr.
const ControlDesign* FindControl(std::string_view name);

// The tab stops of the whole window in the order Tab walks them: the window's
// children by tab order, a container's tab stops in place of the container.
std::span<const std::string_view> TabCycle();

// A design length scaled for a font whose "0" is `textHeight` pixels high,
// rounded as the design's integer scaling does (value * new / 13, to nearest).
int ScaleDesignLength(int value, int textHeight);

}  // namespace tavlora::design
