// The text of the shell's error box fitted to the screen the box opens on
// (fitted_box_text.h): a long net text is broken across lines, or shown by
// its start and end around "…" with the whole text in the box's details, so
// that the box never grows past the screen's available area and its OK
// button can always be reached. The box keeps its caption, icon and OK
// button, which stays the default one.
#pragma once

#include <QMessageBox>
#include <QScreen>

#include <string>

namespace tavlora::qt {

// Sets `text` (UTF-8, plain) as the text of `box`, which opens on `screen`.
void SetFittedText(QMessageBox& box, const std::string& text, const QScreen& screen);

}  // namespace tavlora::qt
