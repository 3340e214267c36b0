// ParseNet throughput: a typical short net, and long digit strings of growing
// length, whose bytes/s should stay flat if the parse is linear in the text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "parse_net.h"

namespace {

void RunParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavlora::ParseNet(text, ","));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_ParseNetShort(benchmark::State& state) { RunParse(state, "12,75"); }
BENCHMARK(BM_ParseNetShort);

// Digits only, zeros leading, so the value stays 12.75 at every length and
// every digit goes through the accumulation.
void BM_ParseNetLeadingZeros(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    RunParse(state, std::string(length - 5, '0') + "12,75");
}
BENCHMARK(BM_ParseNetLeadingZeros)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20);

// Random fraction digits after "0,": the accumulation rounds at every step
// (A grows to ~10^4900) and the scale divides by all three factors.
void BM_ParseNetManySignificantDigits(benchmark::State& state) {
    std::mt19937 random(12);
    std::string text = "0,";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        text += static_cast<char>('1' + random() % 9);
    }
    RunParse(state, text);
}
BENCHMARK(BM_ParseNetManySignificantDigits)->Arg(1200)->Arg(2400)->Arg(4800);

// A 1 MB text of digits that fails: the error message quotes it whole.
void BM_ParseNetLongFailure(benchmark::State& state) {
    const std::string text = std::string(1 << 20, '0') + "x";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(tavlora::ParseNet(text, ","));
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseNetLongFailure);

}  // namespace
