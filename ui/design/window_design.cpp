/*
 * Keeps the window's design in compile-time constants and answers lookups on them: the window's
 * record, the control list, a control by its name, and the pairing of field labels with edits. The
 * pointers, reference and span it hands out refer to those constants, so they stay valid for the
 * whole run and nobody frees them. FieldLabelText relies on NamedField for its pairing, so a
 * label's text and its field cannot disagree.
 */
#include "window_design.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tavlora_version.h"

namespace tavlora::design {
namespace {

using enum ControlClass;

// TAVLORA_VERSION_SHORT must expand to a string literal, because the preprocessor joins it with
// its neighbours into one text.
constexpr WindowDesign kWindow{
    .name = "Form1",
    // "Tavlora v2.1 - ...": the version's major and minor number, from the build.
    .caption = "Tavlora v" TAVLORA_VERSION_SHORT " - Tavlora geliştiricileri",
    .title = "Tavlora v" TAVLORA_VERSION_SHORT,
    .clientWidth = 436,
    .clientHeight = 352,
    .fontFamily = "Verdana",
    .fontPixelHeight = 11,
    .designPixelsPerInch = 96,
    .designTextHeight = 13,
    .color = kBtnFace,
    .initialFieldText = "0",
};

constexpr std::string_view kInformationText =
    "Tavlora 2.0 programı, Yüksek Lisan, Akademik Personel alımı vs. için kullanılan Ales "
    "sınavının netlere göre hesaplanmasını sağlamak amacıyla kodlanmıştır. ";

// "olacağıdır." is followed by no space: the text is shown as written.
constexpr std::string_view kDataNoteText =
    "Program Ales 2008 verilerine göre güncellenmiştir. Sonuçlar doğruya yakındır. 1-2 puan "
    "gibi bir farklılık olmaktadır. Bunun nedeni de sizin gireceğiniz sınavın ortalama ve "
    "standart sapmasının farklı olacağıdır.Sorun ve önerileriniz için benimle iletişme "
    "geçebilirsiniz.";

// The initialiser is positional: true, false, false are autoSize, wordWrap and bold, so a member
// added in the middle of ControlDesign shifts the values here. The tab order of -1 keeps labels
// out of TabOrder, which takes only values from 0 up.
constexpr ControlDesign LabelDesign(std::string_view name, std::string_view parent, int left, int top, int width,
                                    int height, std::string_view text, Role role = Role::None, int index = 0) {
    return {name, Label, parent, left, top, width, height, text, true, false, false, kWindowText, -1, role, index};
}

// `index` counts within the role, not along the edit names: Edit5 is OutputScore 2. The design
// text is the control's own name until the form fills the fields.
constexpr ControlDesign EditDesign(std::string_view name, int left, int top, int tabOrder, Role role, int index) {
    return {name, Edit, "Panel1", left, top, 97, 21, name, false, false, false, kWindowText, tabOrder, role, index};
}

constexpr ControlDesign ButtonDesign(std::string_view name, std::string_view parent, int left, int top,
                                     std::string_view text, int tabOrder, Role role) {
    return {name, Button, parent, left, top, 75, 25, text, false, false, false, kWindowText, tabOrder, role, 0};
}

// Panel1 must stand ahead of its children, since a front-end that creates controls in this order
// looks the parent up by name. Tab orders count within one parent: the window has Panel1 at 0 and
// Button2 at 1, the panel has 0 to 6. The resulting cycle is Edit1, Edit2, Edit3, Button1, Edit4,
// Edit5, Edit6, Button2.
constexpr std::array kControls{
    ControlDesign{"Label7", Label, "Form1", 244, 11, 173, 89, kInformationText, false, true, false, kWindowText, -1,
                  Role::None, 0},
    ControlDesign{"Label8", Label, "Form1", 244, 106, 173, 151, kDataNoteText, false, true, false, kWindowText, -1,
                  Role::None, 0},
    ControlDesign{"Label9", Label, "Form1", 244, 289, 157, 17, "bilgi@tavlora.example", false, false, true, kWindowText,
                  -1, Role::None, 0},
    ControlDesign{"Label10", Label, "Form1", 244, 270, 153, 13, "www.tavlora.example", true, false, true, kPurple, -1,
                  Role::None, 0},
    ControlDesign{"Panel1", Panel, "Form1", 8, 8, 217, 329, "", false, false, false, kWindowText, 0, Role::None, 0},
    LabelDesign("Label4", "Panel1", 8, 155, 73, 13, "Sayısal Puan", Role::FieldLabel, 4),
    LabelDesign("Label5", "Panel1", 8, 182, 63, 13, "Sözel Puan", Role::FieldLabel, 5),
    LabelDesign("Label6", "Panel1", 8, 209, 75, 13, "Eşit Ağırlık P.", Role::FieldLabel, 6),
    LabelDesign("Label1", "Panel1", 8, 11, 75, 13, "Sayısal 1 Net", Role::FieldLabel, 1),
    LabelDesign("Label2", "Panel1", 8, 38, 75, 13, "Sayısal 2 Net", Role::FieldLabel, 2),
    LabelDesign("Label3", "Panel1", 8, 65, 54, 13, "Sözel Net", Role::FieldLabel, 3),
    EditDesign("Edit6", 104, 206, 6, Role::OutputScore, 3),
    EditDesign("Edit5", 104, 179, 5, Role::OutputScore, 2),
    EditDesign("Edit4", 104, 152, 4, Role::OutputScore, 1),
    ButtonDesign("Button1", "Panel1", 126, 104, "Hesapla", 3, Role::Calculate),
    EditDesign("Edit3", 104, 62, 2, Role::InputNet, 3),
    EditDesign("Edit2", 104, 35, 1, Role::InputNet, 2),
    EditDesign("Edit1", 104, 8, 0, Role::InputNet, 1),
    ButtonDesign("Button2", "Form1", 342, 312, "Kapat", 1, Role::Close),
};

}  // namespace

const WindowDesign& MainWindow() { return kWindow; }

std::span<const ControlDesign> Controls() { return kControls; }

// Compares names exactly, including case, and takes the first match, so names in the table must be
// unique.
const ControlDesign* FindControl(std::string_view name) {
    const auto found = std::find_if(kControls.begin(), kControls.end(),
                                    [name](const ControlDesign& control) { return control.name == name; });
    return found != kControls.end() ? &*found : nullptr;
}

const ControlDesign* NamedField(const ControlDesign& label) {
    if (label.role != Role::FieldLabel) return nullptr;
    // Field labels are numbered after the edits: 1..3 the inputs, 4..6 the scores.
    for (const ControlDesign& control : kControls) {
        // Maps an edit's role and index to the label numbering: Edit5 is OutputScore 2, so 2 + 3 =
        // 5 matches Label5. Other roles give 0, which no field label uses because their numbers
        // start at 1.
        const int field = control.role == Role::InputNet      ? control.index
                          : control.role == Role::OutputScore ? control.index + 3
                                                              : 0;
        if (control.cls == Edit && field == label.index) return &control;
    }
    return nullptr;
}

// Walks from label to field: for InputNet 3, Label3 leads NamedField to Edit3, whose role and
// index match, and "Sözel Net" is returned. Controls that are not field labels drop out through
// the null result.
std::string_view FieldLabelText(Role role, int index) {
    for (const ControlDesign& label : kControls) {
        const ControlDesign* field = NamedField(label);
        if (field != nullptr && field->role == role && field->index == index) return label.text;
    }
    return {};
}

}  // namespace tavlora::design
