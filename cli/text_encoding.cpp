/*
 * Converts text between UTF-8 and the batch encodings, with code points as the common form and
 * shortcuts for ASCII runs and table lookups. A Decoder keeps whatever a piece boundary can split
 * (matched mark bytes, half a UTF-16 unit, a high surrogate), so Finish must follow the last
 * Decode to flush it. Encode keeps nothing between calls and needs whole characters in each.
 * Windows-1254 rests on one table, from which the lookup tables are built on first use.
 * NextCodePoint relies on Utf8Validator to decide what is well-formed.
 */
#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "utf8.h"

namespace tavlora::cli {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::uint32_t kByteOrderMark = 0xFEFF;

// Windows-1254 bytes 0x80..0xFF as code points. Where the code page has no
// character (0x81, 0x8D..0x90, 0x9D, 0x9E) the byte stands for the C1 control
// of the same number, as Windows converts it, so such a byte survives a round
// trip; everything else above 0x9F is Latin-1 but for the six Turkish letters.
constexpr std::array<std::uint16_t, 128> kWindows1254High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,  // F8
};

// The table turned round: (code point, byte) pairs sorted by code point.
const std::array<std::pair<std::uint16_t, char>, 128>& Windows1254Reverse() {
    // Built on the first call and shared afterwards; the language initialises a local static once,
    // even with several threads.
    static const std::array<std::pair<std::uint16_t, char>, 128> kReverse = [] {
        std::array<std::pair<std::uint16_t, char>, 128> pairs{};
        // Index 0 pairs U+20AC with byte 0x80. The sort below is what makes the binary search in
        // Windows1254Byte valid.
        for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kWindows1254High[i], static_cast<char>(0x80 + i)};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return kReverse;
}

// ASCII stands for itself and the rest is searched. U+011F finds byte 0xF0; U+0100 lands on the
// entry for U+011E, which is not equal, and gives nullopt.
std::optional<char> Windows1254Byte(std::uint32_t codePoint) {
    if (codePoint < 0x80) return static_cast<char>(codePoint);
    const auto& reverse = Windows1254Reverse();
    const auto found = std::lower_bound(reverse.begin(), reverse.end(), codePoint,
                                        [](const auto& pair, std::uint32_t c) { return pair.first < c; });
    if (found == reverse.end() || found->first != codePoint) return std::nullopt;
    return found->second;
}

void AppendUtf8(std::uint32_t c, std::string& out);

// The UTF-8 of each Windows-1254 byte from 0x80 on, made once.
struct Utf8Form {
    // Three bytes are enough because the table's entries are 16-bit: U+20AC takes all three,
    // U+011F only two.
    std::array<char, 3> bytes{};
    std::size_t length = 0;
};

const std::array<Utf8Form, 128>& Windows1254Utf8() {
    static const std::array<Utf8Form, 128> kForms = [] {
        std::array<Utf8Form, 128> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            std::string utf8;
            AppendUtf8(kWindows1254High[i], utf8);
            std::copy(utf8.begin(), utf8.end(), made[i].bytes.begin());
            made[i].length = utf8.size();
        }
        return made;
    }();
    return kForms;
}

// The Windows-1254 byte of each code point below U+0800 ('?' where it has
// none), for the two-byte UTF-8 sequences.
const std::array<char, 0x800>& Windows1254OfTwoByteUtf8() {
    static const std::array<char, 0x800> kBytes = [] {
        std::array<char, 0x800> made{};
        // The index is the code point itself: made[0x131] is byte 0xFD, while U+0100 has no byte
        // and gets '?'.
        for (std::uint32_t c = 0; c < made.size(); ++c) made[c] = Windows1254Byte(c).value_or('?');
        return made;
    }();
    return kBytes;
}

// The lead byte carries the length and the top bits, each later byte six more: U+011F splits into
// 4 and 0x1F, written C4 9F. The value is not checked, so callers must pass a code point no higher
// than U+10FFFF and no surrogate.
void AppendUtf8(std::uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::uint32_t c, bool bigEndian, std::string& out) {
    auto unit = [&](std::uint32_t u) {
        const auto high = static_cast<char>(u >> 8);
        const auto low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    if (c < 0x10000) {
        unit(c);
    } else {
        // The 20 bits left after the subtraction are split ten and ten: U+1F600 leaves 0xF600,
        // written as the units D83D and DE00.
        c -= 0x10000;
        unit(0xD800 | (c >> 10));
        unit(0xDC00 | (c & 0x3FF));
    }
}

}  // namespace

std::size_t AsciiRunEnd(std::string_view text, std::size_t at) {
    // Eight bytes at a time: a file is mostly ASCII, and this is most of
    // the cost of converting it.
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
        // memcpy reads the word at any alignment, and the mask test gives the same result in
        // either byte order.
        std::memcpy(&word, text.data() + at, sizeof word);
        // Some byte of these eight is not ASCII; the byte loop below finds which one, and also
        // covers a tail shorter than eight.
        if ((word & kHighBits) != 0) break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    return at;
}

// The code point that starts at utf8[at], advancing `at` past it; a byte that
// starts no well-formed sequence is U+FFFD and one byte long.
std::uint32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
    // The caller must make sure that `at` is inside the text; this read does not check it.
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    const auto length = static_cast<std::size_t>(Utf8LeadOf(lead).length);
    // The length comes from the lead byte alone, so the end of the text is checked before the rest
    // is read. A sequence cut off there becomes U+FFFD.
    if (length > 1 && at + length <= utf8.size()) {
        Utf8Validator one;
        one.Feed(utf8.substr(at, length));
        if (one.Valid()) {
            // The mask drops the length bits: for C4 9F it is 0x1F and leaves 4, and (4 << 6) |
            // 0x1F gives U+011F.
            std::uint32_t c = lead & (0x7Fu >> length);
            for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
            at += length;
            return c;
        }
    }
    // Only one byte is passed, so a good character after a bad lead is still read: C4 41 gives
    // U+FFFD and then 'A'.
    ++at;
    return kReplacement;
}

// The comparison is exact, so "UTF-8" in capitals gives nullopt.
std::optional<Encoding> EncodingFromName(std::string_view name) {
    for (Encoding e : {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be, Encoding::Windows1254}) {
        // A loop over the few encodings reads plainer than std::find_if.
        // cppcheck-suppress useStlAlgorithm
        if (name == EncodingName(e)) return e;
    }
    return std::nullopt;
}

std::string_view EncodingName(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8: return "utf-8";
        case Encoding::Utf16Le: return "utf-16le";
        case Encoding::Utf16Be: return "utf-16be";
        case Encoding::Windows1254: return "windows-1254";
    }
    return "utf-8";
}

std::string_view ByteOrderMark(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8: return "\xEF\xBB\xBF";
        case Encoding::Utf16Le: return "\xFF\xFE";
        case Encoding::Utf16Be: return "\xFE\xFF";
        case Encoding::Windows1254: return "";
    }
    return "";
}

// The three marks differ in their first byte, so the order of the tries does not matter. `head`
// must hold a whole mark: EF BB alone matches none.
std::optional<Encoding> EncodingOfByteOrderMark(std::string_view head) {
    for (Encoding e : {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be}) {
        // A loop over the few encodings reads plainer than std::find_if.
        // cppcheck-suppress useStlAlgorithm
        if (head.starts_with(ByteOrderMark(e))) return e;
    }
    return std::nullopt;
}

// The open sequence is kept in the members, so a character may be split between calls. Once
// broken, the validator stays broken and ignores further bytes.
void Utf8Validator::Feed(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (broken_) return;
        // ASCII may be skipped only between sequences. Inside one, an ASCII byte is an error that
        // the range check below has to see.
        if (pending_ == 0) {
            at = AsciiRunEnd(bytes, at);
            if (at == bytes.size()) return;
        }
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (pending_ > 0) {
            if (b < low_ || b > high_) {
                broken_ = true;
                return;
            }
            // Only the byte right after the lead can have a narrower range, which is how overlong
            // forms and surrogates are refused; later bytes take the plain range again.
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            continue;
        }
        if (b < 0x80) continue;
        const Utf8Lead lead = Utf8LeadOf(b);
        // Length 0 marks a byte that cannot start a character, such as a stray continuation byte.
        if (lead.length == 0) {
            broken_ = true;
            return;
        }
        pending_ = lead.length - 1;
        low_ = lead.low;
        high_ = lead.high;
    }
}

// The way out for UTF-16 code points. The flag is cleared before the test, so only the very first
// one can be taken as a mark; a later U+FEFF is kept as text.
void Decoder::Emit(std::uint32_t codePoint, std::string& utf8) {
    const bool first = atStart_;
    atStart_ = false;
    if (first && codePoint == kByteOrderMark) {
        hadByteOrderMark_ = true;
        return;
    }
    AppendUtf8(codePoint, utf8);
}

void Decoder::Decode(std::string_view bytes, std::string& utf8) {
    switch (encoding_) {
        case Encoding::Utf8: {
            // Copied as it is; only a leading mark, perhaps split between
            // pieces, is looked at.
            const std::string_view mark = ByteOrderMark(Encoding::Utf8);
            // The count of matched bytes survives between calls, so EF in one piece and BB BF in
            // the next still make a mark. Matched bytes are held back, not written.
            while (atStart_ && !bytes.empty()) {
                if (bytes.front() != mark[static_cast<std::size_t>(utf8Matched_)]) {
                    // The held bytes were text after all: for EF BB 41, EF BB is written here, and
                    // 41, still in `bytes`, follows with the rest below.
                    utf8.append(mark.substr(0, static_cast<std::size_t>(utf8Matched_)));
                    atStart_ = false;
                    break;
                }
                bytes.remove_prefix(1);
                if (++utf8Matched_ == static_cast<int>(mark.size())) {
                    hadByteOrderMark_ = true;
                    atStart_ = false;
                }
            }
            utf8.append(bytes);
            return;
        }
        case Encoding::Windows1254: {
            // At most three bytes of UTF-8 for each, written in place.
            const std::size_t start = utf8.size();
            utf8.resize(start + 3 * bytes.size());
            // Taken after the resize, which may move the buffer.
            char* out = utf8.data() + start;
            const std::array<Utf8Form, 128>& forms = Windows1254Utf8();
            for (const char c : bytes) {
                const auto b = static_cast<unsigned char>(c);
                if (b < 0x80) {
                    *out++ = c;
                    continue;
                }
                const Utf8Form& form = forms[b - 0x80U];
                // All three bytes are copied whatever the length, a fixed size being cheap. Room
                // for three was reserved for each input byte, and the surplus is overwritten by
                // the next character or cut off by the final resize.
                std::memcpy(out, form.bytes.data(), form.bytes.size());
                out += form.length;
            }
            utf8.resize(static_cast<std::size_t>(out - utf8.data()));
            if (!bytes.empty()) atStart_ = false;
            return;
        }
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            for (const char ch : bytes) {
                const auto b = static_cast<unsigned char>(ch);
                // -1 means that no byte is waiting; 0 could not, as it is a valid half of a unit.
                if (oddByte_ < 0) {
                    oddByte_ = b;
                    continue;
                }
                // The waiting byte came first, so it is the low half in little-endian: 1F 01 there
                // and 01 1F in big-endian both give 0x011F.
                const std::uint32_t unit =
                    encoding_ == Encoding::Utf16Le
                        ? (static_cast<std::uint32_t>(b) << 8) | static_cast<std::uint32_t>(oddByte_)
                        : (static_cast<std::uint32_t>(oddByte_) << 8) | b;
                oddByte_ = -1;
                if (highSurrogate_ != 0) {
                    const std::uint32_t high = highSurrogate_;
                    // Cleared before the test, so that a unit that does not complete the pair is
                    // then handled below in its own right.
                    highSurrogate_ = 0;
                    if (unit >= 0xDC00 && unit <= 0xDFFF) {
                        // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
                        Emit(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), utf8);
                        continue;
                    }
                    Emit(kReplacement, utf8);  // a high surrogate without its pair
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // Held back, because its other half may only arrive with the next piece.
                    highSurrogate_ = unit;
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    Emit(kReplacement, utf8);
                } else {
                    Emit(unit, utf8);
                }
            }
            return;
    }
}

void Decoder::Finish(std::string& utf8) {
    // Still at the start means that the input ended before a full mark or any other byte was seen.
    // EF BB alone is given back unchanged; with nothing matched, nothing is added.
    if (encoding_ == Encoding::Utf8 && atStart_) {
        utf8.append(ByteOrderMark(Encoding::Utf8).substr(0, static_cast<std::size_t>(utf8Matched_)));
    }
    // A waiting surrogate and an odd byte together become a single U+FFFD.
    if (highSurrogate_ != 0 || oddByte_ >= 0) Emit(kReplacement, utf8);
    highSurrogate_ = 0;
    oddByte_ = -1;
    atStart_ = false;
}

void Encode(std::string_view utf8, Encoding encoding, std::string& bytes) {
    if (encoding == Encoding::Utf8) {
        bytes.append(utf8);
        return;
    }
    if (encoding == Encoding::Windows1254) {
        // One byte at most for each byte of UTF-8, written in place: this
        // is most of the cost of answering a Windows-1254 roster.
        const std::size_t start = bytes.size();
        bytes.resize(start + utf8.size());
        char* out = bytes.data() + start;
        const std::array<char, 0x800>& twoByte = Windows1254OfTwoByteUtf8();
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t ascii = AsciiRunEnd(utf8, at);
            std::memcpy(out, utf8.data() + at, ascii - at);
            out += ascii - at;
            at = ascii;
            if (at == utf8.size()) break;
            const auto lead = static_cast<unsigned char>(utf8[at]);
            // The Turkish letters are two-byte sequences: looked up at once.
            const auto trail = at + 1 < utf8.size() ? static_cast<unsigned char>(utf8[at + 1]) : 0U;
            // A missing second byte was read as 0, which is no continuation, so a cut sequence
            // takes the slower path and becomes '?'. C4 9F is looked up at 0x11F and gives byte
            // 0xF0.
            if (Utf8LeadOf(lead).length == 2 && IsUtf8Continuation(trail)) {
                *out++ = twoByte[((lead & 0x1FU) << 6) | (trail & 0x3FU)];
                at += 2;
                continue;
            }
            *out++ = Windows1254Byte(NextCodePoint(utf8, at)).value_or('?');
        }
        // Cuts the room that multi-byte characters left unused.
        bytes.resize(static_cast<std::size_t>(out - bytes.data()));
        return;
    }
    for (std::size_t at = 0; at < utf8.size();) {
        // A malformed byte arrives here as U+FFFD and is written as that character.
        AppendUtf16(NextCodePoint(utf8, at), encoding == Encoding::Utf16Be, bytes);
    }
}

bool Representable(std::string_view utf8, Encoding encoding) {
    if (encoding != Encoding::Windows1254) return true;  // the Unicode forms hold every character
    for (std::size_t at = 0; at < utf8.size();) {
        // A malformed byte reads as U+FFFD, which Windows-1254 lacks, so such text counts as not
        // representable.
        if (!Windows1254Byte(NextCodePoint(utf8, at))) return false;
    }
    return true;
}

}  // namespace tavlora::cli
