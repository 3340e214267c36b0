// A text from the command line or a file name as a message shows it: in
// single quotes, with every byte that a terminal would show as nothing or as
// something else (control characters, DEL, C1 controls, bytes that are no
// well-formed UTF-8) written as \xNN, so that a stray TAB, ESC or NUL in an
// option value is seen for what it is and cannot act on the terminal.
#pragma once

#include <string>
#include <string_view>

namespace tavlora::cli {

std::string ShownText(std::string_view text);

}  // namespace tavlora::cli
