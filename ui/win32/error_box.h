// The error box that ReportError shows: the system's message box with its
// caption, error icon and one OK button, its text fitted to the work area of
// the monitor it opens on (fitted_box_text.h), so that a whole column pasted
// into a field gives a box whose button can be reached. Ctrl+C (or
// Ctrl+Insert) in the box copies the whole text, in the form Windows' own
// boxes copy theirs, also when the box shows only its start and end.
#pragma once

#include <windows.h>

#include <string>

namespace tavlora::win32 {

// `text` and `caption` in UTF-8; returns when the user has closed the box.
void ShowErrorBox(HWND owner, const std::string& text, const std::string& caption);

}  // namespace tavlora::win32
