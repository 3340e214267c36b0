// page-texts: prints the texts the web page shares with the window and the
// engine, taken from the one window design and the answer-count layout, as
// "key<TAB>text" lines (UTF-8) for the site
// build to put into the page, and the page's note on each of the two usual
// decimal marks, so that the page holds it before its engine has loaded;
// and the layout of the engine's slots (io_slots.h) as a JSON object of
// names and numbers, which the site build puts into the page's script.
// Built to run under node at build time; it chooses no text of its own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "answer_counts.h"
#include "io_slots.h"
#include "page_calculation.h"
#include "window_design.h"

namespace {

using tavlora::design::ControlDesign;
using tavlora::design::Role;

void Print(std::string_view key, std::string_view text) {
    std::printf("%.*s\t%.*s\n", static_cast<int>(key.size()), key.data(), static_cast<int>(text.size()), text.data());
}

[[noreturn]] void Missing(std::string_view what) {
    std::fprintf(stderr, "page-texts: the design has no %.*s\n", static_cast<int>(what.size()), what.data());
    std::exit(1);
}

std::string_view TextOf(Role role, int index = 0) {
    const auto controls = tavlora::design::Controls();
    const auto found = std::find_if(controls.begin(), controls.end(), [&](const ControlDesign& control) {
        return control.role == role && control.index == index;
    });
    if (found == controls.end()) Missing("control for a role the page shows");
    return found->text;
}

}  // namespace

int main() {
    Print("title", tavlora::design::MainWindow().title);
    for (int field = 1; field <= 6; ++field) {
        Print("label" + std::to_string(field), TextOf(Role::FieldLabel, field));
    }
    Print("calculate", TextOf(Role::Calculate));
    for (const tavlora::Section section :
         {tavlora::Section::Quantitative1, tavlora::Section::Quantitative2, tavlora::Section::Verbal}) {
        const std::string number = std::to_string(static_cast<int>(section));
        Print("section" + number, tavlora::SectionName(section));
        Print("questions" + number, std::to_string(tavlora::SectionQuestions(section)));
    }
    Print("markNoteComma", tavlora::web::MarkNote(","));
    Print("markNoteFullStop", tavlora::web::MarkNote("."));
    std::string layout;
    for (const tavlora::web::slots::SlotName& slot : tavlora::web::slots::kSlotNames) {
        layout += layout.empty() ? "{" : ", ";
        layout += "\"" + std::string(slot.name) + "\": " + std::to_string(slot.value);
    }
    Print("slots", layout + "}");
    return 0;
}
