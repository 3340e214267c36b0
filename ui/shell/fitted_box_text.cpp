#include "fitted_box_text.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "utf8.h"

namespace tavlora::shell {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …

// The byte length of the UTF-8 character that starts with `lead`; a byte
// that starts none (a stray continuation byte) counts as a character of its
// own.
std::size_t CharacterLength(unsigned char lead) {
    return static_cast<std::size_t>(std::max(1, Utf8LeadOf(lead).length));
}

// The characters of `text`, each a view of its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[at])), text.size() - at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// Widths of characters asked once each: a long net repeats a few digits.
class Widths {
public:
    explicit Widths(const CharacterWidth& width) : width_(width) {}
    int operator()(std::string_view character) {
        const auto found = cache_.find(std::string(character));
        if (found != cache_.end()) return found->second;
        const int measured = width_(character);
        cache_.emplace(std::string(character), measured);
        return measured;
    }

private:
    const CharacterWidth& width_;
    std::unordered_map<std::string, int> cache_;
};

// Greedy wrapping as the box does it: words go on the line while they fit,
// a word wider than a line is split between characters. With `broken`, the
// text is copied there with a '\n' where such a word had to be split.
int Wrap(std::string_view text, int lineWidth, Widths& widths, std::string* broken) {
    const std::vector<std::string_view> characters = Characters(text);
    int lines = 1;
    int used = 0;  // width of the current line so far
    std::size_t i = 0;
    while (i < characters.size()) {
        if (characters[i] == "\n") {
            if (broken) *broken += '\n';
            ++lines;
            used = 0;
            ++i;
            continue;
        }
        if (characters[i] == " ") {
            used += widths(" ");
            if (broken) *broken += ' ';
            ++i;
            continue;
        }
        std::size_t end = i;
        int word = 0;
        while (end < characters.size() && characters[end] != " " && characters[end] != "\n") {
            word += widths(characters[end]);
            ++end;
        }
        if (used > 0 && used + word > lineWidth) {  // the word starts a new line
            ++lines;
            used = 0;
        }
        for (; i < end; ++i) {
            const int w = widths(characters[i]);
            if (used > 0 && used + w > lineWidth) {  // a word too wide: broken here
                if (broken) *broken += '\n';
                ++lines;
                used = 0;
            }
            used += w;
            if (broken) broken->append(characters[i]);
        }
    }
    return lines;
}

// The first and last `kept` characters of `text` around the ellipsis.
std::string StartAndEnd(const std::vector<std::string_view>& characters, std::size_t kept) {
    std::string text;
    for (std::size_t k = 0; k < kept; ++k) text.append(characters[k]);
    text.append(kEllipsis);
    for (std::size_t k = characters.size() - kept; k < characters.size(); ++k) text.append(characters[k]);
    return text;
}

}  // namespace

int LinesTaken(std::string_view text, int lineWidth, const CharacterWidth& width) {
    Widths widths(width);
    return Wrap(text, lineWidth, widths, nullptr);
}

FittedBoxText FitBoxText(std::string_view text, const BoxSpace& space, const CharacterWidth& width) {
    Widths widths(width);
    std::string broken;
    if (Wrap(text, space.lineWidth, widths, &broken) <= space.lines) {
        // Every word fits a line, or was broken across lines where it did not.
        return {broken, false};
    }
    // Too long even wrapped: as much of its start and end as fits, found by
    // halving the number of characters kept on each side.
    const int lines = space.shortenedLines > 0 ? space.shortenedLines : space.lines;
    const std::vector<std::string_view> characters = Characters(text);
    std::size_t low = 0;
    std::size_t high = characters.size() / 2;
    while (low < high) {
        const std::size_t kept = (low + high + 1) / 2;
        if (Wrap(StartAndEnd(characters, kept), space.lineWidth, widths, nullptr) <= lines) {
            low = kept;
        } else {
            high = kept - 1;
        }
    }
    std::string shown;
    Wrap(StartAndEnd(characters, low), space.lineWidth, widths, &shown);
    return {shown, true};
}

}  // namespace tavlora::shell
