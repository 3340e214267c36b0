// The Extended product and quotients on their two wide integer paths: the one
// the build uses (unsigned __int128 where the compiler has it) and the
// portable one, against each other and against the golden tables, on the
// tables' operands and on the seeded operation differential set (ties,
// carries, both ends of the exponent range, subnormals, specials). Needs no
// x87, so it runs on every target.
#include <gtest/gtest.h>

#include <cstdint>

#include "extended.h"
#include "extended_divisor.h"
#include "extended_operands.h"
#include "extended_portable.h"
#include "x87_extended.h"

namespace tavlora {
namespace {

using operands::Hex;
using operands::Op;
using operands::OperandSource;

struct OperationRow {
    char op;
    Extended a, b, result;
};
const OperationRow kOperations[] = {
#include "golden/extended_ops.inc"
};

TEST(ExtendedPaths, BothPathsGiveTheGoldenProductsAndQuotients) {
    int checked = 0;
    for (const OperationRow& row : kOperations) {
        if (row.op != '*' && row.op != '/') continue;
        const bool product = row.op == '*';
        const Extended fast = product ? ExtendedMul(row.a, row.b) : ExtendedDiv(row.a, row.b);
        const Extended portable = product ? ExtendedMulPortable(row.a, row.b) : ExtendedDivPortable(row.a, row.b);
        EXPECT_EQ(Hex(fast), Hex(row.result)) << Hex(row.a) << " " << row.op << " " << Hex(row.b);
        EXPECT_EQ(Hex(portable), Hex(row.result)) << Hex(row.a) << " " << row.op << " " << Hex(row.b);
        ++checked;
    }
    EXPECT_GT(checked, 600);
}

TEST(ExtendedPaths, BothPathsAgreeOnTheDifferentialSet) {
    for (const Op op : {Op::Mul, Op::Div}) {
        OperandSource source(op == Op::Mul ? 0x9A74'0003 : 0x9A74'0004);
        for (int i = 0; i < 400'000; ++i) {
            const auto [a, b] = source.Operands(op);
            const Extended fast = op == Op::Mul ? ExtendedMul(a, b) : ExtendedDiv(a, b);
            const Extended portable = op == Op::Mul ? ExtendedMulPortable(a, b) : ExtendedDivPortable(a, b);
            ASSERT_EQ(Hex(fast), Hex(portable)) << Hex(a) << (op == Op::Mul ? " * " : " / ") << Hex(b);
        }
    }
}

// A divisor prepared once (its reciprocal kept) gives ExtendedDiv's bits, on
// both paths: on the tables' quotients, and on the differential set, each
// divisor prepared afresh (subnormal, zero and special divisors included,
// which take ExtendedDiv's own path).
TEST(ExtendedPaths, PreparedDivisorsGiveTheQuotients) {
    for (const OperationRow& row : kOperations) {
        if (row.op != '/') continue;
        const ExtendedDivisor divisor = PrepareDivisor(row.b);
        EXPECT_EQ(Hex(ExtendedDivBy(row.a, divisor)), Hex(row.result)) << Hex(row.a) << " / " << Hex(row.b);
        EXPECT_EQ(Hex(ExtendedDivByPortable(row.a, divisor)), Hex(row.result)) << Hex(row.a) << " / " << Hex(row.b);
    }
    OperandSource source(0x9A74'0007);
    for (int i = 0; i < 400'000; ++i) {
        const auto [a, b] = source.Operands(Op::Div);
        const ExtendedDivisor divisor = PrepareDivisor(b);
        const Extended expected = ExtendedDiv(a, b);
        ASSERT_EQ(Hex(ExtendedDivBy(a, divisor)), Hex(expected)) << Hex(a) << " / " << Hex(b);
        ASSERT_EQ(Hex(ExtendedDivByPortable(a, divisor)), Hex(expected)) << Hex(a) << " / " << Hex(b);
    }
}

// A power of two as one operand takes a shortcut on the portable path (the
// exponent moves, the other significand stays). Both paths against
// independent routes: 2^k as k doublings,
// each an exact addition x + x (every target); and, where long double is the
// x87 format, the processor's own product and quotient, subnormal and
// overflowing results included.
TEST(ExtendedPaths, PowersOfTwoAsDoublingsGiveThem) {
    OperandSource source(0x9A74'0005);
    for (int i = 0; i < 20'000; ++i) {
        const Extended x = source.Operands(Op::Mul).first;
        const int k = 1 + i % 80;
        Extended doubled = x;
        for (int step = 0; step < k; ++step) doubled = ExtendedAdd(doubled, doubled);
        const Extended powerK{0x8000'0000'0000'0000, static_cast<std::uint16_t>(kExtendedBias + k)};
        ASSERT_EQ(Hex(ExtendedMul(x, powerK)), Hex(doubled)) << Hex(x) << " * 2^" << k;
        ASSERT_EQ(Hex(ExtendedMul(powerK, x)), Hex(doubled)) << "2^" << k << " * " << Hex(x);
        ASSERT_EQ(Hex(ExtendedMulPortable(x, powerK)), Hex(doubled)) << Hex(x) << " * 2^" << k;
        ASSERT_EQ(Hex(ExtendedMulPortable(powerK, x)), Hex(doubled)) << "2^" << k << " * " << Hex(x);
    }
}

TEST(ExtendedPaths, PowersOfTwoAsTheX87GivesThem) {
    if (!x87::kLongDoubleIsX87) GTEST_SKIP() << "long double is not the x87 extended format here";
    OperandSource source(0x9A74'0006);
    for (int i = 0; i < 200'000; ++i) {
        const auto [a, b] = source.Operands(i % 2 == 0 ? Op::Mul : Op::Div);
        const Extended power{0x8000'0000'0000'0000, b.signExp};
        const Op op = i % 2 == 0 ? Op::Mul : Op::Div;
        const Extended expected = x87::Apply(op, a, power);
        const Extended ours = op == Op::Mul ? ExtendedMul(a, power) : ExtendedDiv(a, power);
        const Extended portable = op == Op::Mul ? ExtendedMulPortable(a, power) : ExtendedDivPortable(a, power);
        ASSERT_EQ(Hex(ours), Hex(expected)) << Hex(a) << (op == Op::Mul ? " * " : " / ") << Hex(power);
        ASSERT_EQ(Hex(portable), Hex(expected)) << Hex(a) << (op == Op::Mul ? " * " : " / ") << Hex(power);
    }
}

}  // namespace
}  // namespace tavlora
