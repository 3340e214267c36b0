// FormatScore at the program's arguments (4, 3) on typical and extreme scores.
#include <benchmark/benchmark.h>

#include "format_score.h"

namespace {

void FormatScoreAt(benchmark::State& state, double value) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        std::string text = tavlora::FormatScore(value, 4, 3, ".");
        benchmark::DoNotOptimize(text);
    }
}

void FormatScoreLongText(benchmark::State& state) {
    // 18 significant digits and 18 decimals: the longest fixed text, past the
    // string's inline buffer, so this one pays for an allocation.
    double value = 15.517369;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        std::string text = tavlora::FormatScore(value, 18, 18, ",");
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

BENCHMARK_CAPTURE(FormatScoreAt, typical, 15.517369);
BENCHMARK_CAPTURE(FormatScoreAt, negative, -0.960267);
BENCHMARK_CAPTURE(FormatScoreAt, huge, 1.618e308);
BENCHMARK_CAPTURE(FormatScoreAt, zero, 0.0);
BENCHMARK(FormatScoreLongText);
