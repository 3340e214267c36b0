// The rules that follow from the window design (window_design.cpp holds the
// table itself): the tab order and cycle, and the scaling to a screen's
// resolution with the rounding of Windows' MulDiv. Apart from the table so
// that a program that only reads the design's texts (tavlora-cli, for its
// labels) links no more than the table.
#include <algorithm>
#include <vector>

#include "window_design.h"

namespace tavlora::design {

std::vector<const ControlDesign*> TabOrder(std::string_view parent) {
    std::vector<const ControlDesign*> members;
    for (const ControlDesign& control : Controls()) {
        if (control.parent == parent && control.tabOrder >= 0) members.push_back(&control);
    }
    // std::stable_sort, not std::ranges: libc++ 13 (the web build's) has no ranges algorithms.
    std::stable_sort(members.begin(), members.end(),
                     [](const ControlDesign* a, const ControlDesign* b) { return a->tabOrder < b->tabOrder; });
    return members;
}

namespace {

// Appends the tab stops of `parent` in tab order, descending into containers
// where they stand.
void AppendTabStops(std::string_view parent, std::vector<std::string_view>& cycle) {
    for (const ControlDesign* child : TabOrder(parent)) {
        if (child->cls == ControlClass::Panel) {
            AppendTabStops(child->name, cycle);
        } else {
            cycle.push_back(child->name);
        }
    }
}

// value * numerator / denominator, rounded to nearest with halves away from
// zero (the rounding of Windows' MulDiv). The denominator is positive.
int MulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

}  // namespace

std::span<const std::string_view> TabCycle() {
    static const std::vector<std::string_view> kCycle = [] {
        std::vector<std::string_view> stops;
        AppendTabStops(MainWindow().name, stops);
        return stops;
    }();
    return kCycle;
}

int FontPixelHeightFor(int pixelsPerInch) {
    if (pixelsPerInch <= 0) return MainWindow().fontPixelHeight;
    return MulDivRounded(MainWindow().fontPixelHeight, pixelsPerInch, MainWindow().designPixelsPerInch);
}

int ScaleDesignLength(int value, int textHeight) {
    return MulDivRounded(value, textHeight, MainWindow().designTextHeight);
}

int LengthScale::operator()(int designLength) const {
    return scaled ? ScaleDesignLength(designLength, textHeight) : designLength;
}

LengthScale LengthScaleFor(int pixelsPerInch, int textHeight) {
    const bool atDesign = pixelsPerInch <= 0 || pixelsPerInch == MainWindow().designPixelsPerInch;
    return {textHeight, !atDesign && textHeight != MainWindow().designTextHeight};
}

}  // namespace tavlora::design
