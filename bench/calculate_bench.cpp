// The whole calculation of one set of nets (three parses, three standard
// scores, three composites, three formats): the engine's CalculateScores,
// the same calculation in the x87 model that the tests compare against, and
// both side by side with their ratio (software arithmetic over hardware).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/x87_reference.h"
#include "calculate_scores.h"
#include "decimal_mark.h"
#include "format_score.h"

namespace {

using Nets = std::array<std::string, 3>;

// Ordinary nets as a user types them: up to two decimals, within the
// sections' ranges, so the timing is that of a typical click.
const std::vector<Nets>& OrdinaryNets() {
    static const std::vector<Nets> nets = [] {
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
        tavlora::SetDecimalMark(".");
        return sets;
    }();
    return nets;
}

void EngineCalculation(const Nets& nets, std::array<std::string, 3>& out) {
    tavlora::CalculateScores(
        [&](int field) { return nets[static_cast<std::size_t>(field - 1)]; },
        [&](int field, const std::string& text) { out[static_cast<std::size_t>(field - 1)] = text; });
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

// The x87 model's parsing and arithmetic with the engine's own formatter: the
// hardware counterpart of everything the software type does, without the
// model's printf-based formatting, so the ratio to BM_CalculateScores is the
// cost of the software arithmetic alone.
void BM_X87ArithmeticEngineFormat(benchmark::State& state) {
    const std::vector<Nets>& sets = OrdinaryNets();
    std::array<std::string, 3> out;
    std::size_t i = 0;
    for (auto _ : state) {
        const Nets& nets = sets[i++ % sets.size()];
        std::array<double, 3> t{};
        for (int k = 0; k < 3; ++k) {
            const auto index = static_cast<std::size_t>(k);
            t[index] = x87ref::StandardScore(x87ref::Parse(nets[index], ".").value, k + 1).value_or(0);
        }
        for (int kind = 0; kind < 3; ++kind) {
            const double score = x87ref::CompositeScore(t[0], t[1], t[2], kind).value_or(0);
            out[static_cast<std::size_t>(kind)] = tavlora::FormatScore(score, 4, 3, ".");
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_X87ArithmeticEngineFormat);

void BM_X87ModelCalculation(benchmark::State& state) {
    const std::vector<Nets>& sets = OrdinaryNets();
    std::size_t i = 0;
    for (auto _ : state) {
        x87ref::Outcome outcome = ModelCalculation(sets[i++ % sets.size()]);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_X87ModelCalculation);

// Both over the same 256 sets in each iteration, timed separately, so the
// ratio compares like with like. Counters are ns per calculation.
void BM_EngineOverX87Model(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::vector<Nets>& sets = OrdinaryNets();
    std::array<std::string, 3> out;
    Clock::duration engine{}, model{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const Nets& nets : sets) {
            EngineCalculation(nets, out);
            benchmark::DoNotOptimize(out);
        }
        const auto middle = Clock::now();
        for (const Nets& nets : sets) {
            x87ref::Outcome outcome = ModelCalculation(nets);
            benchmark::DoNotOptimize(outcome);
        }
        const auto end = Clock::now();
        engine += middle - start;
        model += end - middle;
    }
    const double calculations = static_cast<double>(state.iterations()) * static_cast<double>(sets.size());
    const double engineNs = std::chrono::duration<double, std::nano>(engine).count() / calculations;
    const double modelNs = std::chrono::duration<double, std::nano>(model).count() / calculations;
    state.counters["engine_ns"] = engineNs;
    state.counters["x87_ns"] = modelNs;
    state.counters["ratio"] = engineNs / modelNs;
}
BENCHMARK(BM_EngineOverX87Model);

}  // namespace
