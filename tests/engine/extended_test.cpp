// Extended arithmetic: hand-derived tables of boundary cases, then a seeded
// differential test against the processor's own x87 arithmetic.
#include "extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "extended_operands.h"
#include "x87_extended.h"

namespace tavlora {
namespace {

using operands::Hex;
using operands::kOnes;
using operands::kTop;
using operands::Op;
using operands::OperandSource;
using operands::Raw;
// A positive normal: signif * 2^(exponent - 63).
constexpr Extended Ext(std::uint64_t signif, int exponent) {
    // The cast keeps the sum as the whole sign-and-exponent word, so the sign bit stays clear for
    // exponents from -16382 to 16383. Exponent -1 gives the field 0x3FFE. The significand must
    // have its top bit set, or the result is an unnormal rather than a number. Subnormals, zeros
    // and specials are therefore built with Raw.
    return Extended{signif, static_cast<std::uint16_t>(exponent + kExtendedBias)};
}
// With only the top bit set, the significand is 2^63 and the scale 2^(exponent - 63), so the value
// is exactly 2^exponent.
constexpr Extended Pow2(int exponent) { return Ext(kTop, exponent); }
constexpr Extended Neg(Extended x) { return ExtendedNegate(x); }

constexpr Extended kOne = Pow2(0);
constexpr Extended kPlusZero = Raw(0, 0);
constexpr Extended kMinusZero = Raw(0, 0x8000);
// An infinity is the top exponent field with the top significand bit alone. With that field, any
// lower significand bit makes a NaN instead.
constexpr Extended kPlusInf = Raw(kTop, 0x7FFF);
constexpr Extended kMinusInf = Raw(kTop, 0xFFFF);
// The negative quiet NaN that the x87 gives for an invalid operation. The rows for inf - inf, 0 *
// inf and 0 / 0 expect exactly these bits, sign included.
constexpr Extended kIndefinite = Raw(0xC000'0000'0000'0000, 0xFFFF);
// Field 0x7FFE is the largest finite one. With all 64 significand bits set the value is 2^16384 -
// 2^16320, so its last place is worth 2^16320.
constexpr Extended kMax = Raw(kOnes, 0x7FFE);
constexpr Extended kMinNormal = Raw(kTop, 1);
constexpr Extended kMinSubnormal = Raw(1, 0);  // 2^-16445
// The shift clears the top bit, which leaves 2^63 - 1 units of 2^-16445. One unit more gives
// exactly kTop, the significand of kMinNormal, because fields 0 and 1 share one scale.
constexpr Extended kMaxSubnormal = Raw(kOnes >> 1, 0);

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when Op gains one. The return after it serves only a value outside the four cases.
const char* OpName(Op op) {
    switch (op) {
        case Op::Add: return "+";
        case Op::Sub: return "-";
        case Op::Mul: return "*";
        case Op::Div: return "/";
    }
    return "?";
}

// Calls the engine's main entry points, not the portable ones. Subtraction goes through
// ExtendedSub and not through addition of Neg(b): negating first would flip the sign of a NaN
// operand, which the table in SpecialOperands expects to come out unchanged.
Extended Apply(Op op, Extended a, Extended b) {
    switch (op) {
        case Op::Add: return ExtendedAdd(a, b);
        case Op::Sub: return ExtendedSub(a, b);
        case Op::Mul: return ExtendedMul(a, b);
        case Op::Div: return ExtendedDiv(a, b);
    }
    return kIndefinite;
}

struct BinaryRow {
    const char* what;
    Op op;
    Extended a;
    Extended b;
    Extended expected;
};

// Compares the Hex text of the results, because numeric comparison would take -0 for +0 and would
// find a NaN unequal to itself. EXPECT_EQ lets the remaining rows run after a failure, and the
// row's text says which one it was.
void ExpectRows(std::initializer_list<BinaryRow> rows) {
    for (const BinaryRow& row : rows) {
        const Extended result = Apply(row.op, row.a, row.b);
        EXPECT_EQ(Hex(result), Hex(row.expected))
            << row.what << ": " << Hex(row.a) << " " << OpName(row.op) << " " << Hex(row.b);
    }
}

// Between 1 and 2 the last place is worth 2^-63, so adding 2^-64 is a tie. Just below 1 it is
// worth 2^-64, so 1 - 2^-64 is exact and the tie moves to 2^-65. The sticky rows add a bit far
// below the tie, which must still be enough to decide the direction.
TEST(ExtendedArithmetic, RoundsToNearestTiesToEven) {
    // Two rows worked out: 1.5 * (1 + 2^-63) is 1.5 + 1.5 * 2^-63, midway between the significands
    // ending in 1 and 2, so the even 2 is taken. For 1 / 3 the significand is 2^65 / 3, which is
    // 0xAAAA'AAAA'AAAA'AAAA and two thirds, so it rounds up to a final B.
    ExpectRows({
        {"1 + 2^-64 is a tie, goes down to even", Op::Add, kOne, Pow2(-64), kOne},
        {"(1 + 2^-63) + 2^-64 is a tie, goes up to even", Op::Add, Ext(kTop | 1, 0), Pow2(-64), Ext(kTop | 2, 0)},
        {"1 + 1.5 * 2^-64 is above the tie", Op::Add, kOne, Ext(0xC000'0000'0000'0000, -64), Ext(kTop | 1, 0)},
        {"1 + 2^-64 + 2^-127: the sticky bit breaks the tie", Op::Add, kOne, Ext(kTop | 1, -64), Ext(kTop | 1, 0)},
        {"a far smaller addend only sets the sticky bit", Op::Add, Ext(kTop | 1, 0), Pow2(-200), Ext(kTop | 1, 0)},
        {"1 - 2^-64 is exact", Op::Sub, kOne, Pow2(-64), Ext(kOnes, -1)},
        {"1 - 2^-65 is a tie, goes up to 1", Op::Sub, kOne, Pow2(-65), kOne},
        {"1 - (2^-65 + 2^-128) is below the tie", Op::Sub, kOne, Ext(kTop | 1, -65), Ext(kOnes, -1)},
        {"-1 + 2^-64 keeps the sign of the larger", Op::Add, Neg(kOne), Pow2(-64), Neg(Ext(kOnes, -1))},
        {"(1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 is a tie, goes down", Op::Mul, Ext(0x8000'0000'8000'0000, 0),
         Ext(0x8000'0000'8000'0000, 0), Ext(0x8000'0001'0000'0000, 0)},
        {"(1 + 2^-63) * 1.5 is a tie, goes up", Op::Mul, Ext(kTop | 1, 0), Ext(0xC000'0000'0000'0000, 0),
         Ext(0xC000'0000'0000'0002, 0)},
        {"1 / 3", Op::Div, kOne, ExtendedFromUint64(3), Ext(0xAAAA'AAAA'AAAA'AAAB, -2)},
        {"2 / 3", Op::Div, Pow2(1), ExtendedFromUint64(3), Ext(0xAAAA'AAAA'AAAA'AAAB, -1)},
        {"1 / 10", Op::Div, kOne, ExtendedFromUint64(10), Ext(0xCCCC'CCCC'CCCC'CCCD, -4)},
        {"1 / (1 - 2^-64) = 1 + 2^-64 + ... is above the tie", Op::Div, kOne, Ext(kOnes, -1), Ext(kTop | 1, 0)},
        {"(2 - 2^-63) / (1 + 2^-63) = 2 - 3 * 2^-63 + tiny", Op::Div, Ext(kOnes, 0), Ext(kTop | 1, 0),
         Ext(0xFFFF'FFFF'FFFF'FFFD, 0)},
        {"(2 - 2^-63) / (1 - 2^-64) is exactly 2", Op::Div, Ext(kOnes, 0), Ext(kOnes, -1), Pow2(1)},
        {"10 / 10", Op::Div, ExtendedFromUint64(10), ExtendedFromUint64(10), kOne},
    });
}

// A round-up of an all-ones significand carries out of 64 bits, so it must become kTop with the
// exponent one higher. For 2^65 - 1 the last place is worth 2, which puts it midway between 2^65 -
// 2 (all ones, odd) and 2^65. Cancellation needs the opposite shift: at exponent 10 one unit is
// 2^(10 - 63), hence 2^-53.
TEST(ExtendedArithmetic, CarriesAndCancellation) {
    ExpectRows({
        {"(2 - 2^-63) + 2^-64 rounds up into the next binade", Op::Add, Ext(kOnes, 0), Pow2(-64), Pow2(1)},
        {"1.5 + 1.5 carries exactly", Op::Add, Ext(0xC000'0000'0000'0000, 0), Ext(0xC000'0000'0000'0000, 0),
         Ext(0xC000'0000'0000'0000, 1)},
        {"(2 - 2^-63) + (2 - 2^-63) carries exactly", Op::Add, Ext(kOnes, 0), Ext(kOnes, 0), Ext(kOnes, 1)},
        {"253921 * 145295143558111 = 2^65 - 1 ties up to 2^65", Op::Mul, ExtendedFromUint64(253921),
         ExtendedFromUint64(145295143558111), Pow2(65)},
        {"(2 - 2^-63) * (1 + 2^-63) = 2 + 2^-63 - 2^-126 rounds down to 2", Op::Mul, Ext(kOnes, 0), Ext(kTop | 1, 0),
         Pow2(1)},
        {"(1 + 2^-63) - 1", Op::Sub, Ext(kTop | 1, 0), kOne, Pow2(-63)},
        {"2 - (2 - 2^-63) across a binade", Op::Sub, Pow2(1), Ext(kOnes, 0), Pow2(-63)},
        {"1 - (1 - 2^-64)", Op::Sub, kOne, Ext(kOnes, -1), Pow2(-64)},
        {"neighbours cancel to one unit", Op::Sub, Ext(0xABCD'EF01'2345'6789, 10), Ext(0xABCD'EF01'2345'6788, 10),
         Pow2(-53)},
        {"-x + y with |y| > |x| is positive", Op::Add, Neg(Ext(0xABCD'EF01'2345'6788, 10)),
         Ext(0xABCD'EF01'2345'6789, 10), Pow2(-53)},
    });
}

// In rounding to nearest, an exact cancellation gives +0 whatever the operands' signs. A sum of
// zeros is -0 only when both are, and a subtraction follows the same rule with the second sign
// flipped: (-0) - (+0) acts as (-0) + (-0). Products and quotients take the exclusive or of the
// signs, zeros included.
TEST(ExtendedArithmetic, SignedZeros) {
    ExpectRows({
        {"x - x is +0", Op::Sub, kOne, kOne, kPlusZero},
        {"(-x) - (-x) is +0", Op::Sub, Neg(kOne), Neg(kOne), kPlusZero},
        {"(-x) + x is +0", Op::Add, Neg(kOne), kOne, kPlusZero},
        {"(-0) + (-0) is -0", Op::Add, kMinusZero, kMinusZero, kMinusZero},
        {"(-0) - (+0) is -0", Op::Sub, kMinusZero, kPlusZero, kMinusZero},
        {"(+0) + (-0) is +0", Op::Add, kPlusZero, kMinusZero, kPlusZero},
        {"(-0) - (-0) is +0", Op::Sub, kMinusZero, kMinusZero, kPlusZero},
        {"0 - x is -x", Op::Sub, kPlusZero, kOne, Neg(kOne)},
        {"x - 0 is x", Op::Sub, kMaxSubnormal, kPlusZero, kMaxSubnormal},
        {"(-0) + subnormal is the subnormal", Op::Add, kMinusZero, kMinSubnormal, kMinSubnormal},
        {"(-1) * 0 is -0", Op::Mul, Neg(kOne), kPlusZero, kMinusZero},
        {"0 * (-0) is -0", Op::Mul, kPlusZero, kMinusZero, kMinusZero},
        {"0 / (-1) is -0", Op::Div, kPlusZero, Neg(kOne), kMinusZero},
    });
}

// Below 2^-16382 the last place no longer shrinks with the value: it stays at 2^-16445. So 3 units
// / 2 is 1.5 and goes to 2, while 5 units / 2 is 2.5 and also goes to 2.
TEST(ExtendedArithmetic, Subnormals) {
    // The smallest normal is 2^63 units, so dividing it by 2^64 leaves half a unit, a tie to the
    // even zero, and dividing it by 2^63 leaves exactly one. Underflow to zero still keeps the
    // sign of the product or quotient.
    ExpectRows({
        {"largest subnormal + smallest is the smallest normal", Op::Add, kMaxSubnormal, kMinSubnormal, kMinNormal},
        {"smallest normal - smallest subnormal", Op::Sub, kMinNormal, kMinSubnormal, kMaxSubnormal},
        {"smallest normal / 2", Op::Mul, kMinNormal, Pow2(-1), Raw(0x4000'0000'0000'0000, 0)},
        {"smallest subnormal / 2 ties to +0", Op::Mul, kMinSubnormal, Pow2(-1), kPlusZero},
        {"-(smallest subnormal) / 2 ties to -0", Op::Div, Neg(kMinSubnormal), Pow2(1), kMinusZero},
        {"smallest subnormal * 0.75 rounds up", Op::Mul, kMinSubnormal, Ext(0xC000'0000'0000'0000, -1), kMinSubnormal},
        {"3 units / 2 ties to 2 units", Op::Div, Raw(3, 0), Pow2(1), Raw(2, 0)},
        {"5 units / 2 ties to 2 units", Op::Div, Raw(5, 0), Pow2(1), Raw(2, 0)},
        {"smallest normal / 2^64 ties to 0", Op::Div, kMinNormal, Pow2(64), kPlusZero},
        {"smallest normal / 2^63 is the smallest subnormal", Op::Div, kMinNormal, Pow2(63), kMinSubnormal},
        {"largest subnormal * (1 + 2^-63) rounds up into the normal range", Op::Mul, kMaxSubnormal, Ext(kTop | 1, 0),
         kMinNormal},
        {"subnormal * 2 is exact and normal", Op::Mul, Raw(0x4000'0000'0000'0001, 0), Pow2(1),
         Raw(0x8000'0000'0000'0002, 1)},
        {"subnormal * 2^16383 is normal", Op::Mul, kMinSubnormal, Pow2(16383), Pow2(-62)},
        {"subnormal * subnormal underflows to zero", Op::Mul, kMaxSubnormal, Neg(kMaxSubnormal), kMinusZero},
        // Exact product: (2^127 + 2^63 - 1) * 2^-16573, just above half the
        // smallest subnormal. Rounding it first to 64 bits would give exactly
        // the half, and then the tie would go to zero.
        {"rounded once on the subnormal grid", Op::Mul, Ext(kTop | 1, -16382), Ext(kOnes, -65), kMinSubnormal},
        {"subnormal / subnormal", Op::Div, Raw(6, 0), Raw(3, 0), Pow2(1)},
    });
}

// Half of the last place of kMax is 2^16319. Adding that much is a tie, and as the significand of
// kMax is odd it goes up to 2^16384, which has no finite form. The addend Ext(kOnes, 16318) is
// just short of 2^16319, so the sum falls back to kMax.
TEST(ExtendedArithmetic, OverflowBoundary) {
    // The two reciprocal rows stand on either side of the limit: 1 / 2^-16445 would be 2^16445 and
    // overflows, while the last divisor is 2^62 units, or 2^-16383, whose reciprocal 2^16383 still
    // fits.
    ExpectRows({
        {"max + half an ulp ties up to infinity", Op::Add, kMax, Pow2(16319), kPlusInf},
        {"max + just under half an ulp stays max", Op::Add, kMax, Ext(kOnes, 16318), kMax},
        {"-max - half an ulp is -infinity", Op::Sub, Neg(kMax), Pow2(16319), kMinusInf},
        {"max * 2", Op::Mul, kMax, Pow2(1), kPlusInf},
        {"-max * 2", Op::Mul, Neg(kMax), Pow2(1), kMinusInf},
        {"2^16383 * (2 - 2^-63) is max", Op::Mul, Pow2(16383), Ext(kOnes, 0), kMax},
        {"2^16383 * 2", Op::Mul, Pow2(16383), Pow2(1), kPlusInf},
        {"far beyond the range", Op::Mul, Pow2(16000), Pow2(16000), kPlusInf},
        {"max / 0.5", Op::Div, kMax, Pow2(-1), kPlusInf},
        {"1 / smallest subnormal", Op::Div, kOne, kMinSubnormal, kPlusInf},
        {"1 / largest subnormal is finite", Op::Div, kOne, Raw(kTop >> 1, 0), Pow2(16383)},
    });
}

TEST(ExtendedArithmetic, SpecialOperands) {
    // Bit 62 set marks a NaN as quiet, and the low digits are a payload that shows which operand
    // came through.
    constexpr Extended kQuietNaN = Raw(0xC000'0000'0000'1234, 0x7FFF);
    // The sign differs from that of kQuietNaN, so the row that pairs them also shows that the
    // winner is chosen by significand and brings its own sign along.
    constexpr Extended kLargerQuietNaN = Raw(0xC000'0000'0000'5678, 0xFFFF);
    // Bit 62 is clear, so this NaN is signalling. Making it quiet sets that bit and keeps the
    // rest: 0x8000'0000'0000'9999 becomes 0xC000'0000'0000'9999.
    constexpr Extended kSignalingNaN = Raw(0x8000'0000'0000'9999, 0x7FFF);
    // A nonzero exponent field with the top significand bit clear. Read as a plain number it would
    // be 0.5, but the x87 rejects such an encoding as invalid, so kIndefinite is expected and not
    // 1.5.
    constexpr Extended kUnnormal = Raw(0x4000'0000'0000'0000, 0x3FFF);
    ExpectRows({
        {"inf - inf", Op::Sub, kPlusInf, kPlusInf, kIndefinite},
        {"inf + -inf", Op::Add, kPlusInf, kMinusInf, kIndefinite},
        {"inf + inf", Op::Add, kPlusInf, kPlusInf, kPlusInf},
        {"1 - inf", Op::Sub, kOne, kPlusInf, kMinusInf},
        {"0 * inf", Op::Mul, kPlusZero, kPlusInf, kIndefinite},
        {"inf * -2", Op::Mul, kPlusInf, Neg(Pow2(1)), kMinusInf},
        {"0 / 0", Op::Div, kMinusZero, kPlusZero, kIndefinite},
        {"inf / inf", Op::Div, kPlusInf, kMinusInf, kIndefinite},
        {"1 / 0", Op::Div, kOne, kPlusZero, kPlusInf},
        {"1 / -0", Op::Div, kOne, kMinusZero, kMinusInf},
        {"-2 / inf", Op::Div, Neg(Pow2(1)), kPlusInf, kMinusZero},
        {"inf / 2", Op::Div, kMinusInf, Pow2(1), kMinusInf},
        {"a quiet NaN passes through", Op::Add, kOne, kQuietNaN, kQuietNaN},
        {"a quiet NaN passes through subtraction unchanged", Op::Sub, kOne, kQuietNaN, kQuietNaN},
        {"a signalling NaN comes out quiet", Op::Mul, kSignalingNaN, kOne, Raw(0xC000'0000'0000'9999, 0x7FFF)},
        {"of two quiet NaNs the larger significand wins", Op::Div, kQuietNaN, kLargerQuietNaN, kLargerQuietNaN},
        {"a quiet NaN wins over a signalling one", Op::Add, kSignalingNaN, kQuietNaN, kQuietNaN},
        {"an unnormal operand is invalid", Op::Add, kUnnormal, kOne, kIndefinite},
    });
}

// Any 64-bit integer fits the significand, so the conversion only shifts the highest set bit up to
// bit 63. Ten is 0xA shifted left by 60, with exponent 3. The last value has seven leading zeros,
// so it moves by 7 and its exponent is 63 - 7 = 56. Zero has no set bit to bring up and must give
// +0.
TEST(ExtendedConversion, FromUint64IsExact) {
    const struct {
        std::uint64_t value;
        Extended expected;
    } rows[] = {
        {0, kPlusZero},
        {1, kOne},
        {10, Ext(0xA000'0000'0000'0000, 3)},
        {std::uint64_t{1} << 63, Pow2(63)},
        {kOnes, Ext(kOnes, 63)},
        {0x0123'4567'89AB'CDEF, Ext(0x91A2'B3C4'D5E6'F780, 56)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Hex(ExtendedFromUint64(row.value)), Hex(row.expected)) << row.value;
    }
}

// The 53 significant bits of a double move up by 11, so 0x1999'9999'9999'9A becomes
// 0xCCCC'CCCC'CCCC'D000. Double subnormals are normal in the wider range and have to be
// normalised: 3 units of 2^-1074 become 1.5 * 2^-1073. A NaN payload moves by 11 as well, so
// payload bit 0 lands at 0x800.
TEST(ExtendedConversion, FromDoubleIsExact) {
    const struct {
        std::uint64_t doubleBits;
        Extended expected;
    } rows[] = {
        {0x3FF0'0000'0000'0000, kOne},
        {0x8000'0000'0000'0000, kMinusZero},
        {0x3FB9'9999'9999'999A, Ext(0xCCCC'CCCC'CCCC'D000, -4)},          // 0.1
        {0x7FEF'FFFF'FFFF'FFFF, Ext(0xFFFF'FFFF'FFFF'F800, 1023)},        // largest double
        {0x0010'0000'0000'0000, Pow2(-1022)},                             // smallest normal
        {0x0000'0000'0000'0001, Pow2(-1074)},                             // smallest subnormal
        {0x800F'FFFF'FFFF'FFFF, Neg(Ext(0xFFFF'FFFF'FFFF'F000, -1023))},  // largest subnormal
        {0x0000'0000'0000'0003, Ext(0xC000'0000'0000'0000, -1073)},
        {0x7FF0'0000'0000'0000, kPlusInf},
        {0xFFF0'0000'0000'0000, kMinusInf},
        {0x7FF8'0000'0000'0001, Raw(0xC000'0000'0000'0800, 0x7FFF)},  // quiet NaN keeps its payload
        {0xFFF0'0000'0000'0001, Raw(0xC000'0000'0000'0800, 0xFFFF)},  // signalling NaN comes out quiet
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Hex(ExtendedFromDouble(std::bit_cast<double>(row.doubleBits))), Hex(row.expected))
            << std::hex << row.doubleBits;
    }
}

// For a normal result the low 11 bits are dropped, so 0x400 in them is exactly half a unit: 0x0400
// goes down to the even 0, and 0x0C00, one and a half units, goes up to 2. For a subnormal result
// the unit is fixed at 2^-1074 and more bits go. The value 2^-1022 - 2^-1075 is then a tie that
// ends at the smallest normal.
TEST(ExtendedConversion, ToDoubleRoundsToNearestEven) {
    const struct {
        const char* what;
        Extended value;
        std::uint64_t doubleBits;
        // Set only when a finite value rounds to infinity. An infinity passed in comes out as one
        // with the flag clear, so the result's bits alone can't tell the two apart.
        bool overflow;
    } rows[] = {
        {"one", kOne, 0x3FF0'0000'0000'0000, false},
        {"1 + 2^-53 ties down", Ext(0x8000'0000'0000'0400, 0), 0x3FF0'0000'0000'0000, false},
        {"1 + 3 * 2^-53 ties up", Ext(0x8000'0000'0000'0C00, 0), 0x3FF0'0000'0000'0002, false},
        {"just above the tie", Ext(0x8000'0000'0000'0401, 0), 0x3FF0'0000'0000'0001, false},
        {"just below the tie", Ext(0x8000'0000'0000'0BFF, 0), 0x3FF0'0000'0000'0001, false},
        {"rounds up into the next binade", Ext(0xFFFF'FFFF'FFFF'FC00, 0), 0x4000'0000'0000'0000, false},
        {"negative", Neg(Ext(0xC000'0000'0000'0000, 0)), 0xBFF8'0000'0000'0000, false},
        {"largest double", Ext(0xFFFF'FFFF'FFFF'F800, 1023), 0x7FEF'FFFF'FFFF'FFFF, false},
        {"just under largest + half ulp", Ext(0xFFFF'FFFF'FFFF'FBFF, 1023), 0x7FEF'FFFF'FFFF'FFFF, false},
        {"largest + half ulp overflows", Ext(0xFFFF'FFFF'FFFF'FC00, 1023), 0x7FF0'0000'0000'0000, true},
        {"-(largest + half ulp) overflows", Neg(Ext(0xFFFF'FFFF'FFFF'FC00, 1023)), 0xFFF0'0000'0000'0000, true},
        {"2^1024 overflows", Pow2(1024), 0x7FF0'0000'0000'0000, true},
        {"largest extended overflows", kMax, 0x7FF0'0000'0000'0000, true},
        {"smallest normal double", Pow2(-1022), 0x0010'0000'0000'0000, false},
        {"largest subnormal + half ties up to the smallest normal", Ext(0xFFFF'FFFF'FFFF'F800, -1023),
         0x0010'0000'0000'0000, false},
        {"just under that", Ext(0xFFFF'FFFF'FFFF'F7FF, -1023), 0x000F'FFFF'FFFF'FFFF, false},
        {"smallest subnormal double", Pow2(-1074), 0x0000'0000'0000'0001, false},
        {"1.5 units ties up to 2", Ext(0xC000'0000'0000'0000, -1074), 0x0000'0000'0000'0002, false},
        {"2.5 units ties down to 2", Ext(0xA000'0000'0000'0000, -1073), 0x0000'0000'0000'0002, false},
        {"half the smallest ties to +0", Pow2(-1075), 0x0000'0000'0000'0000, false},
        {"minus half the smallest ties to -0", Neg(Pow2(-1075)), 0x8000'0000'0000'0000, false},
        {"just above half the smallest", Ext(kTop | 1, -1075), 0x0000'0000'0000'0001, false},
        {"a quarter of the smallest", Ext(kOnes, -1076), 0x0000'0000'0000'0000, false},
        {"extended subnormal underflows to -0", Neg(kMinSubnormal), 0x8000'0000'0000'0000, false},
        {"-0", kMinusZero, 0x8000'0000'0000'0000, false},
        {"infinity passes without overflow", kMinusInf, 0xFFF0'0000'0000'0000, false},
        {"NaN keeps its top payload bits", Raw(0xC000'0000'0000'0800, 0x7FFF), 0x7FF8'0000'0000'0001, false},
    };
    for (const auto& row : rows) {
        const DoubleRounding result = ExtendedToDouble(row.value);
        // Compared as bits so that -0 differs from +0 and the NaN row can match.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result.value), row.doubleBits) << row.what;
        EXPECT_EQ(result.overflow, row.overflow) << row.what;
    }
}

// A value stored to double is rounded twice: once by the extended step, once
// at the store. 1 + 2^-53 + 2^-116 is nearest to the double 1 + 2^-52, but
// the addition rounds it to 1 + 2^-53, a tie that the store sends to 1.
TEST(ExtendedConversion, StoredSumIsRoundedTwice) {
    // The addend is 2^-53 + 2^-116. In a sum near 1 half a unit is 2^-64, so the 2^-116 part is
    // rounded away here and can't break the tie at the store.
    const Extended sum = ExtendedAdd(kOne, Ext(kTop | 1, -53));
    EXPECT_EQ(Hex(sum), Hex(Ext(0x8000'0000'0000'0400, 0)));
    EXPECT_EQ(ExtendedToDouble(sum).value, 1.0);
}

// ---------------------------------------------------------------------------
// Differential test against the x87.

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define TAVLORA_HAVE_X87_CONTROL 1
// The operand is an output in memory because fnstcw stores the word there, and volatile keeps the
// compiler from dropping the read.
std::uint16_t ReadX87Control() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
// The loaded word governs the thread's later x87 operations until another is loaded, so whoever
// calls this has to put the earlier word back.
void WriteX87Control(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }
#else
// Defined as 0 rather than left undefined because SetUp also uses the name in an ordinary C++
// condition, not only in #if.
#define TAVLORA_HAVE_X87_CONTROL 0
#endif

// Puts the x87 into a known mode around each differential test and restores the caller's mode
// afterwards. A skip in SetUp keeps the test body from running, but TearDown still runs, so it has
// to cope with a control word that was never saved.
class ExtendedVsX87 : public ::testing::Test {
protected:
    void SetUp() override {
        // Both conditions are needed: without the x87 format there is nothing to compare with, and
        // without access to the control word its precision can't be fixed. The skip returns from
        // SetUp at once, before anything is saved.
        if (!x87::kLongDoubleIsX87 || !TAVLORA_HAVE_X87_CONTROL) {
            GTEST_SKIP() << "long double is not the x87 extended format here";
        }
#if TAVLORA_HAVE_X87_CONTROL
        // Default mode: all exceptions masked, 64-bit precision, to nearest.
        // (Windows starts with 53-bit precision, for one.)
        savedControl_ = ReadX87Control();
        // Must follow the save, or TearDown would restore this word instead of the earlier one. At
        // 53-bit precision the processor would round its results to shorter significands, and most
        // inexact operations would look like mismatches.
        WriteX87Control(0x037F);
#endif
        // The exception flags are sticky, so any raised by earlier code would still be set when
        // the test starts.
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    void TearDown() override {
#if TAVLORA_HAVE_X87_CONTROL
        // Where long double isn't the x87 format SetUp skipped before saving, and savedControl_ is
        // still 0. Loading 0 would unmask the exceptions and lower the precision for the rest of
        // the thread.
        if (x87::kLongDoubleIsX87) {
            WriteX87Control(savedControl_);
        }
#endif
        std::feclearexcept(FE_ALL_EXCEPT);
    }

    static constexpr int kCount = 1'000'000;
    std::uint16_t savedControl_ = 0;
};

// Relies on the mode set by ExtendedVsX87::SetUp, so call it only from tests of that fixture. A
// fixed seed makes a failing run repeatable, and each operand pair goes through both the processor
// and the engine.
void RunBinary(Op op, std::uint64_t seed, int count) {
    OperandSource source(seed);
    int mismatches = 0;
    for (int i = 0; i < count; ++i) {
        const auto [a, b] = source.Operands(op);
        const Extended expected = x87::Apply(op, a, b);
        const Extended actual = Apply(op, a, b);
        if (!(actual == expected)) {
            // Each mismatch is counted but only the first ten are printed, so a broken operation
            // doesn't flood the log. The final EXPECT_EQ reports the full count.
            if (++mismatches <= 10) {
                ADD_FAILURE() << Hex(a) << " " << OpName(op) << " " << Hex(b) << ": x87 " << Hex(expected)
                              << ", Extended " << Hex(actual);
            }
        }
    }
    std::printf("[ x87 diff ] %s: %d operations, %d mismatches\n", OpName(op), count, mismatches);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ExtendedVsX87, Add) { RunBinary(Op::Add, 0x7A71'0001, kCount); }
TEST_F(ExtendedVsX87, Sub) { RunBinary(Op::Sub, 0x7A71'0002, kCount); }
TEST_F(ExtendedVsX87, Mul) { RunBinary(Op::Mul, 0x7A71'0003, kCount); }
TEST_F(ExtendedVsX87, Div) { RunBinary(Op::Div, 0x7A71'0004, kCount); }

TEST_F(ExtendedVsX87, FromDouble) {
    OperandSource source(0x7A71'0005);
    int mismatches = 0;
    for (int i = 0; i < kCount; ++i) {
        std::uint64_t bits = source.Bits();
        if (source.Chance(25)) {
            // Clears the eleven exponent bits and keeps the sign and the fraction.
            bits &= 0x800F'FFFF'FFFF'FFFF;  // subnormal (or zero), often a short one
            if (source.Chance(50)) {
                // Shifts only the fraction, with the sign held aside. A shift of 52 leaves a
                // single bit at most, so the conversion meets many different normalising
                // distances, down to the smallest subnormal and zero.
                bits = (bits & 0x8000'0000'0000'0000) | ((bits & 0x000F'FFFF'FFFF'FFFF) >> source.Uniform(0, 52));
            }
        } else if (source.Chance(3)) {
            // Fills the exponent field and leaves the fraction as drawn, so the result is an
            // infinity only if the fraction happens to be zero and a NaN otherwise.
            bits |= 0x7FF0'0000'0000'0000;  // infinity or NaN
        }
        // The volatile read makes the widening below happen at run time, rather than being folded
        // by the compiler.
        volatile double d = std::bit_cast<double>(bits);
        volatile long double widened = d;
        const Extended expected = x87::FromLongDouble(widened);
        const Extended actual = ExtendedFromDouble(std::bit_cast<double>(bits));
        // The count goes up only when the values differ, because && doesn't evaluate its right
        // side otherwise.
        if (!(actual == expected) && ++mismatches <= 10) {
            ADD_FAILURE() << std::hex << bits << ": x87 " << Hex(expected) << ", Extended " << Hex(actual);
        }
    }
    std::printf("[ x87 diff ] fromDouble: %d conversions, %d mismatches\n", kCount, mismatches);
    EXPECT_EQ(mismatches, 0);
}

// Exponents drawn over the whole extended range would nearly all overflow or vanish in a double,
// so most cases of the switch aim at the places where the rounding changes: double subnormals, the
// overflow limit and the smallest subnormal.
TEST_F(ExtendedVsX87, ToDouble) {
    OperandSource source(0x7A71'0006);
    int mismatches = 0;
    for (int i = 0; i < kCount; ++i) {
        int exponent = 0;
        switch (source.Uniform(0, 4)) {
            case 0: exponent = source.Uniform(-1022 - 70, -1022 + 2); break;  // double subnormals
            // From 1024 up a finite value overflows whatever its significand. At 1023 it does so
            // only when rounding carries it up to 2^1024.
            case 1: exponent = source.Uniform(1020, 1030); break;             // overflow boundary
            case 2: exponent = source.Uniform(-1200, 1200); break;
            case 3: exponent = source.Exponent(); break;
            // At -1076 the value is under half of 2^-1074 and gives zero. At -1075 it is a tie to
            // zero or rounds up to one unit, and from -1074 on the result is at least one unit.
            default: exponent = source.Uniform(-1076, -1072); break;  // smallest subnormal
        }
        const Extended x = source.WithSpecials(source.Finite(exponent, source.Significand()));

        const x87::Stored expected = x87::ToDouble(x);
        const bool expectedOverflow = expected.overflow;
        const std::uint64_t expectedBits = expected.bits;

        const DoubleRounding actual = ExtendedToDouble(x);
        const std::uint64_t actualBits = std::bit_cast<std::uint64_t>(actual.value);
        // The flag is compared along with the bits, since an overflowed result and an infinite
        // operand give the same bits.
        if ((actualBits != expectedBits || actual.overflow != expectedOverflow) && ++mismatches <= 10) {
            ADD_FAILURE() << Hex(x) << ": x87 " << std::hex << expectedBits << (expectedOverflow ? " overflow" : "")
                          << ", Extended " << actualBits << (actual.overflow ? " overflow" : "");
        }
    }
    std::printf("[ x87 diff ] toDouble: %d conversions, %d mismatches\n", kCount, mismatches);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace tavlora
