// ParseNet on arbitrary bytes with an arbitrary mark. The first input byte
// picks the mark, the rest is the text. Properties, beyond not crashing:
//   - an accepted text gives a finite, canonically encoded value;
//   - a rejected text raises EConvertError quoting the whole text, and
//     nothing else escapes;
//   - a text of at most 19 digits and no exponent gives exactly the nearest
//     extended value, found here by exact integer arithmetic;
//   - where long double is the x87 format, acceptance and every bit agree
//     with the independent long double model of the conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "decimal_mark.h"
#include "errors.h"
#include "fuzz_support.h"
#include "parse_net.h"
#include "x87_reference.h"

namespace {

struct PlainDigits {
    bool ok = false;  // the text is [blanks][sign]digits[mark digits][blanks], no exponent
    bool negative = false;
    std::string digits;
    int fractionDigits = 0;
};

// Re-reads an accepted text only to see whether it is a plain decimal; the
// grammar itself is ParseNet's to check.
PlainDigits ReadPlain(std::string_view text, std::string_view mark) {
    PlainDigits plain;
    text = text.substr(0, text.find('\0'));
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.negative = text[i++] == '-';
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain.digits += text[i++];
    if (text.substr(i).starts_with(mark)) {
        i += mark.size();
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            plain.digits += text[i++];
            ++plain.fractionDigits;
        }
    }
    while (i < text.size() && text[i] == ' ') ++i;
    plain.ok = i == text.size();
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rawMark = fuzz::PickMark(data[0]);
    const std::string mark = tavlora::DecimalMarkFromSymbol(rawMark);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    bool accepted = false;
    tavlora::Extended value;
    try {
        value = tavlora::ParseNet(text, rawMark);
        accepted = true;
    } catch (const tavlora::EConvertError& error) {
        const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
        FUZZ_CHECK(error.Message() == expected, "message of %zu bytes differs", error.Message().size());
    }

    if (accepted) {
        FUZZ_CHECK(tavlora::ExtendedIsFinite(value), "result %s", fuzz::Describe(value).c_str());
        FUZZ_CHECK(fuzz::IsCanonical(value), "result %s", fuzz::Describe(value).c_str());

        const PlainDigits plain = ReadPlain(text, mark);
        if (plain.ok && plain.digits.size() <= 19) {
            std::uint64_t digits = 0;
            for (const char c : plain.digits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            const tavlora::Extended nearest = fuzz::NearestExtended(plain.negative, digits, plain.fractionDigits);
            FUZZ_CHECK(value == nearest, "got %s, nearest is %s", fuzz::Describe(value).c_str(),
                       fuzz::Describe(nearest).c_str());
        }
    }

    if constexpr (x87ref::kX87Available) {
        const x87ref::ParseResult model = x87ref::Parse(text, mark);
        FUZZ_CHECK(model.ok == accepted, "engine %s, model %s", accepted ? "accepts" : "rejects",
                   model.ok ? "accepts" : "rejects");
        if (accepted) {
            const tavlora::Extended expected = fuzz::FromLongDouble(model.value);
            FUZZ_CHECK(value == expected, "engine %s, model %s", fuzz::Describe(value).c_str(),
                       fuzz::Describe(expected).c_str());
        }
    }
    return 0;
}
