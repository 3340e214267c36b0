// FormatScore on arbitrary double bits, precision, digits and mark.
// Properties, beyond not crashing:
//   - the text matches the grammar of its form (words for non-finite values,
//     the fixed form for integer parts of at most `precision` digits, the
//     scientific form otherwise), with the mark where the form puts it;
//   - it reads back (as a C number, mark swapped for '.') to a value within
//     half a unit of the cut position of the exact 18-digit decimal form,
//     checked in exact decimal arithmetic, and with the value's sign;
//   - it equals the independent long double model's text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "format_score.h"
#include "fuzz_support.h"
#include "x87_reference.h"

namespace {

// An exact decimal: digits (no sign, possibly with leading zeros) times 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// |a| - |b| as decimal digits at a common exponent; both are given at `scale`.
std::string Rescaled(const Decimal& d, int scale) {
    std::string s = d.digits.empty() ? "0" : d.digits;
    s.append(static_cast<std::size_t>(d.exponent - scale), '0');
    return s;
}

int CompareMagnitude(std::string a, std::string b) {
    const auto strip = [](std::string& s) {
        const std::size_t first = s.find_first_not_of('0');
        s = first == std::string::npos ? "0" : s.substr(first);
    };
    strip(a);
    strip(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string Add(const std::string& a, const std::string& b) {
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int sum = x + y + carry;
        out.insert(out.begin(), static_cast<char>('0' + sum % 10));
        carry = sum / 10;
    }
    return out;
}

// a - b for a >= b.
std::string Subtract(const std::string& a, const std::string& b) {
    std::string out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int x = a[a.size() - 1 - i] - '0' - borrow;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        borrow = x < y ? 1 : 0;
        x = x + 10 * borrow - y;
        out.insert(out.begin(), static_cast<char>('0' + x));
    }
    return out;
}

// |a - b| <= 5 * 10^(unit - 1), exactly.
bool WithinHalfUnit(const Decimal& a, const Decimal& b, int unit) {
    const int scale = std::min({a.exponent, b.exponent, unit - 1});
    const std::string x = Rescaled(a, scale);
    const std::string y = Rescaled(b, scale);
    std::string difference;
    if (a.negative == b.negative) {
        difference = CompareMagnitude(x, y) >= 0 ? Subtract(x, y) : Subtract(y, x);
    } else {
        difference = Add(x, y);
    }
    const Decimal half{false, "5", unit - 1};
    return CompareMagnitude(difference, Rescaled(half, scale)) <= 0;
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the text back as a Decimal and checks its grammar; `error` says why not.
bool ReadText(std::string_view text, std::string_view mark, int precision, int digits, Decimal& shown,
              std::string& error) {
    shown = Decimal{};
    if (text.starts_with('-')) {
        shown.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('E');
    if (e == std::string_view::npos) {
        // Fixed: integer part, then the mark and exactly `digits` decimals if digits > 0.
        std::string_view integer = text;
        std::string_view fraction;
        if (digits > 0) {
            const std::size_t at = text.find(mark);
            if (at == std::string_view::npos) return error = "fixed form without its mark", false;
            integer = text.substr(0, at);
            fraction = text.substr(at + mark.size());
            if (static_cast<int>(fraction.size()) != digits) return error = "wrong number of decimals", false;
        }
        if (integer.empty() || !AllDigits(integer) || !AllDigits(fraction)) return error = "not digits", false;
        if (integer.size() > 1 && integer[0] == '0') return error = "leading zero", false;
        if (static_cast<int>(integer.size()) > precision) return error = "integer part beyond precision", false;
        shown.digits = std::string(integer) + std::string(fraction);
        shown.exponent = -static_cast<int>(fraction.size());
        const std::size_t first = shown.digits.find_first_not_of('0');
        if (first == std::string::npos) {
            if (shown.negative) return error = "signed zero", false;
        } else {
            const std::size_t last = shown.digits.find_last_not_of('0');
            if (static_cast<int>(last - first + 1) > precision) return error = "too many significant digits", false;
        }
        return true;
    }
    // Scientific: d[mark ddd]E[-]exponent, no trailing zero in the mantissa.
    const std::string_view mantissa = text.substr(0, e);
    std::string_view exponent = text.substr(e + 1);
    if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return error = "bad first digit", false;
    std::string significand(1, mantissa[0]);
    if (mantissa.size() > 1) {
        if (!mantissa.substr(1).starts_with(mark)) return error = "mantissa without mark", false;
        const std::string_view rest = mantissa.substr(1 + mark.size());
        if (rest.empty() || !AllDigits(rest) || rest.back() == '0') return error = "bad mantissa digits", false;
        significand += rest;
    }
    if (static_cast<int>(significand.size()) > precision) return error = "too many significant digits", false;
    const bool negativeExponent = exponent.starts_with('-');
    if (negativeExponent) exponent.remove_prefix(1);
    if (exponent.empty() || !AllDigits(exponent) || exponent.size() > 4) return error = "bad exponent", false;
    const int wantedLength = digits <= 4 ? digits : 0;
    if (exponent.size() > 1 && exponent[0] == '0' && static_cast<int>(exponent.size()) > wantedLength) {
        return error = "exponent zero-padded beyond digits", false;
    }
    if (static_cast<int>(exponent.size()) < wantedLength) return error = "exponent not padded", false;
    const int e10 =
        (negativeExponent ? -1 : 1) * static_cast<int>(std::strtol(std::string(exponent).c_str(), nullptr, 10));
    if (e10 + 1 <= precision) return error = "scientific form for a small integer part", false;
    shown.digits = significand;
    shown.exponent = e10 - static_cast<int>(significand.size()) + 1;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto bits = input.ConsumeIntegral<std::uint64_t>();
    const int precisionArgument = input.ConsumeIntegral<int>();
    const int digitsArgument = input.ConsumeIntegralInRange<int>(-3, 20);
    const std::string rawMark = fuzz::PickMark(input.ConsumeIntegral<std::uint8_t>());
    // The grammar check needs a mark that no digit, sign or 'E' can be taken for.
    const bool plainMark = rawMark.find_first_of("0123456789-E") == std::string::npos && !rawMark.empty();
    const std::string mark = plainMark ? rawMark : ",";

    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = tavlora::FormatScore(value, precisionArgument, digitsArgument, mark);

    const int precision = std::clamp(precisionArgument, 2, 18);
    const int digits = std::clamp(digitsArgument, 0, 18);

    if (std::isnan(value)) {
        FUZZ_CHECK(text == "NAN", "NaN gave '%s'", text.c_str());
        return 0;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value < 0 ? "-INF" : "INF"), "infinity gave '%s'", text.c_str());
        return 0;
    }

    Decimal shown;
    std::string error;
    FUZZ_CHECK(ReadText(text, mark, precision, digits, shown, error), "'%s' for %a (%d, %d): %s", text.c_str(), value,
               precision, digits, error.c_str());

    // The exact 18-digit form: glibc's %.17e is correctly rounded, ties to even.
    Decimal exact;
    int unit = -digits;
    if (value != 0.0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
        exact.negative = std::signbit(value);
        exact.digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
        const int n = static_cast<int>(std::strtol(buffer + 20, nullptr, 10)) + 1;  // magnitude = 0.D x 10^n
        exact.exponent = n - 18;
        unit = std::max(-digits, n - precision);
        FUZZ_CHECK(!shown.negative || exact.negative, "'%s' has a sign %a lacks", text.c_str(), value);
    }
    FUZZ_CHECK(WithinHalfUnit(exact, shown, unit), "'%s' for %a (%d, %d) is not within half of 1e%d", text.c_str(),
               value, precision, digits, unit);

    // As a C number (mark swapped for '.'), the text reads whole and keeps the sign.
    std::string cText = text;
    if (const std::size_t at = cText.find(mark); at != std::string::npos) cText.replace(at, mark.size(), ".");
    char* end = nullptr;
    const double readBack = std::strtod(cText.c_str(), &end);
    FUZZ_CHECK(end == cText.c_str() + cText.size(), "'%s' does not read whole", cText.c_str());
    FUZZ_CHECK(readBack == 0.0 || std::signbit(readBack) == std::signbit(value), "'%s' lost the sign of %a",
               text.c_str(), value);

    if constexpr (x87ref::kX87Available) {
        const std::string model = x87ref::Format(value, precision, digits, mark);
        FUZZ_CHECK(text == model, "engine '%s', model '%s' for %a (%d, %d)", text.c_str(), model.c_str(), value,
                   precision, digits);
    }
    return 0;
}
