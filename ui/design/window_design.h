// The main window's design as data: the window's own properties and every
// control with its class, parent, place, text, look and tab order, in the
// order in which the window creates them. Both front-ends build their window
// from this table, so the design exists once. The rules that follow from the
// table (which label names which field, the tab order, the scaling to a
// screen) are computed here too, so both front-ends apply them alike. It
// holds no toolkit code and no score arithmetic.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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
    InputNet,     // index 1..3: Edit1..Edit3
    OutputScore,  // index 1..3: Edit4..Edit6 (quantitative, verbal, equal-weight)
    Calculate,    // Button1Click
    Close,        // Button2Click
    FieldLabel,   // index 1..6: the label that names field Edit<index>
};

struct ControlDesign {
    std::string_view name;  // "Edit1", also the object name tests look up
    ControlClass cls;
    std::string_view parent;       // "Form1" or "Panel1"
    int left, top, width, height;  // pixels at 96 dpi, in the parent's client area
    std::string_view text;         // UTF-8; an edit's design text is replaced at creation
    bool autoSize;                 // labels: sized to their one-line text
    bool wordWrap;                 // labels: wrap at word boundaries in the fixed box
    bool bold;
    Color color;
    int tabOrder;  // within the parent; -1 for labels, which have none.
                   // A panel has one but is no tab stop: Tab walks into it.
    Role role;
    int index;  // the role's field number, 0 when none
};

struct WindowDesign {
    std::string_view name;          // "Form1"
    std::string_view caption;       // UTF-8
    std::string_view title;         // the application title, the error boxes' caption
    int clientWidth, clientHeight;  // pixels at 96 dpi
    std::string_view fontFamily;
    int fontPixelHeight;      // character height in pixels at 96 dpi (8 pt)
    int designPixelsPerInch;  // 96
    int designTextHeight;     // 13: height of "0" in the window's font at 96 dpi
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

// The edit that the field label `label` names, or nullptr when it names none.
// Screen readers take a field's name from this label.
const ControlDesign* NamedField(const ControlDesign& label);

// The text of the label that names field `index` of `role` (InputNet or
// OutputScore, 1..3), as the window shows it ("Sayısal Puan" for the first
// score); empty when no label names such a field. The CLI and the page label
// their nets and scores with these texts.
std::string_view FieldLabelText(Role role, int index);

// The children of `parent` that take part in its tab order, in that order:
// its tab stops and the containers (Panel1) that Tab walks into. The arrow
// keys on a button move within this list.
std::vector<const ControlDesign*> TabOrder(std::string_view parent);

// The tab stops of the whole window in the order Tab walks them: the window's
// children by tab order, a container's tab stops in place of the container.
std::span<const std::string_view> TabCycle();

// Fitting the design, laid out for 96 pixels per inch and a text height of
// 13, to a screen. First the font's character height follows the screen's
// pixels per inch (11 * ppi / 96, to nearest); then, if "0" in that font is
// not 13 pixels high, every position, size and the client size follow the
// new text height (length * textHeight / 13, to nearest). At 96 pixels per
// inch nothing changes, whatever height the toolkit's font has. Halves are
// rounded away from zero, as integer MulDiv scaling does. The front-ends
// only measure "0" in the font they made.
int FontPixelHeightFor(int pixelsPerInch);  // an unknown resolution (<= 0) counts as 96

// A design length scaled for a font whose "0" is `textHeight` pixels high.
int ScaleDesignLength(int value, int textHeight);

// How design lengths become pixels on one screen.
struct LengthScale {
    int textHeight = 13;  // height of "0" in the window's font there
    bool scaled = false;  // false: design lengths are used as they are
    int operator()(int designLength) const;
};

// The length scale for a screen of `pixelsPerInch` on which "0" in the font
// of FontPixelHeightFor(pixelsPerInch) measures `textHeight` pixels.
LengthScale LengthScaleFor(int pixelsPerInch, int textHeight);

}  // namespace tavlora::design
