// The engine against the x87 baseline (x87/x87_calculation.h), the same
// calculation written as native long double code: the whole calculation (the
// engine's CalculateScoreTexts, which the batch forms call; and
// CalculateScores with the window's two callables) and its three parts
// (three parses; three standard and three composite scores; three formats),
// each on both sides over the same sets of ordinary nets. The *OverX87 benchmarks time the two sides in interleaved
// pairs, each pair over all the sets, and report the medians of the pairs: ns per calculation on each side and the
// ratio engine / x87. Each runs over 256 sets, whose branches the processor learns after a few passes, and over
// 16,384 (/16384), more than it can learn, as in a long class list.
#include <benchmark/benchmark.h>

#ifdef TAVLORA_X87_BASELINE

#include <array>
#include <chrono>
#include <map>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calculate_scores.h"
#include "calculation_order.h"
#include "class_list_nets.h"
#include "extended.h"
#include "format_score.h"
#include "parse_net.h"
#include "score_texts.h"
#include "sections.h"
#include "x87/x87_calculation.h"

namespace {

using Nets = std::array<std::string, 3>;
constexpr std::string_view kMark = ",";

// Nets as a class list holds them: whole and quarter nets within each
// section's range, written with the decimal comma; the first `count` sets of
// one seeded sequence.
const std::vector<Nets>& OrdinaryNets(std::size_t count) {
    static std::map<std::size_t, std::vector<Nets>> sets;
    std::vector<Nets>& these = sets[count];
    if (these.empty()) {
        std::mt19937 random(2008);
        const auto net = [&](int questions) { return benchnets::ClassListNet(random, questions); };
        for (std::size_t i = 0; i < count; ++i) these.push_back({net(40), net(40), net(80)});
    }
    return these;
}

// The three steps on each side, over one set.
struct Engine {
    static void Whole(const Nets& nets, tavlora::ScoreTexts& out) {
        tavlora::CalculateScoreTexts({nets[0], nets[1], nets[2]}, kMark, out);
    }
    static void WholeByCallables(const Nets& nets, std::array<std::string, 3>& out) {
        tavlora::CalculateScores(
            [&](int field) { return nets[static_cast<std::size_t>(field - 1)]; },
            [&](int field, const std::string& text) { out[static_cast<std::size_t>(field - 1)] = text; }, kMark);
    }
    static void Parses(const Nets& nets, std::array<tavlora::Extended, 3>& x) {
        for (std::size_t k = 0; k < 3; ++k) x[k] = tavlora::ParseNet(nets[k], kMark);
    }
    // As the calculation computes them: the three standard scores side by
    // side, then the three composites (calculation_order.h).
    static void Arithmetic(const std::array<tavlora::Extended, 3>& x, std::array<double, 3>& s) {
        const std::array<tavlora::StoredScore, 3> t = tavlora::StoredStandardScores(x);
        const std::array<tavlora::StoredScore, 3> scores = tavlora::StoredCompositeScores(
            {tavlora::ScoreOrRaise(t[0]), tavlora::ScoreOrRaise(t[1]), tavlora::ScoreOrRaise(t[2])});
        for (std::size_t k = 0; k < 3; ++k) s[k] = tavlora::ScoreOrRaise(scores[k]);
    }
    static void Formats(const std::array<double, 3>& s, std::array<std::string, 3>& out) {
        for (std::size_t k = 0; k < 3; ++k) out[k] = tavlora::FormatScore(s[k], 4, 3, kMark);
    }
};

struct X87 {
    static void Whole(const Nets& nets, x87baseline::Outcome& out) {
        x87baseline::Calculate({nets[0], nets[1], nets[2]}, kMark, out);
    }
    static void Parses(const Nets& nets, std::array<long double, 3>& x) {
        for (std::size_t k = 0; k < 3; ++k) x87baseline::ParseNet(nets[k], kMark, x[k]);
    }
    static void Arithmetic(const std::array<long double, 3>& x, std::array<double, 3>& s) {
        double t[3];
        for (std::size_t k = 0; k < 3; ++k) x87baseline::StandardScore(x[k], k, t[k]);
        for (std::size_t kind = 0; kind < 3; ++kind) x87baseline::CompositeScore(t, kind, s[kind]);
    }
    static void Formats(const std::array<double, 3>& s, std::array<std::array<char, 48>, 3>& out) {
        for (std::size_t k = 0; k < 3; ++k) x87baseline::FormatScore(s[k], 4, 3, kMark, out[k].data());
    }
};

// Per set, the inputs of each part on each side, computed once.
struct Inputs {
    std::vector<std::array<tavlora::Extended, 3>> engineNets;
    std::vector<std::array<long double, 3>> x87Nets;
    std::vector<std::array<double, 3>> scores;
    explicit Inputs(std::size_t count) {
        for (const Nets& nets : OrdinaryNets(count)) {
            std::array<tavlora::Extended, 3> x{};
            Engine::Parses(nets, x);
            engineNets.push_back(x);
            std::array<long double, 3> lx{};
            X87::Parses(nets, lx);
            x87Nets.push_back(lx);
            std::array<double, 3> s{};
            Engine::Arithmetic(x, s);
            scores.push_back(s);
        }
    }
};
const Inputs& PartInputs(std::size_t count) {
    static std::map<std::size_t, Inputs> inputs;
    return inputs.try_emplace(count, count).first->second;
}

enum class Part { Whole, WholeByCallables, Parses, Arithmetic, Formats };

// One pass of a part over all sets on one side.
template <class Side, Part kPart>
void Pass(std::size_t count) {
    const std::vector<Nets>& sets = OrdinaryNets(count);
    const Inputs& in = PartInputs(count);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if constexpr (kPart == Part::Whole) {
            std::conditional_t<std::is_same_v<Side, Engine>, tavlora::ScoreTexts, x87baseline::Outcome> out;
            Side::Whole(sets[i], out);
            benchmark::DoNotOptimize(out);
        } else if constexpr (kPart == Part::WholeByCallables) {
            if constexpr (std::is_same_v<Side, Engine>) {
                std::array<std::string, 3> out;
                Side::WholeByCallables(sets[i], out);
                benchmark::DoNotOptimize(out);
            } else {
                x87baseline::Outcome out;
                Side::Whole(sets[i], out);
                benchmark::DoNotOptimize(out);
            }
        } else if constexpr (kPart == Part::Parses) {
            std::conditional_t<std::is_same_v<Side, Engine>, std::array<tavlora::Extended, 3>,
                               std::array<long double, 3>>
                x;
            Side::Parses(sets[i], x);
            benchmark::DoNotOptimize(x);
        } else if constexpr (kPart == Part::Arithmetic) {
            std::array<double, 3> s{};
            if constexpr (std::is_same_v<Side, Engine>) {
                Side::Arithmetic(in.engineNets[i], s);
            } else {
                Side::Arithmetic(in.x87Nets[i], s);
            }
            benchmark::DoNotOptimize(s);
        } else {
            std::conditional_t<std::is_same_v<Side, Engine>, std::array<std::string, 3>,
                               std::array<std::array<char, 48>, 3>>
                out;
            Side::Formats(in.scores[i], out);
            benchmark::DoNotOptimize(out);
        }
    }
    benchmark::ClobberMemory();
}

template <class Side, Part kPart>
void BM_Side(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) Pass<Side, kPart>(count);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

using benchnets::Median;

// Engine and x87 pass in turn, so both meet the same machine state; the
// pair's ratio is taken before the medians, so a slow moment that hits one
// pair does not tilt the ratio.
template <Part kPart>
void BM_OverX87(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto count = static_cast<std::size_t>(state.range(0));
    const double calculations = static_cast<double>(count);
    std::vector<double> engineNs, x87Ns, ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        Pass<Engine, kPart>(count);
        const auto middle = Clock::now();
        Pass<X87, kPart>(count);
        const auto end = Clock::now();
        const double engine = std::chrono::duration<double, std::nano>(middle - start).count() / calculations;
        const double x87 = std::chrono::duration<double, std::nano>(end - middle).count() / calculations;
        engineNs.push_back(engine);
        x87Ns.push_back(x87);
        ratios.push_back(engine / x87);
    }
    state.counters["engine_ns"] = Median(engineNs);
    state.counters["x87_ns"] = Median(x87Ns);
    state.counters["ratio"] = Median(ratios);
}

}  // namespace

BENCHMARK(BM_Side<Engine, Part::Whole>)->Name("EngineCalculation")->Arg(256);
BENCHMARK(BM_Side<Engine, Part::WholeByCallables>)->Name("EngineCalculateScores")->Arg(256);
BENCHMARK(BM_Side<X87, Part::Whole>)->Name("X87Calculation")->Arg(256);
BENCHMARK(BM_OverX87<Part::Whole>)->Name("CalculationOverX87")->Arg(256)->Arg(16384);
BENCHMARK(BM_OverX87<Part::WholeByCallables>)->Name("CalculateScoresOverX87")->Arg(256)->Arg(16384);
BENCHMARK(BM_OverX87<Part::Parses>)->Name("ThreeParsesOverX87")->Arg(256)->Arg(16384);
BENCHMARK(BM_OverX87<Part::Arithmetic>)->Name("ArithmeticOverX87")->Arg(256)->Arg(16384);
BENCHMARK(BM_OverX87<Part::Formats>)->Name("ThreeFormatsOverX87")->Arg(256)->Arg(16384);

#endif  // TAVLORA_X87_BASELINE
