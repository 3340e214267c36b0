// The batch mode's encodings: Windows-1254 against the code page's table,
// UTF-16 in both byte orders against the compiler's own UTF-16 literals,
// byte order marks, input split at every byte, and the UTF-8 check that
// decides between UTF-8 and Windows-1254.
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utf16_bytes.h"

namespace {

using namespace tavlora::cli;
using namespace std::string_literals;

// Decodes the bytes in pieces of the given size, or all at once for 0. The result must not depend
// on the size.
std::string Decoded(Encoding encoding, const std::string& bytes, std::size_t piece = 0) {
    Decoder decoder(encoding);
    std::string utf8;
    // The loop steps by `piece`, so it must not stay 0; one more than the length takes everything
    // in a single step.
    if (piece == 0) piece = bytes.size() + 1;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        decoder.Decode(std::string_view(bytes).substr(at, piece), utf8);
    // Brings out what the decoder still holds at the end of the input, such as half of a UTF-16
    // unit.
    decoder.Finish(utf8);
    return utf8;
}

std::string Encoded(Encoding encoding, const std::string& utf8) {
    std::string bytes;
    Encode(utf8, encoding, bytes);
    return bytes;
}

using testsupport::Utf16Bytes;

// A u8 literal has the type char8_t in C++20 and does not convert to std::string, so its bytes are
// copied one by one.
std::string Utf8Of(const std::u8string& text) { return {text.begin(), text.end()}; }

TEST(CliTextEncoding, Windows1254ConvertsTheTurkishLettersBothWays) {
    struct Row {
        std::string bytes;
        std::u8string text;
    };
    const Row rows[] = {
        {"Say\xFDsal", u8"Sayısal"},
        {"\xD0\xF0\xDD\xFD\xDE\xFE\xC7\xE7\xD6\xF6\xDC\xFC", u8"ĞğİıŞşÇçÖöÜü"},
        {"E\xFEit A\xF0\xFDrl\xFDk P.", u8"Eşit Ağırlık P."},
        {"\x80\x85\x91\x92\x93\x94\x96\x97\x9F", u8"€…‘’“”–—Ÿ"},
        {"\xA0\xA9\xB0\xBD\xFF", u8"\u00A0©°½ÿ"},
        {"abc;1,5\t\"x\"", u8"abc;1,5\t\"x\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8Of(row.text));
        // Each row is checked in both directions, so two letters that were swapped in the table
        // cannot cancel out as they could in a round trip.
        EXPECT_EQ(Decoded(Encoding::Windows1254, row.bytes), Utf8Of(row.text));
        EXPECT_EQ(Encoded(Encoding::Windows1254, Utf8Of(row.text)), row.bytes);
        EXPECT_TRUE(Representable(Utf8Of(row.text), Encoding::Windows1254));
    }
    // Every byte comes back as it was, the five the code page leaves
    // undefined included (they stand for the C1 controls of their number).
    std::string all;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Encoded(Encoding::Windows1254, Decoded(Encoding::Windows1254, all)), all);
    // The byte 0x81 stands for U+0081, which is C2 81 in UTF-8.
    EXPECT_EQ(Decoded(Encoding::Windows1254, "\x81\x8D\x9D"), "\xC2\x81\xC2\x8D\xC2\x9D");
}

TEST(CliTextEncoding, Windows1254MarksWhatItCannotHold) {
    // The Latin-1 letters whose places the Turkish ones took, and others.
    for (const std::u8string text : {u8"Ð", u8"ý", u8"Þ", u8"٫", u8"→", u8"😀"}) {
        SCOPED_TRACE(Utf8Of(text));
        EXPECT_FALSE(Representable(Utf8Of(text), Encoding::Windows1254));
        // One "?" for each character, not for each byte: the last text is four bytes of UTF-8 and
        // still gives a single one.
        EXPECT_EQ(Encoded(Encoding::Windows1254, Utf8Of(text)), "?");
        EXPECT_TRUE(Representable(Utf8Of(text), Encoding::Utf16Le));
    }
    // The literal is cut because 'b' is a hex digit and would be read as part of the escape.
    EXPECT_EQ(Encoded(Encoding::Windows1254,
                      "a\xFF"
                      "b"),
              "a?b");  // a byte that is no UTF-8
}

TEST(CliTextEncoding, Utf16BothByteOrdersAgreeWithTheCompiler) {
    // The last two signs lie beyond U+FFFF and take a surrogate pair each; the rest are single
    // units.
    const std::u16string text = u"Ayşe\tÇağrı;12,5\r\n€ 😀 𝄞";
    const std::string utf8 = Utf8Of(u8"Ayşe\tÇağrı;12,5\r\n€ 😀 𝄞");
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Encoding encoding = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
        const std::string bytes = Utf16Bytes(text, bigEndian);
        EXPECT_EQ(Encoded(encoding, utf8), bytes);
        // Pieces of every size: units and surrogate pairs split between them.
        for (std::size_t piece = 1; piece <= 5; ++piece) {
            EXPECT_EQ(Decoded(encoding, bytes, piece), utf8) << "pieces of " << piece;
        }
        // The mark is taken off even though the encoding was already named, and is only reported
        // through HadByteOrderMark.
        const std::string withMark = std::string(ByteOrderMark(encoding)) + bytes;
        Decoder decoder(encoding);
        std::string decoded;
        decoder.Decode(withMark, decoded);
        // Checked without Finish: the text ends on a whole character, so nothing may be held back.
        EXPECT_EQ(decoded, utf8);
        EXPECT_TRUE(decoder.HadByteOrderMark());
        EXPECT_EQ(EncodingOfByteOrderMark(withMark), encoding);
    }
}

TEST(CliTextEncoding, BrokenUtf16BecomesReplacementCharacters) {
    // U+FFFD in UTF-8. Each broken unit gives exactly one, and the characters around it survive.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Row {
        const char* what;
        std::u16string units;
        bool oddByteAtEnd;
        std::string utf8;
    };
    const Row rows[] = {
        {"a lone high surrogate",
         u"a\xD800"
         "b",
         false, "a" + replacement + "b"},
        {"a lone low surrogate", u"a\xDC00", false, "a" + replacement},
        {"a high surrogate at the end", u"a\xD83D", false, "a" + replacement},
        {"an odd byte at the end", u"ab", true, "ab" + replacement},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string bytes = Utf16Bytes(row.units, false);
        // Half a unit: "ab" is four bytes, and the fifth never gets its partner.
        if (row.oddByteAtEnd) bytes += 'x';
        // Fed byte by byte, so a high surrogate has to be remembered until the next unit shows
        // whether its partner follows, or until Finish.
        EXPECT_EQ(Decoded(Encoding::Utf16Le, bytes, 1), row.utf8);
    }
}

TEST(CliTextEncoding, Utf8PassesThroughAndDropsOnlyALeadingMark) {
    struct Row {
        const char* what;
        std::string bytes;
        std::string utf8;
        bool mark;
    };
    // A mark can only be told after three bytes, so "\xEF\xBB" has to be held back and then
    // released, either by the 'x' that follows or by the end. The last row needs the s suffix:
    // without it the string would stop at its zero byte.
    const Row rows[] = {
        {"mark",
         "\xEF\xBB\xBF"
         "a;b",
         "a;b", true},
        {"mark alone", "\xEF\xBB\xBF", "", true},
        {"a mark later stays", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", false},
        {"the start of a mark only",
         "\xEF\xBB"
         "x",
         "\xEF\xBB"
         "x",
         false},
        {"the start of a mark at the end", "\xEF\xBB", "\xEF\xBB", false},
        {"bytes that are no UTF-8 stay", "\xFF\xFE\x00x"s, "\xFF\xFE\x00x"s, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The mark has three bytes, so these sizes split it after the first byte, after the second
        // and not at all.
        for (std::size_t piece = 1; piece <= 3; ++piece) {
            Decoder decoder(Encoding::Utf8);
            std::string utf8;
            for (std::size_t at = 0; at < row.bytes.size(); at += piece) {
                decoder.Decode(std::string_view(row.bytes).substr(at, piece), utf8);
            }
            // Needed for the row that ends in "\xEF\xBB": until here those bytes could still be
            // the start of a mark.
            decoder.Finish(utf8);
            EXPECT_EQ(utf8, row.utf8) << "pieces of " << piece;
            EXPECT_EQ(decoder.HadByteOrderMark(), row.mark);
        }
    }
}

TEST(CliTextEncoding, Utf8ValidatorDecidesTheEncodingOfAFile) {
    struct Row {
        std::string bytes;
        bool valid;
    };
    // Overlong forms are refused although their bits make a character: C0 AF would give 0x2F,
    // which fits in one byte.
    const Row rows[] = {
        {"", true},
        {"plain ASCII;12,5\r\n", true},
        {Utf8Of(u8"Ayşe Öztürk;İsmail"), true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"Ay\xFE"
         "e",
         false},  // Windows-1254 ş
        {"\xDD"
         "smail",
         false},                      // Windows-1254 İ
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xC3", false},              // cut short at the end
        {"\x80", false},              // a continuation byte alone
    };
    for (const Row& row : rows) {
        // A size of 1 makes the validator carry a sequence over from one Feed to the next; 2 mixes
        // whole and split ones.
        for (std::size_t piece = 1; piece <= 2; ++piece) {
            Utf8Validator validator;
            for (std::size_t at = 0; at < row.bytes.size(); at += piece) {
                validator.Feed(std::string_view(row.bytes).substr(at, piece));
            }
            // Asked only after the last piece, because a sequence cut short, like the lone "\xC3",
            // is an error only once the input has ended. The empty row feeds nothing and must be
            // valid.
            EXPECT_EQ(validator.Valid(), row.valid) << testing::PrintToString(row.bytes) << " in pieces of " << piece;
        }
    }
}

TEST(CliTextEncoding, NamesAndMarks) {
    for (const Encoding e : {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be, Encoding::Windows1254}) {
        // A name must lead back to its own encoding, so no two of the four can share one.
        EXPECT_EQ(EncodingFromName(EncodingName(e)), e);
    }
    // Names are matched with their case: "utf-8" is the accepted form.
    EXPECT_EQ(EncodingFromName("UTF-8"), std::nullopt);
    EXPECT_EQ(EncodingFromName("latin1"), std::nullopt);
    // Only the start of the text counts, so the letter behind the mark does not matter.
    EXPECT_EQ(EncodingOfByteOrderMark("\xFF\xFE"
                                      "a"),
              Encoding::Utf16Le);
    EXPECT_EQ(EncodingOfByteOrderMark("\xFE\xFF"), Encoding::Utf16Be);
    EXPECT_EQ(EncodingOfByteOrderMark("\xEF\xBB\xBF"), Encoding::Utf8);
    // Two of the three bytes are not yet a mark.
    EXPECT_EQ(EncodingOfByteOrderMark("\xEF\xBB"), std::nullopt);
    EXPECT_EQ(EncodingOfByteOrderMark("ab"), std::nullopt);
}

}  // namespace
