// An error box's text made to fit the screen: the box quotes what the user
// typed, and a whole column pasted by mistake would make a box wider or
// taller than the screen, its button out of reach. A text that fits is
// shown exactly as it is. A word too wide for a line (a long net text has no
// blank to wrap at) is broken across lines; a text too long to fit even so
// keeps its start and its end, with "…" between them, and the caller offers
// the whole text another way (the box's copy, its details). The widths come
// from the front-end, which knows the box's font; this knows no toolkit.
// UTF-8 in and out.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavlora::shell {

struct BoxSpace {
    int lineWidth = 0;  // the widest line the box may show, in pixels
    int lines = 0;      // the most lines it may show
    // The most lines it may show of a shortened text, when the caller's other
    // way of offering the whole text (a box's details) takes room of its own;
    // 0 for as many as `lines`.
    int shortenedLines = 0;
};

// The width of one character (the UTF-8 of one code point) in pixels.
using CharacterWidth = std::function<int(std::string_view character)>;

struct FittedBoxText {
    std::string shown;
    bool shortened = false;  // part of the text is left out of `shown`
};

// `text` as the box shows it within `space`: whole when it fits `lines`,
// shortened to `shortenedLines` otherwise. Lines end at '\n' and wrap at
// blanks, as the system's box wraps them.
FittedBoxText FitBoxText(std::string_view text, const BoxSpace& space, const CharacterWidth& width);

// The lines that `text` takes in a box `lineWidth` pixels wide, wrapped at
// blanks and, inside a word too wide for a line, between characters.
int LinesTaken(std::string_view text, int lineWidth, const CharacterWidth& width);

}  // namespace tavlora::shell
