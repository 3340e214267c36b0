// Fitting an error box's text to the screen, with a made-up font: every
// character 10 pixels wide, 'W' and 'ğ' 20 (a width that differs shows that
// the widths are used, not the character count).
#include "fitted_box_text.h"

#include <gtest/gtest.h>

#include <string>

#include "error_text.h"

namespace {

using tavlora::shell::BoxSpace;
using tavlora::shell::ErrorBoxText;
using tavlora::shell::FitBoxText;
using tavlora::shell::FittedBoxText;
using tavlora::shell::LinesTaken;

int Width(std::string_view character) { return character == "W" || character == "\xC4\x9F" ? 20 : 10; }

std::string Quoted(const std::string& net) { return ErrorBoxText("'" + net + "' is not a valid floating point value"); }

// The text without the line breaks that fitting put in.
std::string Unbroken(std::string text) {
    std::erase(text, '\n');
    return text;
}

// The widest run of `text` without a blank or a line break: the box wraps
// at blanks by itself, so no such run may be wider than a line.
int WidestWord(const std::string& text) {
    int widest = 0;
    int used = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        const std::string_view character(text.data() + at, length);
        used = character == "\n" || character == " " ? 0 : used + Width(character);
        widest = std::max(widest, used);
        at += length;
    }
    return widest;
}

TEST(FitBoxText, ATextThatFitsIsShownExactly) {
    // Fewer lines for a shortened text do not shorten one that fits `lines`.
    for (const BoxSpace space : {BoxSpace{200, 5}, BoxSpace{200, 5, 1}}) {
        for (const std::string& text :
             {Quoted("abc"), std::string("Floating point overflow."), std::string(""),
              std::string(
                  "a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p q r s t"),
              Quoted("12" + std::string(16, '5'))}) {
            SCOPED_TRACE(text);
            const FittedBoxText fitted = FitBoxText(text, space, Width);
            EXPECT_EQ(fitted.shown, text);
            EXPECT_FALSE(fitted.shortened);
        }
    }
}

TEST(FitBoxText, AWordTooWideIsBrokenAcrossLinesAndKeepsEveryCharacter) {
    struct Row {
        std::string text;
        int lineWidth;
    };
    const Row rows[] = {
        {Quoted(std::string(500, '7')), 300},
        {Quoted(std::string(95, 'W') + "ğğğ" + std::string(40, '1')), 250},  // wide letters, two-byte ones
        {"x\n" + std::string(61, '9'), 200},                                 // a line of its own, from the start
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 30));
        const FittedBoxText fitted = FitBoxText(row.text, BoxSpace{row.lineWidth, 1000}, Width);
        EXPECT_FALSE(fitted.shortened);
        EXPECT_EQ(Unbroken(fitted.shown), Unbroken(row.text));
        EXPECT_LE(WidestWord(fitted.shown), row.lineWidth);
        EXPECT_NE(fitted.shown, row.text);
        // Lines are filled: a broken piece is at least the width less one wide character.
        EXPECT_GE(WidestWord(fitted.shown), row.lineWidth - 20);
    }
}

TEST(FitBoxText, ATextTooLongEvenWrappedKeepsItsStartAndEnd) {
    struct Row {
        std::size_t length;
        BoxSpace space;
        int shortenedLines;  // what the shortened text may take
    };
    // Without shortenedLines a shortened text may take `lines`.
    const Row rows[] = {
        {5000U, {640, 40}, 40}, {100000U, {640, 40}, 40}, {5000U, {640, 40, 25}, 25}, {5000U, {640, 40, 3}, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.length << " characters, " << row.shortenedLines << " lines");
        std::string net;
        for (std::size_t k = 0; k < row.length; ++k) net += static_cast<char>('0' + k % 10);
        const std::string text = Quoted(net);
        const BoxSpace& space = row.space;
        const FittedBoxText fitted = FitBoxText(text, space, Width);
        EXPECT_TRUE(fitted.shortened);
        EXPECT_LE(LinesTaken(fitted.shown, space.lineWidth, Width), row.shortenedLines);
        EXPECT_LE(WidestWord(fitted.shown), space.lineWidth);
        // The start of the quote, the ellipsis, the end of the quote and the
        // message's own words, full stop included.
        const std::string shown = Unbroken(fitted.shown);
        const std::size_t ellipsis = shown.find("\xE2\x80\xA6");
        ASSERT_NE(ellipsis, std::string::npos);
        EXPECT_EQ(text.substr(0, ellipsis), shown.substr(0, ellipsis));
        const std::string end = shown.substr(ellipsis + 3);
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        EXPECT_TRUE(end.ends_with("' is not a valid floating point value."));
        // As much as fits: one more character on each side would not.
        EXPECT_GT(LinesTaken(text.substr(0, ellipsis + 1) + "\xE2\x80\xA6" + text.substr(text.size() - end.size() - 1),
                             space.lineWidth, Width),
                  row.shortenedLines);
    }
}

TEST(FitBoxText, LinesTakenWrapsAtBlanksAsTheBoxDoes) {
    EXPECT_EQ(LinesTaken("", 100, Width), 1);
    EXPECT_EQ(LinesTaken("aaaaa aaaa", 100, Width), 1);   // 100 pixels: fits exactly
    EXPECT_EQ(LinesTaken("aaaaa aaaaa", 100, Width), 2);  // the second word moves down
    EXPECT_EQ(LinesTaken("a\nb\n\nc", 100, Width), 4);
    EXPECT_EQ(LinesTaken(std::string(25, 'a'), 100, Width), 3);
    EXPECT_EQ(LinesTaken("WWWWW WWWWW", 100, Width), 2);
}

}  // namespace
