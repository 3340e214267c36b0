// An independent model of the whole calculation (parse, standard scores,
// composites, formatting) in the processor's own 80-bit `long double`. It is
// the oracle that differential tests and fuzzers compare the engine against,
// so it shares no code with the engine and is written for plain obviousness,
// not speed. It is only meaningful where `long double` is the x87 extended
// format (kX87Available); elsewhere its results mean nothing and callers skip.
//
// Every arithmetic step below is one `long double` operation written as its
// own statement, so each is rounded once to a 64-bit significand (the x87
// default precision on the platforms where kX87Available holds); a store point
// is a cast to double. Overflow shows up as an infinity, since the process
// runs with the default masked exceptions; infinities are found from the bits
// (float_bits.h), so the model holds in a -ffast-math build too.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "float_bits.h"

namespace x87ref {

inline constexpr bool kX87Available =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

inline const std::string kOverflowMessage = "Floating point overflow";

inline std::string ConvertErrorMessage(std::string_view text) {
    std::string message = "'";
    message.append(text).append("' is not a valid floating point value");
    return message;
}

// ---------------------------------------------------------------------------
// Powers of ten, each the extended value nearest to the exact power. The
// compiler rounds decimal literals correctly, so each literal is that value.

#define X87REF_P10(k) 1e##k##L
inline constexpr std::array<long double, 32> kPow10Units = {
    X87REF_P10(0),  X87REF_P10(1),  X87REF_P10(2),  X87REF_P10(3),  X87REF_P10(4),  X87REF_P10(5),  X87REF_P10(6),
    X87REF_P10(7),  X87REF_P10(8),  X87REF_P10(9),  X87REF_P10(10), X87REF_P10(11), X87REF_P10(12), X87REF_P10(13),
    X87REF_P10(14), X87REF_P10(15), X87REF_P10(16), X87REF_P10(17), X87REF_P10(18), X87REF_P10(19), X87REF_P10(20),
    X87REF_P10(21), X87REF_P10(22), X87REF_P10(23), X87REF_P10(24), X87REF_P10(25), X87REF_P10(26), X87REF_P10(27),
    X87REF_P10(28), X87REF_P10(29), X87REF_P10(30), X87REF_P10(31)};
inline constexpr std::array<long double, 16> kPow10Thirty2s = {
    X87REF_P10(0),   X87REF_P10(32),  X87REF_P10(64),  X87REF_P10(96),  X87REF_P10(128), X87REF_P10(160),
    X87REF_P10(192), X87REF_P10(224), X87REF_P10(256), X87REF_P10(288), X87REF_P10(320), X87REF_P10(352),
    X87REF_P10(384), X87REF_P10(416), X87REF_P10(448), X87REF_P10(480)};
// These literals exceed the range of double, but not that of long double;
// on a platform without x87 they would be infinite, which kX87Available guards.
inline const std::array<long double, 10> kPow10FiveTwelves = {
    X87REF_P10(0),    X87REF_P10(512),  X87REF_P10(1024), X87REF_P10(1536), X87REF_P10(2048),
    X87REF_P10(2560), X87REF_P10(3072), X87REF_P10(3584), X87REF_P10(4096), X87REF_P10(4608)};
#undef X87REF_P10

// ---------------------------------------------------------------------------
// Parsing: grammar, then digit-by-digit value.

struct ParseResult {
    bool ok = false;
    long double value = 0.0L;
};

inline ParseResult Parse(std::string_view text, std::string_view mark) {
    // The scan stops at the first NUL, as for a C string.
    const std::string_view s = text.substr(0, text.find('\0'));
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };

    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string digits;  // integer digits then fraction digits
    while (isDigit(i)) digits += s[i++];
    bool tookMark = false;
    int fractionDigits = 0;
    if (s.substr(i).starts_with(mark)) {
        tookMark = true;
        i += mark.size();
        while (isDigit(i)) {
            digits += s[i++];
            ++fractionDigits;
        }
    }
    if (digits.empty() && !tookMark) return {};
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        while (isDigit(i) && exponent < 500) exponent = exponent * 10 + (s[i++] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    if (i != s.size()) return {};

    long double a = 0.0L;
    for (char digit : digits) {
        a = a * 10.0L;
        a = a + static_cast<long double>(digit - '0');
    }
    // Overflow is checked before the scale: a text whose digits overflow fails
    // even when its scale would then make the value zero (",999...9" with
    // more than 4932 nines).
    if (!floatbits::IsFinite(a)) return {};
    const long scale = static_cast<long>(exponent) - fractionDigits;
    if (scale <= -5120) {
        a = 0.0L;
    } else if (scale != 0) {
        const long n = scale < 0 ? -scale : scale;
        const long units = n % 32;
        const long thirty2s = (n / 32) % 16;
        const long fiveTwelves = n / 512;
        const long double factors[3] = {kPow10Units[static_cast<std::size_t>(units)],
                                        kPow10Thirty2s[static_cast<std::size_t>(thirty2s)],
                                        kPow10FiveTwelves[static_cast<std::size_t>(fiveTwelves)]};
        const bool used[3] = {true, thirty2s != 0, fiveTwelves != 0};
        for (int k = 0; k < 3; ++k) {
            if (!used[k]) continue;
            if (scale > 0) {
                a = a * factors[k];
            } else {
                a = a / factors[k];
            }
        }
    }
    // An infinity from scaling can only come from an overflowing step, and no
    // later step (multiplying or dividing by a finite power) undoes it.
    if (!floatbits::IsFinite(a)) return {};
    // copysign, not -a: a -ffast-math build may drop the sign of a zero.
    if (negative) a = std::copysign(a, -1.0L);
    return {true, a};
}

// ---------------------------------------------------------------------------
// The scoring model.

struct SectionModel {
    long double mean;
    long double deviation;
};
inline constexpr std::array<SectionModel, 3> kSections = {{{21.99L, 10.49L}, {15.82L, 11.43L}, {53.26L, 15.93L}}};

struct CompositeModel {
    long double w1, w2, w3, centre;
};
inline constexpr std::array<CompositeModel, 3> kComposites = {{
    {0.3L, 0.4L, 0.3L, 47.88L},    // quantitative
    {0.2L, 0.1L, 0.7L, 48.31L},    // verbal
    {0.25L, 0.25L, 0.5L, 47.85L},  // equal-weight
}};

// Rounds to double at a store point; nullopt when the result is beyond the
// largest finite double (the conversion gives an infinity exactly then).
inline std::optional<double> Store(long double value) {
    const double stored = static_cast<double>(value);
    if (!floatbits::IsFinite(stored)) return std::nullopt;
    return stored;
}

inline std::optional<double> StandardScore(long double net, int section) {
    const SectionModel& m = kSections[static_cast<std::size_t>(section - 1)];
    long double v = net - m.mean;
    v = v / m.deviation;
    v = v * 10.0L;
    v = v + 50.0L;
    return Store(v);
}

// kind: 0 quantitative, 1 verbal, 2 equal-weight.
inline std::optional<double> CompositeScore(double t1, double t2, double t3, int kind) {
    const CompositeModel& c = kComposites[static_cast<std::size_t>(kind)];
    const long double p1 = c.w1 * static_cast<long double>(t1);
    const long double p2 = c.w2 * static_cast<long double>(t2);
    long double s = p1 + p2;
    const long double p3 = c.w3 * static_cast<long double>(t3);
    s = s + p3;
    const std::optional<double> w = Store(s);
    if (!w) return std::nullopt;
    long double v = static_cast<long double>(*w) - c.centre;
    v = v * 2.0L;
    v = v - 10.49L;
    v = v * 30.0L;
    v = v / 27.51L;
    v = v + 70.0L;
    return Store(v);
}

// ---------------------------------------------------------------------------
// Formatting, from glibc's exact %.17e (18 significant digits, ties to even).

inline std::string Format(double value, int precision, int digits, std::string_view mark) {
    if (floatbits::IsNaN(value)) return "NAN";
    if (floatbits::IsInf(value)) return floatbits::SignBit(value) ? "-INF" : "INF";
    precision = precision < 2 ? 2 : (precision > 18 ? 18 : precision);

    bool negative = false;
    std::string shown;  // significant digits without trailing zeros; empty for zero
    int n = 0;          // value = 0.shown x 10^n
    if (value != 0.0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
        // buffer: d.ddddddddddddddddde[+-]x..x
        std::string d18 = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
        const int n18 = std::atoi(buffer + 20) + 1;
        const int keep = std::min(n18 + digits, precision);
        if (keep >= 0) {
            // The first `keep` digits as one integer, rounded half up by the next.
            std::uint64_t q = 0;
            for (int k = 0; k < keep; ++k)
                q = q * 10 + static_cast<std::uint64_t>(d18[static_cast<std::size_t>(k)] - '0');
            if (keep < 18 && d18[static_cast<std::size_t>(keep)] >= '5') ++q;
            if (q != 0) {
                std::string qs = std::to_string(q);
                // q has `keep` digits, or keep + 1 when the carry ran past the first.
                n = n18 + static_cast<int>(qs.size()) - keep;
                while (!qs.empty() && qs.back() == '0') qs.pop_back();
                shown = qs;
                negative = value < 0;
            }
        }
    }

    const auto digitAt = [&](int k) {
        return k < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(k)] : '0';
    };
    std::string out = negative ? "-" : "";
    if (n > precision) {
        out += shown[0];
        if (shown.size() > 1) out += std::string(mark) + shown.substr(1);
        out += 'E';
        std::string exponent = std::to_string(n - 1);
        if (digits >= 0 && digits <= 4) {
            const auto width = static_cast<std::size_t>(digits);
            if (exponent.size() < width) exponent = std::string(width - exponent.size(), '0') + exponent;
        }
        return out + exponent;
    }
    if (n <= 0) {
        out += '0';
    } else {
        for (int k = 0; k < n; ++k) out += digitAt(k);
    }
    if (digits > 0) {
        out += mark;
        // Decimal position j (1-based) holds digit n + j - 1 of the string.
        for (int j = 1; j <= digits; ++j) {
            const int k = n + j - 1;
            out += k < 0 ? '0' : digitAt(k);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// The whole calculation, in the order the engine reads and writes fields.

struct Outcome {
    std::array<std::optional<std::string>, 3> outputs;  // texts written, in order
    std::optional<std::string> error;                   // message of the error that ended it
};

inline Outcome Calculate(const std::array<std::string_view, 3>& nets, std::string_view mark) {
    Outcome outcome;
    std::array<double, 3> t{};
    for (int k = 0; k < 3; ++k) {
        const ParseResult parsed = Parse(nets[static_cast<std::size_t>(k)], mark);
        if (!parsed.ok) {
            outcome.error = ConvertErrorMessage(nets[static_cast<std::size_t>(k)]);
            return outcome;
        }
        const std::optional<double> score = StandardScore(parsed.value, k + 1);
        if (!score) {
            outcome.error = kOverflowMessage;
            return outcome;
        }
        t[static_cast<std::size_t>(k)] = *score;
    }
    for (int kind = 0; kind < 3; ++kind) {
        const std::optional<double> score = CompositeScore(t[0], t[1], t[2], kind);
        if (!score) {
            outcome.error = kOverflowMessage;
            return outcome;
        }
        outcome.outputs[static_cast<std::size_t>(kind)] = Format(*score, 4, 3, mark);
    }
    return outcome;
}

}  // namespace x87ref
