// The whole calculation as a native program would write it for speed, in the
// processor's x87 `long double`: the speed baseline that the engine is
// measured against. It follows the engine's rules step for step (the same
// grammar, the digits gathered in an integer while that is exact, the same
// scaling factors in the same order, every step one `long double` operation,
// the same stores to double, and the same formatting rule: 18 significant
// digits by std::to_chars, then the cut with ties going up), so its texts are
// byte for byte the engine's. It shares no code with the engine and is no
// test oracle (tests/support/x87_reference.h is that, written for
// obviousness): it is written the way one would write it to be fast.
//
// Only for a `long double` that is the x87 format; the build includes it on
// x86 alone.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace x87baseline {

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "the baseline computes in the x87 extended format");

#define X87BASELINE_P10(k) 1e##k##L
inline constexpr std::array<long double, 32> kPowersSmall = {
    X87BASELINE_P10(0),  X87BASELINE_P10(1),  X87BASELINE_P10(2),  X87BASELINE_P10(3),  X87BASELINE_P10(4),
    X87BASELINE_P10(5),  X87BASELINE_P10(6),  X87BASELINE_P10(7),  X87BASELINE_P10(8),  X87BASELINE_P10(9),
    X87BASELINE_P10(10), X87BASELINE_P10(11), X87BASELINE_P10(12), X87BASELINE_P10(13), X87BASELINE_P10(14),
    X87BASELINE_P10(15), X87BASELINE_P10(16), X87BASELINE_P10(17), X87BASELINE_P10(18), X87BASELINE_P10(19),
    X87BASELINE_P10(20), X87BASELINE_P10(21), X87BASELINE_P10(22), X87BASELINE_P10(23), X87BASELINE_P10(24),
    X87BASELINE_P10(25), X87BASELINE_P10(26), X87BASELINE_P10(27), X87BASELINE_P10(28), X87BASELINE_P10(29),
    X87BASELINE_P10(30), X87BASELINE_P10(31)};
inline constexpr std::array<long double, 16> kPowersMedium = {
    X87BASELINE_P10(0),   X87BASELINE_P10(32),  X87BASELINE_P10(64),  X87BASELINE_P10(96),
    X87BASELINE_P10(128), X87BASELINE_P10(160), X87BASELINE_P10(192), X87BASELINE_P10(224),
    X87BASELINE_P10(256), X87BASELINE_P10(288), X87BASELINE_P10(320), X87BASELINE_P10(352),
    X87BASELINE_P10(384), X87BASELINE_P10(416), X87BASELINE_P10(448), X87BASELINE_P10(480)};
inline constexpr std::array<long double, 10> kPowersLarge = {
    X87BASELINE_P10(0),    X87BASELINE_P10(512),  X87BASELINE_P10(1024), X87BASELINE_P10(1536), X87BASELINE_P10(2048),
    X87BASELINE_P10(2560), X87BASELINE_P10(3072), X87BASELINE_P10(3584), X87BASELINE_P10(4096), X87BASELINE_P10(4608)};
#undef X87BASELINE_P10

// A parse: false when the text is no number or overflows.
inline bool ParseNet(std::string_view text, std::string_view mark, long double& value) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const auto isDigit = [&](const char* at) { return at != end && static_cast<unsigned char>(*at - '0') < 10; };
    const char* const integerBegin = p;
    while (isDigit(p)) ++p;
    const char* const integerEnd = p;
    const char* fractionBegin = p;
    const char* fractionEnd = p;
    const bool tookMark =
        static_cast<std::size_t>(end - p) >= mark.size() && std::memcmp(p, mark.data(), mark.size()) == 0;
    if (tookMark) {
        p += mark.size();
        fractionBegin = p;
        while (isDigit(p)) ++p;
        fractionEnd = p;
    }
    if (integerBegin == integerEnd && !tookMark) return false;
    int exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        while (isDigit(p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (p != end && *p == ' ') ++p;
    if (p != end) return false;

    // A = A * 10 + d, in an integer while that is exact, then in long double.
    constexpr std::uint64_t kLastSafe = (UINT64_MAX - 9) / 10;
    std::uint64_t exact = 0;
    const char* digit = integerBegin;
    const auto next = [&]() -> const char* {
        if (digit == integerEnd) digit = fractionBegin;
        return digit != fractionEnd ? digit : nullptr;
    };
    const char* d = next();
    while (d != nullptr && exact <= kLastSafe) {
        exact = exact * 10 + static_cast<std::uint64_t>(*d - '0');
        ++digit;
        d = next();
    }
    long double a = static_cast<long double>(exact);
    while (d != nullptr) {
        a = a * 10.0L;
        a = a + static_cast<long double>(*d - '0');
        ++digit;
        d = next();
    }
    if (!std::isfinite(a)) return false;

    const long s = exponent - static_cast<long>(fractionEnd - fractionBegin);
    if (s <= -5120) {
        a = 0.0L;
    } else if (s != 0) {
        const auto n = static_cast<std::size_t>(s < 0 ? -s : s);
        const std::size_t b = (n / 32) % 16;
        const std::size_t c = n / 512;
        if (s > 0) {
            a = a * kPowersSmall[n % 32];
            if (b != 0) a = a * kPowersMedium[b];
            if (c != 0) a = a * kPowersLarge[c];
        } else {
            a = a / kPowersSmall[n % 32];
            if (b != 0) a = a / kPowersMedium[b];
            if (c != 0) a = a / kPowersLarge[c];
        }
        if (!std::isfinite(a)) return false;
    }
    value = negative ? -a : a;
    return true;
}

struct Section {
    long double mean, deviation;
};
inline constexpr std::array<Section, 3> kSections = {{{21.99L, 10.49L}, {15.82L, 11.43L}, {53.26L, 15.93L}}};

struct Composite {
    long double w1, w2, w3, centre;
};
inline constexpr std::array<Composite, 3> kComposites = {{
    {0.3L, 0.4L, 0.3L, 47.88L},
    {0.2L, 0.1L, 0.7L, 48.31L},
    {0.25L, 0.25L, 0.5L, 47.85L},
}};

// A store point: false when the rounded value is beyond the largest double.
inline bool Store(long double value, double& stored) {
    stored = static_cast<double>(value);
    return std::isfinite(stored);
}

inline bool StandardScore(long double net, std::size_t section, double& t) {
    const Section& m = kSections[section];
    long double v = net - m.mean;
    v = v / m.deviation;
    v = v * 10.0L;
    v = v + 50.0L;
    return Store(v, t);
}

inline bool CompositeScore(const double (&t)[3], std::size_t kind, double& score) {
    const Composite& c = kComposites[kind];
    const long double p1 = c.w1 * static_cast<long double>(t[0]);
    const long double p2 = c.w2 * static_cast<long double>(t[1]);
    long double s = p1 + p2;
    const long double p3 = c.w3 * static_cast<long double>(t[2]);
    s = s + p3;
    double w = 0;
    if (!Store(s, w)) return false;
    long double v = static_cast<long double>(w) - c.centre;
    v = v * 2.0L;
    v = v - 10.49L;
    v = v * 30.0L;
    v = v / 27.51L;
    v = v + 70.0L;
    return Store(v, score);
}

// The text of a finite score, written at `out` (room for 32 bytes plus the
// mark); returns its end. 18 digits by std::to_chars, the cut half up at the
// `digits`-th decimal or the `precision`-th digit, then the fixed or the
// scientific form.
inline char* FormatScore(double value, int precision, int digits, std::string_view mark, char* out) {
    char d[20] = {};
    int length = 0;  // significant digits kept, trailing zeros removed
    int n = 0;       // |value| = 0.d x 10^n
    const bool negative = std::signbit(value);
    if (value != 0) {
        char text[32];
        const char* const textEnd =
            std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 17).ptr;
        d[0] = text[0];
        std::memcpy(d + 1, text + 2, 17);
        int e = 0;
        std::from_chars(text + 21, textEnd, e);
        n = (text[20] == '-' ? -e : e) + 1;
        int keep = n + digits;
        if (keep >= 0) {
            if (keep > precision) keep = precision;
            length = keep;
            if (keep < 18 && d[keep] >= '5') {
                int last = keep - 1;
                while (last >= 0 && d[last] == '9') --last;
                if (last < 0) {
                    d[0] = '1';
                    length = 1;
                    ++n;
                } else {
                    ++d[last];
                    length = last + 1;
                }
            }
            while (length > 0 && d[length - 1] == '0') --length;
        }
        if (length == 0) n = 0;
    }
    if (length != 0 && negative) *out++ = '-';
    if (n > precision) {
        *out++ = d[0];
        if (length > 1) {
            std::memcpy(out, mark.data(), mark.size());
            out += mark.size();
            std::memcpy(out, d + 1, static_cast<std::size_t>(length - 1));
            out += length - 1;
        }
        *out++ = 'E';
        char exponent[8];
        char* const exponentEnd = std::to_chars(exponent, exponent + sizeof exponent, n - 1).ptr;
        for (auto width = exponentEnd - exponent; width < digits && digits <= 4; ++width) *out++ = '0';
        std::memcpy(out, exponent, static_cast<std::size_t>(exponentEnd - exponent));
        return out + (exponentEnd - exponent);
    }
    if (n <= 0) {
        *out++ = '0';
    } else {
        for (int k = 0; k < n; ++k) *out++ = k < length ? d[k] : '0';
    }
    if (digits > 0) {
        std::memcpy(out, mark.data(), mark.size());
        out += mark.size();
        for (int k = n; k < n + digits; ++k) *out++ = k >= 0 && k < length ? d[k] : '0';
    }
    return out;
}

// One calculation: the three score texts written before it stopped (their
// count in `written`) and what stopped it.
enum class Stop { None, BadText, Overflow };

struct Outcome {
    std::array<std::array<char, 48>, 3> text;
    std::array<std::size_t, 3> size{};
    int written = 0;
    Stop stop = Stop::None;
    std::size_t badField = 0;  // Stop::BadText: which net
};

inline void Calculate(const std::array<std::string_view, 3>& nets, std::string_view mark, Outcome& outcome) {
    outcome.written = 0;
    outcome.stop = Stop::None;
    double t[3];
    for (std::size_t k = 0; k < 3; ++k) {
        long double x = 0;
        if (!ParseNet(nets[k], mark, x)) {
            outcome.stop = Stop::BadText;
            outcome.badField = k;
            return;
        }
        if (!StandardScore(x, k, t[k])) {
            outcome.stop = Stop::Overflow;
            return;
        }
    }
    for (std::size_t kind = 0; kind < 3; ++kind) {
        double score = 0;
        if (!CompositeScore(t, kind, score)) {
            outcome.stop = Stop::Overflow;
            return;
        }
        char* const begin = outcome.text[kind].data();
        outcome.size[kind] = static_cast<std::size_t>(FormatScore(score, 4, 3, mark, begin) - begin);
        ++outcome.written;
    }
}

}  // namespace x87baseline
