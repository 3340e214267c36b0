// ParseNet works in two stages: one pass over the bytes checks the grammar
// and finds the digit runs, then the conversion builds the value with the
// Extended operations in a fixed order. The parser itself never rounds; every
// rounding happens inside an Extended operation, so the bits do not depend on
// the processor or its floating-point mode (none is touched here).
#include "parse_net.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "decimal_mark.h"
#include "errors.h"
#include "powers_of_ten.h"
#include "wide_powers_of_ten.h"

namespace tavlora {
namespace {

// What the scan found in an accepted text.
struct ScannedNet {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;  // X of the grammar below, |X| <= 4999
};

// Exponent digits are read only while X is below this; so X never exceeds
// 4999 and any further digit is left over and fails the text.
constexpr int kExponentStop = 500;

// S at or below this makes the value zero; above it, |S| splits into
// 512 c + 32 b + a with c <= 9, within the tables.
constexpr std::int64_t kZeroScale = -5120;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view DigitRun(std::string_view text, std::size_t& pos) {
    const std::size_t begin = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return text.substr(begin, pos - begin);
}

// The accepted text, byte by byte, left to right (blank is 0x20 only; the
// text ends at its end or at its first NUL, whichever comes first):
//
//   net      = blank* [sign] digits* [mark digits*] [exponent] blank*
//              (the digits before the mark and the mark itself not both absent)
//   sign     = '+' | '-'
//   exponent = ('E' | 'e') [sign] digits*   (digits read into X while X < 500)
//
// `mark` is the decimal mark's bytes; the other of '.' and ',' is no
// character of the grammar and fails like a letter.
std::optional<ScannedNet> ScanNet(std::string_view text, std::string_view mark) {
    ScannedNet net;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        net.negative = text[pos] == '-';
        ++pos;
    }
    net.integerDigits = DigitRun(text, pos);
    bool tookMark = false;
    if (mark.size() == 1 ? pos < text.size() && text[pos] == mark[0] : text.substr(pos).starts_with(mark)) {
        tookMark = true;
        pos += mark.size();
        net.fractionDigits = DigitRun(text, pos);
    }
    if (net.integerDigits.empty() && !tookMark) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        int x = 0;
        while (pos < text.size() && IsDigit(text[pos]) && x < kExponentStop) {
            x = x * 10 + (text[pos] - '0');
            ++pos;
        }
        net.exponent = negativeExponent ? -x : x;
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // A NUL ends the text: no character of the grammar is one (nor is any
    // byte of a mark), so the scan stops at the first NUL by itself.
    if (pos != text.size() && text[pos] != '\0') return std::nullopt;
    return net;
}

// The digits 0..9 as Extended values, made once.
const std::array<Extended, 10>& DigitValues() {
    static const std::array<Extended, 10> kValues = [] {
        std::array<Extended, 10> v{};
        for (std::size_t d = 0; d < v.size(); ++d) v[d] = ExtendedFromUint64(d);
        return v;
    }();
    return kValues;
}

// The one failure of ParseNet, for bad syntax and overflow alike. The text is
// quoted whole as it was passed in, a NUL and whatever follows it included:
// nothing is trimmed, escaped or shortened.
[[noreturn]] void FailConversion(std::string_view text) {
    static constexpr std::string_view kTail = "' is not a valid floating point value";
    std::string message;
    message.reserve(text.size() + kTail.size() + 1);
    message += '\'';
    message += text;
    message += kTail;
    throw EConvertError(std::move(message));
}

// An infinite intermediate result is an overflow of the extended range.
Extended Checked(Extended value, std::string_view text) {
    if (ExtendedIsInf(value)) FailConversion(text);
    return value;
}

// A = A * 10 + d for every digit, each operation rounded; no digit is dropped.
Extended Accumulate(Extended a, std::string_view digits, std::string_view text) {
    const Extended ten = kPowersOfTenSmall[1];
    const auto& values = DigitValues();
    for (const char c : digits) {
        a = Checked(ExtendedMul(a, ten), text);
        a = Checked(ExtendedAdd(a, values[static_cast<std::size_t>(c - '0')]), text);
    }
    return a;
}

// The integer and fraction digits as one run, A = A * 10 + d throughout. As
// long as A stays below 2^64 every one of those operations is exact, so the
// digits are gathered in an integer until the next one could pass 2^64 and
// only the rest goes through the Extended operations: the same bits, fewer
// operations for the texts people type.
// `whole` is set to the digits read as one integer when all of them fit.
Extended AccumulateDigits(std::string_view integerDigits, std::string_view fractionDigits, std::string_view text,
                          std::optional<std::uint64_t>& whole) {
    constexpr std::uint64_t kLastSafe = (UINT64_MAX - 9) / 10;  // A * 10 + 9 still fits
    std::uint64_t exact = 0;
    std::size_t taken = 0;
    const std::size_t total = integerDigits.size() + fractionDigits.size();
    const auto digitAt = [&](std::size_t i) {
        return i < integerDigits.size() ? integerDigits[i] : fractionDigits[i - integerDigits.size()];
    };
    while (taken < total && exact <= kLastSafe) {
        exact = exact * 10 + static_cast<std::uint64_t>(digitAt(taken) - '0');
        ++taken;
    }
    Extended a = ExtendedFromUint64(exact);
    if (taken == total) {
        whole = exact;
        return a;
    }
    if (taken < integerDigits.size()) {
        a = Accumulate(a, integerDigits.substr(taken), text);
        taken = integerDigits.size();
    }
    return Accumulate(a, fractionDigits.substr(taken - integerDigits.size()), text);
}

// Multiplies (S > 0) or divides (S < 0) by 10^|S|, split as 512 c + 32 b + a
// and applied small factor first; S <= -5120 gives zero.
Extended Scale(Extended value, std::int64_t s, std::string_view text) {
    if (s == 0) return value;
    if (s <= kZeroScale) return Extended{};
    const bool up = s > 0;
    const auto n = static_cast<std::size_t>(up ? s : -s);
    const auto apply = [&](Extended factor) {
        value = Checked(up ? ExtendedMul(value, factor) : ExtendedDiv(value, factor), text);
    };
    apply(kPowersOfTenSmall[n % 32]);
    if (const std::size_t b = (n / 32) % 16; b != 0) apply(kPowersOfTenMedium[b]);
    if (const std::size_t c = n / 512; c != 0) apply(kPowersOfTenLarge[c]);
    return value;
}

// The inverse of 5^k modulo 2^64 (5 is odd, so it has one): Newton's
// iteration x = x (2 - d x) doubles the correct low bits each step, from the
// three that d itself gives.
constexpr std::uint64_t InverseModulo2To64(std::uint64_t d) {
    std::uint64_t x = d;
    for (int step = 0; step < 5; ++step) x *= 2 - d * x;
    return x;
}

constexpr std::array<std::uint64_t, kPowersOfFive.size()> InversesOfFive() {
    std::array<std::uint64_t, kPowersOfFive.size()> inverses{};
    for (std::size_t k = 0; k < inverses.size(); ++k) inverses[k] = InverseModulo2To64(kPowersOfFive[k]);
    return inverses;
}

constexpr std::array<std::uint64_t, kPowersOfFive.size()> kInversesOfFive = InversesOfFive();

// A / 10^k when it is exact, for an integer A and 1 <= k <= 27: where 5^k
// divides A, A / 10^k = (A / 5^k) * 2^-k, a normal value the format holds
// exactly, so the correctly rounded quotient is that value; the division by
// the factor 10^k then gives the same bits. Nets with decimals (12,5 or
// 37,75) mostly take this way. 5^k divides A exactly when A times the
// inverse of 5^k, modulo 2^64, is at most (2^64 - 1) / 5^k, and that product
// is then the quotient: two multiplications instead of two divisions. The
// factor 2^-k only lowers the exponent of the quotient's (exact) value, which
// stays far inside the normal range, so no operation is needed for it.
std::optional<Extended> ExactQuotient(std::uint64_t a, std::size_t k) {
    if (k == 0 || k >= kPowersOfFive.size()) return std::nullopt;
    const std::uint64_t quotient = a * kInversesOfFive[k];
    if (quotient > UINT64_MAX / kPowersOfFive[k]) return std::nullopt;
    const Extended value = ExtendedFromUint64(quotient);
    if (ExtendedIsZero(value)) return value;
    return Extended{value.signif, static_cast<std::uint16_t>(value.signExp - k)};
}

}  // namespace

Extended ParseNet(std::string_view text, std::string_view decimalMark) {
    // A mark that is not one UTF-8 character is taken as "." (as DecimalMarkFromSymbol
    // rules); an empty one would otherwise match anywhere.
    std::string checkedMark;
    const std::string_view mark = UsableDecimalMark(decimalMark, checkedMark);
    const std::optional<ScannedNet> net = ScanNet(text, mark);
    if (!net) FailConversion(text);

    std::optional<std::uint64_t> whole;
    Extended a = AccumulateDigits(net->integerDigits, net->fractionDigits, text, whole);
    const std::int64_t s = net->exponent - static_cast<std::int64_t>(net->fractionDigits.size());
    const std::optional<Extended> exact =
        whole && s < 0 ? ExactQuotient(*whole, static_cast<std::size_t>(-s)) : std::nullopt;
    a = exact ? *exact : Scale(a, s, text);
    return net->negative ? ExtendedNegate(a) : a;
}

}  // namespace tavlora
