// The Windows control identifier of each designed control: its place in the
// design table plus a base above IDOK and IDCANCEL, so that the dialog
// manager's IDOK/IDCANCEL commands never collide with a button of ours.
// The test driver uses the same numbering to find controls by name.
#pragma once

#include <string_view>

#include "window_design.h"

namespace tavlora::win32 {

inline constexpr int kFirstControlId = 100;

inline int ControlId(const design::ControlDesign& control) {
    return kFirstControlId + static_cast<int>(&control - design::Controls().data());
}

// The designed control with identifier `id`, or nullptr.
inline const design::ControlDesign* ControlById(int id) {
    const auto controls = design::Controls();
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls.size())) return nullptr;
    return &controls[static_cast<std::size_t>(index)];
}

}  // namespace tavlora::win32
