// Extended operations against the processor's long double, over the same
// operand bits. Two shapes: throughput over a table of independent operand
// pairs, and latency of a dependent chain like the score calculation's,
// where each step waits for the one before. Time is per whole pass or
// chain; items_per_second gives operations.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "extended.h"
#include "x87_extended.h"

namespace {

using tavlora::Extended;

// Sinks the two halves as scalars. Handing the struct itself to
// DoNotOptimize pins it in memory, and GCC then rewrites its 2-byte half
// and reads it back 8 bytes wide as the next argument: a failed store
// forward that costs more than an operation.
void Keep(Extended x) {
    std::uint64_t signif = x.signif;
    std::uint16_t signExp = x.signExp;
    benchmark::DoNotOptimize(signif);
    benchmark::DoNotOptimize(signExp);
}

constexpr std::size_t kPairs = 1024;

// Net counts, means and deviations are of order 1..100: mid-range operands
// with full 64-bit significands, the case the engine meets.
struct Operands {
    std::array<Extended, kPairs> a{};
    std::array<Extended, kPairs> b{};
    std::array<long double, kPairs> la{};
    std::array<long double, kPairs> lb{};

    Operands() {
        std::mt19937_64 rng(20240601);
        for (std::size_t i = 0; i < kPairs; ++i) {
            a[i] = Extended{rng() | 0x8000'0000'0000'0000, static_cast<std::uint16_t>(0x3FFF + rng() % 8)};
            b[i] = Extended{rng() | 0x8000'0000'0000'0000, static_cast<std::uint16_t>(0x3FFF + rng() % 8)};
            la[i] = ToLongDouble(a[i]);
            lb[i] = ToLongDouble(b[i]);
        }
    }

    // Elsewhere than on the x87 the long double side only gives the loops a
    // like-sized operand; its results are not compared.
    static long double ToLongDouble(Extended x) {
        if constexpr (tavlora::x87::kLongDoubleIsX87) {
            return tavlora::x87::ToLongDouble(x);
        } else {
            return static_cast<long double>(tavlora::ExtendedToDouble(x).value);
        }
    }
};

const Operands& TheOperands() {
    static const Operands kTable;
    return kTable;
}

// Throughput: one pass over the whole table per iteration, results to an
// array, so neither side pays for a round trip through memory per operation.
template <Extended (*Op)(Extended, Extended)>
void ExtendedThroughput(benchmark::State& state) {
    const Operands& ops = TheOperands();
    static std::array<Extended, kPairs> out;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            out[i] = Op(ops.a[i], ops.b[i]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}

enum class LongDoubleOp { Add, Mul, Div };

template <LongDoubleOp Op>
void LongDoubleThroughput(benchmark::State& state) {
    const Operands& ops = TheOperands();
    static std::array<long double, kPairs> out;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            const long double x = ops.la[i];
            const long double y = ops.lb[i];
            out[i] = Op == LongDoubleOp::Add ? x + y : Op == LongDoubleOp::Mul ? x * y : x / y;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}

void ExtendedToDouble(benchmark::State& state) {
    const Operands& ops = TheOperands();
    static std::array<double, kPairs> out;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            out[i] = tavlora::ExtendedToDouble(ops.a[i]).value;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}

void LongDoubleToDouble(benchmark::State& state) {
    const Operands& ops = TheOperands();
    static std::array<double, kPairs> out;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            out[i] = static_cast<double>(ops.la[i]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}

// 30 dependent steps (10 rounds of subtract, divide, multiply-add), the
// shape of one score calculation.
void ExtendedScoreChain(benchmark::State& state) {
    const Operands& ops = TheOperands();
    const Extended mean = ops.a[1];
    const Extended deviation = ops.b[2];
    const Extended ten = tavlora::ExtendedFromUint64(10);
    std::size_t i = 0;
    for (auto _ : state) {
        Extended x = ops.a[i];
        for (int round = 0; round < 10; ++round) {
            x = tavlora::ExtendedSub(x, mean);
            x = tavlora::ExtendedDiv(x, deviation);
            x = tavlora::ExtendedMul(x, ten);
        }
        Keep(x);
        i = (i + 1) % kPairs;
    }
    state.SetItemsProcessed(state.iterations() * 30);
}

void LongDoubleScoreChain(benchmark::State& state) {
    const Operands& ops = TheOperands();
    const long double mean = ops.la[1];
    const long double deviation = ops.lb[2];
    long double ten = 10;
    benchmark::DoNotOptimize(ten);
    std::size_t i = 0;
    for (auto _ : state) {
        long double x = ops.la[i];
        benchmark::DoNotOptimize(x);
        for (int round = 0; round < 10; ++round) {
            x = x - mean;
            x = x / deviation;
            x = x * ten;
        }
        benchmark::DoNotOptimize(x);
        i = (i + 1) % kPairs;
    }
    state.SetItemsProcessed(state.iterations() * 30);
}

}  // namespace

BENCHMARK(ExtendedThroughput<tavlora::ExtendedAdd>)->Name("ExtendedAdd");
BENCHMARK(LongDoubleThroughput<LongDoubleOp::Add>)->Name("LongDoubleAdd");
BENCHMARK(ExtendedThroughput<tavlora::ExtendedMul>)->Name("ExtendedMul");
BENCHMARK(LongDoubleThroughput<LongDoubleOp::Mul>)->Name("LongDoubleMul");
BENCHMARK(ExtendedThroughput<tavlora::ExtendedDiv>)->Name("ExtendedDiv");
BENCHMARK(LongDoubleThroughput<LongDoubleOp::Div>)->Name("LongDoubleDiv");
BENCHMARK(ExtendedToDouble);
BENCHMARK(LongDoubleToDouble);
BENCHMARK(ExtendedScoreChain);
BENCHMARK(LongDoubleScoreChain);
