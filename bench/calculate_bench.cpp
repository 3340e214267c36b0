// The whole calculation of one set of nets (three parses, three standard
// scores, three composites, three formats) through the engine's
// CalculateScores, and the tests' x87 model of it. The engine against the
// x87 speed baseline is x87_baseline_bench.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/x87_reference.h"
#include "calculate_scores.h"

namespace {

using Nets = std::array<std::string, 3>;

// Ordinary nets as a user types them: up to two decimals, within the
// sections' ranges, so the timing is that of a typical click.
const std::vector<Nets>& OrdinaryNets() {
    static const std::vector<Nets> kNets = [] {
        std::mt19937 random(2008);
        std::uniform_int_distribution<int> hundredths(-1000, 12000);
        std::vector<Nets> sets;
        for (int i = 0; i < 256; ++i) {
            Nets set;
            for (std::string& net : set) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", hundredths(random) / 100.0);
                net = text;
            }
            sets.push_back(set);
        }
        return sets;
    }();
    return kNets;
}

void EngineCalculation(const Nets& nets, std::array<std::string, 3>& out) {
    tavlora::CalculateScores(
        [&](int field) { return nets[static_cast<std::size_t>(field - 1)]; },
        [&](int field, const std::string& text) { out[static_cast<std::size_t>(field - 1)] = text; }, ".");
}

x87ref::Outcome ModelCalculation(const Nets& nets) { return x87ref::Calculate({nets[0], nets[1], nets[2]}, "."); }

void BM_CalculateScores(benchmark::State& state) {
    const std::vector<Nets>& sets = OrdinaryNets();
    std::array<std::string, 3> out;
    std::size_t i = 0;
    for (auto _ : state) {
        EngineCalculation(sets[i++ % sets.size()], out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_CalculateScores);

// The tests' x87 model (tests/support/x87_reference.h) of the whole
// calculation: written for obviousness (printf-style digits, a naive parse),
// it is the differential tests' oracle, not a speed baseline; the speed
// baseline is bench/x87 (x87_baseline_bench).
void BM_TestOracleCalculation(benchmark::State& state) {
    const std::vector<Nets>& sets = OrdinaryNets();
    std::size_t i = 0;
    for (auto _ : state) {
        x87ref::Outcome outcome = ModelCalculation(sets[i++ % sets.size()]);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_TestOracleCalculation);

}  // namespace
