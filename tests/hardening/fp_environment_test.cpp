// The engine computes in software, so its results must not depend on the
// processor's floating-point modes. These tests set hostile modes and compare
// every text, error and bit with a run in the default modes: on x86 the x87
// at 53-bit precision rounding toward zero, SSE (where the target has it)
// rounding up with flush-to-zero and denormals-are-zero, and the invalid,
// zero-divide and overflow traps unmasked, as the original process ran;
// elsewhere each C rounding mode and, where the C library and the processor
// can trap, the same three traps. The modes are restored by RAII, and the
// engine must leave the caller's modes exactly as it found them.
#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calculate_scores.h"
#include "errors.h"
#include "extended.h"
#include "format_score.h"
#include "parse_net.h"

#if defined(__x86_64__) || defined(__i386__)
#define TAVLORA_HAS_X87 1
#endif
#if defined(__SSE__)
#define TAVLORA_HAS_SSE 1
#include <xmmintrin.h>
#endif

namespace {

using namespace tavlora;

struct Outcome {
    std::array<std::optional<std::string>, 3> outputs;
    std::optional<std::string> error;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Calculate(const std::array<std::string, 3>& nets) {
    Outcome outcome;
    try {
        CalculateScores(
            [&](int field) { return nets.at(static_cast<std::size_t>(field - 1)); },
            [&](int field, const std::string& text) { outcome.outputs.at(static_cast<std::size_t>(field - 1)) = text; },
            ".");
    } catch (const Exception& error) {
        outcome.error = std::string(error.ClassName()) + ": " + error.Message();
    }
    return outcome;
}

struct CalculationRow {
    std::array<std::string, 3> nets;
    Outcome expected;
};

const std::string kOverflow = "EOverflow: Floating point overflow";

const std::vector<CalculationRow> kCalculations = {
    {{"0", "0", "0"}, {{"15.520", "-0.960", "7.813"}, {}}},
    {{"12.75", "8.5", "41"}, {{"46.800", "45.260", "46.560"}, {}}},
    {{"21.99", "15.82", "53.26"}, {{"63.180", "62.250", "63.250"}, {}}},
    {{"-10", "-10", "-10"}, {{"-2.460", "-16.610", "-9.001"}, {}}},
    {{"1e-4940", "0", "0"}, {{"15.520", "-0.960", "7.813"}, {}}},
    {{"9e307", "9e307", "9e307"}, {{"1.618E308", "1.409E308", "1.513E308"}, {}}},
    {{"0", "0", "2e308"}, {{"8.215E307", std::nullopt, std::nullopt}, kOverflow}},
    {{"1e309", "0", "0"}, {{}, kOverflow}},
    {{"15e307", "15e307", "15e307"}, {{}, kOverflow}},
    {{"0", "1e4933", "0"}, {{}, "EConvertError: '1e4933' is not a valid floating point value"}},
};

// Texts whose conversion rounds (or underflows, or nearly overflows).
const std::vector<std::string> kParseTexts = {
    "1e-4940", "123456789012345678901", "1.5E-3", "1e4932", "0.1", "-21.99", "1e-4950", "99999999999999999999",
};

// Values whose 18-digit form or cut is delicate, with their arguments.
struct FormatRow {
    double value;
    int precision;
    int digits;
};
const std::vector<FormatRow> kFormats = {
    {4.9406564584124654e-324, 18, 18},
    {2.2250738585072014e-308, 18, 18},
    {78.125, 4, 3},
    {2.0625, 4, 3},
    {0.0005, 4, 3},
    {1.7976931348623157e308, 18, 3},
    {9999.5, 4, 3},
    {0.99999999999999994, 18, 18},
    {-12345.6, 4, 3},
    {1.0 / 3.0, 18, 18},
};

struct Results {
    std::vector<Outcome> calculations;
    std::vector<Extended> parsed;
    std::vector<std::uint64_t> standardScoreBits;
    std::vector<std::string> formatted;
};

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Results ComputeAll() {
    Results results;
    for (const CalculationRow& row : kCalculations) results.calculations.push_back(Calculate(row.nets));
    for (const std::string& text : kParseTexts) {
        const Extended value = ParseNet(text, ".");
        results.parsed.push_back(value);
        for (const Section section : {Section::Quantitative1, Section::Quantitative2, Section::Verbal}) {
            try {
                results.standardScoreBits.push_back(Bits(StandardScore(value, section)));
            } catch (const EOverflow&) {
                results.standardScoreBits.push_back(~std::uint64_t{0});
            }
        }
    }
    for (const FormatRow& row : kFormats)
        results.formatted.push_back(FormatScore(row.value, row.precision, row.digits, "."));
    return results;
}

TEST(FpEnvironment, DefaultModesGiveTheKnownTexts) {
    const Results results = ComputeAll();
    for (std::size_t i = 0; i < kCalculations.size(); ++i) {
        EXPECT_EQ(results.calculations[i], kCalculations[i].expected)
            << "nets " << kCalculations[i].nets[0] << ", " << kCalculations[i].nets[1] << ", "
            << kCalculations[i].nets[2];
    }
}

// The control state of the floating-point unit, without its status flags.
struct FpControl {
#if TAVLORA_HAS_X87
    std::uint16_t x87 = 0;
#endif
#if TAVLORA_HAS_SSE
    std::uint32_t mxcsr = 0;
#endif
#if !TAVLORA_HAS_X87
    int rounding = FE_TONEAREST;
    int traps = 0;  // the FE_* exceptions that trap
#endif
    friend bool operator==(const FpControl&, const FpControl&) = default;
};

#if !TAVLORA_HAS_X87
constexpr int kTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Which exceptions trap, where the C library can say (glibc); none elsewhere.
int EnabledTraps() {
#if defined(__GLIBC__)
    return fegetexcept();
#else
    return 0;
#endif
}

// Whether this processor can trap the three exceptions at all (many ARM
// cores, and emulators, cannot: glibc then refuses to enable them).
bool CanTrap() {
#if defined(__GLIBC__)
    const int before = fegetexcept();
    const bool enabled = feenableexcept(kTraps) != -1 && (fegetexcept() & kTraps) == kTraps;
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(before);
    return enabled;
#else
    return false;
#endif
}
#endif

FpControl ReadControl() {
    FpControl control{};
#if TAVLORA_HAS_X87
    asm volatile("fnstcw %0" : "=m"(control.x87) : : "memory");
#else
    control.rounding = fegetround();
    control.traps = EnabledTraps();
#endif
#if TAVLORA_HAS_SSE
    control.mxcsr = _mm_getcsr() & ~0x3Fu;  // without the status flags
#endif
    return control;
}

void WriteControl(const FpControl& control) {
    // Pending flags would trap at the next instruction once unmasked.
    std::feclearexcept(FE_ALL_EXCEPT);
#if TAVLORA_HAS_X87
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control.x87) : "memory");
#else
    std::fesetround(control.rounding);
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
    if (control.traps != 0) feenableexcept(control.traps);
#endif
#endif
#if TAVLORA_HAS_SSE
    _mm_setcsr(control.mxcsr);
#endif
}

// Sets a control state for its lifetime and puts the previous one back.
class ScopedFpControl {
public:
    explicit ScopedFpControl(const FpControl& wanted) : saved_(ReadControl()) { WriteControl(wanted); }
    ~ScopedFpControl() { WriteControl(saved_); }
    ScopedFpControl(const ScopedFpControl&) = delete;
    ScopedFpControl& operator=(const ScopedFpControl&) = delete;

private:
    FpControl saved_;
};

struct Environment {
    const char* name;
    FpControl (*make)(FpControl base);
};

#if TAVLORA_HAS_X87
// x87 control word: precision control in bits 8-9, rounding in 10-11, the
// invalid (bit 0), zero-divide (2) and overflow (3) masks. MXCSR: rounding in
// bits 13-14, flush-to-zero bit 15, denormals-are-zero bit 6, the invalid (7),
// zero-divide (9) and overflow (10) masks.
constexpr std::uint16_t kX87Precision53 = 0x0200, kX87TowardZero = 0x0C00, kX87PrecisionRounding = 0x0F00;
constexpr std::uint16_t kX87TrapMasks = 0x000D;

FpControl X87Hostile(FpControl control) {
    control.x87 = static_cast<std::uint16_t>((control.x87 & ~kX87PrecisionRounding) | kX87Precision53 | kX87TowardZero);
    return control;
}
FpControl TrapsUnmasked(FpControl control) {
    control.x87 = static_cast<std::uint16_t>(control.x87 & ~kX87TrapMasks);
#if TAVLORA_HAS_SSE
    control.mxcsr &= ~0x0680u;
#endif
    return control;
}
#if TAVLORA_HAS_SSE
constexpr std::uint32_t kSseUp = 0x4000, kSseRounding = 0x6000, kSseFtz = 0x8000, kSseDaz = 0x0040;
FpControl SseHostile(FpControl control) {
    control.mxcsr = (control.mxcsr & ~kSseRounding) | kSseUp | kSseFtz | kSseDaz;
    return control;
}
#endif

std::vector<Environment> Environments() {
    return {
        {"x87 53-bit precision, toward zero", X87Hostile},
#if TAVLORA_HAS_SSE
            {"SSE rounding up, flush-to-zero, denormals-are-zero", SseHostile},
            {"both", [](FpControl c) { return SseHostile(X87Hostile(c)); }},
            {"both, with the invalid, zero-divide and overflow traps unmasked",
             [](FpControl c) { return TrapsUnmasked(SseHostile(X87Hostile(c))); }},
#else
            {"x87 hostile, with the invalid, zero-divide and overflow traps unmasked",
             [](FpControl c) { return TrapsUnmasked(X87Hostile(c)); }},
#endif
    };
}
#else
std::vector<Environment> Environments() {
    std::vector<Environment> environments = {
        {"rounding upward",
         [](FpControl c) {
             c.rounding = FE_UPWARD;
             return c;
         }},
        {"rounding downward",
         [](FpControl c) {
             c.rounding = FE_DOWNWARD;
             return c;
         }},
        {"rounding toward zero",
         [](FpControl c) {
             c.rounding = FE_TOWARDZERO;
             return c;
         }},
    };
    if (CanTrap()) {
        environments.push_back(
            {"rounding upward, with the invalid, zero-divide and overflow traps enabled", [](FpControl c) {
                 c.rounding = FE_UPWARD;
                 c.traps = kTraps;
                 return c;
             }});
    }
    return environments;
}
#endif

TEST(FpEnvironment, HostileModesChangeNoTextErrorOrBit) {
    const Results reference = ComputeAll();
    const FpControl base = ReadControl();
    for (const Environment& environment : Environments()) {
        SCOPED_TRACE(environment.name);
        const FpControl hostile = environment.make(base);
        ASSERT_FALSE(hostile == base);
        Results results;
        FpControl after{};
        {
            const ScopedFpControl scoped(hostile);
            results = ComputeAll();
            after = ReadControl();
        }
        EXPECT_TRUE(after == hostile) << "the engine changed the floating-point controls";
        EXPECT_TRUE(ReadControl() == base) << "the controls were not restored";

        for (std::size_t i = 0; i < kCalculations.size(); ++i) {
            EXPECT_EQ(results.calculations[i], reference.calculations[i]) << "calculation row " << i;
        }
        for (std::size_t i = 0; i < kParseTexts.size(); ++i) {
            EXPECT_EQ(results.parsed[i], reference.parsed[i]) << "ParseNet(\"" << kParseTexts[i] << "\")";
        }
        EXPECT_EQ(results.standardScoreBits, reference.standardScoreBits);
        for (std::size_t i = 0; i < kFormats.size(); ++i) {
            EXPECT_EQ(results.formatted[i], reference.formatted[i]) << "FormatScore(" << kFormats[i].value << ")";
        }
    }
}

}  // namespace
