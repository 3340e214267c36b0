// Where the time of `tavlora-cli --scores-only --batch` goes, inside one
// process: the engine's calculation of each line (CalculateScoreTexts), the
// x87 baseline's (x87/x87_calculation.h) and the CLI's whole batch loop
// (RunBatch: line reading, fields, calculation, output block, with a sink
// that keeps nothing), on 10^6 different lines of class-list nets, as
// bench/x87/batch_bench.py generates them. Each pass takes the next 8192
// lines, so the branches meet new nets all the time, as they do in a real
// batch: 256 sets repeated (x87_baseline_bench) let the processor learn
// them and show the engine nearer the x87 than a batch finds it. The three
// run in turn and the medians of the passes are reported: ns per line of
// each, the calculation's ratio engine / x87, and the loop's own share,
// ns per line beyond the engine's calculation.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "class_list_nets.h"
#include "line_reader.h"
#include "score_texts.h"
#include "text_sink.h"
#include "x87_calculation.h"

namespace {

constexpr std::size_t kLines = 1'000'000;
constexpr std::size_t kPassLines = 8192;
constexpr std::string_view kMark = ",";

struct Batch {
    std::string bytes;                                  // the lines, each ended by LF
    std::vector<std::size_t> starts;                    // where each line starts, and the end
    std::vector<std::array<std::string_view, 3>> nets;  // each line's nets, in `bytes`
};

// Nets as a class list holds them: whole and quarter nets within each
// section's range, written with the decimal comma.
const Batch& Lines() {
    static const Batch kBatch = [] {
        std::mt19937 random(2008);
        const auto net = [&](int questions) { return benchnets::ClassListNet(random, questions); };
        Batch batch;
        for (std::size_t i = 0; i < kLines; ++i) {
            batch.starts.push_back(batch.bytes.size());
            // One draw a statement: the operands of + are evaluated in no
            // fixed order (g++ and clang++ differ), and the nets must come
            // in the order of the x87 comparison's, whatever the compiler.
            const std::string first = net(40);
            const std::string second = net(40);
            const std::string verbal = net(80);
            batch.bytes += first + '\t' + second + '\t' + verbal + '\n';
        }
        batch.starts.push_back(batch.bytes.size());
        const std::string_view all(batch.bytes);
        for (std::size_t i = 0; i < kLines; ++i) {
            std::string_view line = all.substr(batch.starts[i], batch.starts[i + 1] - batch.starts[i] - 1);
            std::array<std::string_view, 3> nets;
            for (std::string_view& text : nets) {
                const std::size_t tab = line.find('\t');
                text = line.substr(0, tab);
                line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
            }
            batch.nets.push_back(nets);
        }
        return batch;
    }();
    return kBatch;
}

// A range of the lines' bytes in pieces of 64 KiB, as a file gives them.
class BytesSource : public tavlora::cli::ChunkSource {
public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    std::string_view Next() override {
        const std::string_view piece = bytes_.substr(0, std::size_t{64} * 1024);
        bytes_.remove_prefix(piece.size());
        return piece;
    }
    int ReadError() const override { return 0; }

private:
    std::string_view bytes_;
};

class DiscardingSink : public tavlora::cli::TextSink {
public:
    bool Write(std::string_view utf8) override {
        benchmark::DoNotOptimize(utf8.data());
        return true;
    }
    bool Flush() override { return true; }
    int Error() const override { return 0; }
};

void EnginePass(std::size_t first) {
    const Batch& batch = Lines();
    for (std::size_t i = first; i < first + kPassLines; ++i) {
        tavlora::ScoreTexts texts;
        tavlora::CalculateScoreTexts(batch.nets[i], kMark, texts);
        benchmark::DoNotOptimize(texts);
    }
}

void X87Pass(std::size_t first) {
    const Batch& batch = Lines();
    for (std::size_t i = first; i < first + kPassLines; ++i) {
        x87baseline::Outcome outcome;
        x87baseline::Calculate(batch.nets[i], kMark, outcome);
        benchmark::DoNotOptimize(outcome);
    }
}

void BatchLoopPass(std::size_t first) {
    const Batch& batch = Lines();
    BytesSource source(std::string_view(batch.bytes)
                           .substr(batch.starts[first], batch.starts[first + kPassLines] - batch.starts[first]));
    tavlora::cli::LineReader reader(source);
    DiscardingSink sink;
    benchmark::DoNotOptimize(tavlora::cli::RunBatch(reader, sink, kMark).status);
}

using benchnets::Median;

void BM_BatchParts(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Lines();
    const auto perLine = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::nano>(to - from).count() / static_cast<double>(kPassLines);
    };
    std::vector<double> engineNs;
    std::vector<double> x87Ns;
    std::vector<double> loopNs;
    std::vector<double> ratios;
    std::vector<double> glueNs;
    std::size_t first = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        EnginePass(first);
        const auto afterEngine = Clock::now();
        X87Pass(first);
        const auto afterX87 = Clock::now();
        BatchLoopPass(first);
        const auto end = Clock::now();
        const double engine = perLine(start, afterEngine);
        const double x87 = perLine(afterEngine, afterX87);
        const double loop = perLine(afterX87, end);
        engineNs.push_back(engine);
        x87Ns.push_back(x87);
        loopNs.push_back(loop);
        ratios.push_back(engine / x87);
        glueNs.push_back(loop - engine);
        first = first + 2 * kPassLines <= kLines ? first + kPassLines : 0;
    }
    state.counters["engine_ns"] = Median(engineNs);
    state.counters["x87_ns"] = Median(x87Ns);
    state.counters["ratio"] = Median(ratios);
    state.counters["loop_ns"] = Median(loopNs);
    state.counters["loop_beyond_engine_ns"] = Median(glueNs);
}

}  // namespace

BENCHMARK(BM_BatchParts)->Name("BatchPartsOnNewLines")->Unit(benchmark::kMillisecond);
