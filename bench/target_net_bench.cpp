// The least-net search: one whole question (the target read, the two given
// nets read, the binary search over the sought section's steps, the answer's
// texts), for targets that land inside, at the bottom of and beyond the range,
// beside one plain calculation for scale. Sözel's 401 steps take the most
// calculations (9), a Sayısal section's 201 one fewer.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "calculate_scores.h"
#include "target_net.h"

namespace {

using tavlora::ScoreKind;
using tavlora::Section;

void Search(benchmark::State& state, ScoreKind kind, std::string_view target, Section section,
            std::array<std::string_view, 3> nets) {
    int calculations = 0;
    for (auto _ : state) {
        const tavlora::TargetQuestion question{kind, tavlora::ReadTarget(target, ","), section};
        tavlora::TargetAnswer answer = tavlora::FindTargetNet(question, nets, ",");
        calculations = answer.calculations;
        benchmark::DoNotOptimize(answer);
    }
    state.counters["calculations"] = calculations;
}

void BM_TargetSozelFound(benchmark::State& state) {
    Search(state, ScoreKind::EqualWeight, "70", Section::Verbal, {"30", "25", "?"});
}
BENCHMARK(BM_TargetSozelFound);

void BM_TargetSayisal2Found(benchmark::State& state) {
    Search(state, ScoreKind::EqualWeight, "70", Section::Quantitative2, {"30", "?", "45"});
}
BENCHMARK(BM_TargetSayisal2Found);

void BM_TargetSozelReachedAtLowest(benchmark::State& state) {
    Search(state, ScoreKind::Quantitative, "20", Section::Verbal, {"30", "25", "?"});
}
BENCHMARK(BM_TargetSozelReachedAtLowest);

void BM_TargetSozelUnreachable(benchmark::State& state) {
    Search(state, ScoreKind::Verbal, "150", Section::Verbal, {"30", "25", "?"});
}
BENCHMARK(BM_TargetSozelUnreachable);

// One calculation of the same nets, the unit the search is made of.
void BM_OneCalculation(benchmark::State& state) {
    const std::array<std::string, 3> nets = {"30", "25", "55,25"};
    std::array<std::string, 3> scores;
    for (auto _ : state) {
        tavlora::CalculateScores(
            [&](int field) { return nets[static_cast<std::size_t>(field - 1)]; },
            [&](int field, const std::string& text) { scores[static_cast<std::size_t>(field - 1)] = text; }, ",");
        benchmark::DoNotOptimize(scores);
    }
}
BENCHMARK(BM_OneCalculation);

}  // namespace
