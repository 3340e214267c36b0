// The C entry points that the page's JavaScript and the node batch runner call
// in the WebAssembly module. Texts cross as UTF-8 bytes in numbered slots:
// the caller sizes an input slot, writes its bytes, calls one calculation and
// reads the output slots, which stay valid until the next call; io_slots.h
// names what each slot holds. Nothing here computes: it unpacks slots for
// page_calculation and the CLI's batch line.
#include <array>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "batch_line.h"
#include "decimal_mark.h"
#include "io_slots.h"
#include "page_calculation.h"
#include "page_target.h"

namespace {

namespace slots = tavlora::web::slots;

std::array<std::string, slots::kCount> inputs;
std::array<std::string, slots::kCount> outputs;
// The numbers beside the slots: a chart's, a target's, the form's own point.
std::array<double, tavlora::web::ScoreCurve::kMostNumbers> numbers;
std::size_t numberCount = 0;

// The node runner's slots (tools/tavlora-batch.mjs names them too): a mark
// as given on a command line; a line or a block of lines and its decimal
// mark, and the lines' output. The page uses none of them, so they stay out
// of its layout (io_slots.h).
constexpr int kInCommandLineMark = 0;
constexpr int kInBatchLines = 0;
constexpr int kInBatchMark = 1;
constexpr int kOutBatchLines = 0;

bool ValidSlot(int slot) { return slot >= 0 && slot < slots::kCount; }

std::string_view Input(int slot) { return inputs[static_cast<std::size_t>(slot)]; }

std::array<std::string_view, 3> NetInputs() {
    return {Input(slots::kInNet1), Input(slots::kInNet1 + 1), Input(slots::kInNet1 + 2)};
}

void ClearOutputs() {
    for (std::string& output : outputs) output.clear();
    numberCount = 0;
}

// 0 computed, 1 a calculation error (the message is in the outputs), 2 an
// error that is no calculation's (memory ran out): a Turkish message, and
// what the library said as the engine's message.
template <class Work>
int Guarded(Work work) {
    ClearOutputs();
    try {
        return work() ? 1 : 0;
    } catch (const std::exception& error) {
        outputs[slots::kOutMessage] = "Hesap yapılamadı: beklenmeyen bir hata oldu. Sayfayı yenileyip yeniden deneyin.";
        outputs[slots::kOutEngineMessage] = error.what();
        return 2;
    }
}

// A page result into the output slots, and its own point (the nets read and
// the scores shown) into the numbers, so that its charts mark it without
// calculating it again; true when it failed.
bool Publish(tavlora::web::PageResult result) {
    for (std::size_t i = 0; i < 3; ++i) {
        outputs[slots::kOutScore1 + i] = std::move(result.scores[i]);
        outputs[slots::kOutNet1 + i] = std::move(result.nets[i]);
        numbers[slots::kNumberNet1 + i] = result.netValues[i];
        numbers[slots::kNumberScore1 + i] = result.scoreValues[i];
    }
    numberCount = result.failed ? 0 : 6;
    outputs[slots::kOutMessage] = std::move(result.message);
    outputs[slots::kOutHint] = std::move(result.hint);
    outputs[slots::kOutEngineMessage] = std::move(result.engineMessage);
    for (const int field : result.fieldsInError) {
        if (!outputs[slots::kOutFieldsInError].empty()) outputs[slots::kOutFieldsInError] += ' ';
        outputs[slots::kOutFieldsInError] += std::to_string(field);
    }
    return result.failed;
}

// The page and the runner read the outcome by these names. Each name is keyed
// by its enumerator rather than by position, and an outcome without a name
// fails the build, so a change of TargetPageOutcome cannot pair a name with
// the wrong outcome.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr const char* OutcomeName(tavlora::web::TargetPageOutcome outcome) {
    using tavlora::web::TargetPageOutcome;
    switch (outcome) {
        case TargetPageOutcome::Reached: return "reached";
        case TargetPageOutcome::Unreachable: return "unreachable";
        case TargetPageOutcome::BadTarget: return "target";
        case TargetPageOutcome::BadNets: return "nets";
    }
    return "nets";  // not reached: every enumerator has its case
}
#pragma GCC diagnostic pop

}  // namespace

extern "C" {

// Makes input slot `slot` `size` bytes long and returns where to write them.
char* tavlora_input(int slot, std::size_t size) {
    if (!ValidSlot(slot)) return nullptr;
    std::string& input = inputs[static_cast<std::size_t>(slot)];
    input.assign(size, '\0');
    return input.data();
}

const char* tavlora_output(int slot) {
    return ValidSlot(slot) ? outputs[static_cast<std::size_t>(slot)].data() : nullptr;
}

std::size_t tavlora_output_size(int slot) {
    return ValidSlot(slot) ? outputs[static_cast<std::size_t>(slot)].size() : 0;
}

// In: the three net texts and the page's mark. Out: the three scores, or
// the Turkish message naming the field, the hint, the window's error box
// text and the input slots in error; the numbers: the nets read and the
// scores shown, as values (none when it failed). Slots as io_slots.h has them.
int tavlora_calculate_nets() {
    return Guarded([] { return Publish(tavlora::web::CalculateNets(NetInputs(), Input(slots::kInNetsMark))); });
}

// In: correct and wrong answers of each section and the page's mark. Out as
// above, and the nets the counts give.
int tavlora_calculate_answers() {
    return Guarded([] {
        return Publish(tavlora::web::CalculateAnswers(
            {Input(slots::kInCount1), Input(slots::kInCount1 + 1), Input(slots::kInCount1 + 2),
             Input(slots::kInCount1 + 3), Input(slots::kInCount1 + 4), Input(slots::kInCount1 + 5)},
            Input(slots::kInCountsMark)));
    });
}

// In: the page's mark. Out: the page's note on it.
int tavlora_mark_note() {
    return Guarded([] {
        outputs[slots::kOutText] = tavlora::web::MarkNote(Input(slots::kInMark));
        return false;
    });
}

// In: a decimal mark as given on a command line. 0 when it is exactly one
// character (the engine's rule for a mark), 1 otherwise.
int tavlora_check_mark() {
    return Guarded(
        [] { return tavlora::DecimalMarkFromSymbol(Input(kInCommandLineMark)) != Input(kInCommandLineMark); });
}

// In: one line of `tavlora-cli --scores-only --batch` (without its line
// ending), three net texts, or six answer counts when `answers` is not 0 (as
// with --answers), and the decimal mark. Out: the line's four TAB-separated
// fields.
int tavlora_batch_line(int answers) {
    return Guarded([answers] {
        const std::string mark = tavlora::DecimalMarkFromSymbol(Input(kInBatchMark));
        tavlora::cli::BatchLine line = tavlora::cli::ComputeBatchLine(Input(kInBatchLines), mark, answers != 0);
        outputs[kOutBatchLines] = std::move(line.text);
        return line.failed;
    });
}

// In: a block of lines of `tavlora-cli --scores-only --batch` in the first
// `size` bytes of the lines' slot (the node runner reads its input straight
// into the slot and keeps it from block to block), each ended by LF (one CR
// before the LF is dropped), the last one possibly without LF (the input's
// last line, taken as it is), and the decimal mark. Out: one output line per
// input line, each ended by LF. The node runner hands its input over in such
// blocks, not line by line.
int tavlora_batch_block(int answers, std::size_t size) {
    return Guarded([answers, size] {
        const std::string mark = tavlora::DecimalMarkFromSymbol(Input(kInBatchMark));
        const std::string_view block = Input(kInBatchLines).substr(0, size);
        std::string& out = outputs[kOutBatchLines];
        static tavlora::cli::LineOutcome outcome;  // reused, so a line allocates nothing
        bool failed = false;
        // The lines are short: a plain scan for each LF is faster than the
        // library's search, which first aligns itself to whole words.
        const char* const end = block.data() + block.size();
        for (const char* begin = block.data(); begin != end;) {
            const char* newline = begin;
            while (newline != end && *newline != '\n') ++newline;
            std::string_view line(begin, static_cast<std::size_t>(newline - begin));
            begin = newline == end ? end : newline + 1;
            if (newline != end && !line.empty() && line.back() == '\r') line.remove_suffix(1);
            failed = tavlora::cli::AppendBatchLine(line, mark, answers != 0, outcome, out) || failed;
            out += '\n';
        }
        return failed;
    });
}

// In: the three net texts (the sought one is not read), the page's mark and
// the target; `kind` and `section` are 1..3. Out as for the nets (the scores
// at the net found, or the message and hint), and the outcome ("reached",
// "unreachable", "target" or "nets": what failed), the net's label and the
// net found, the correct answers' label and count, a note; the numbers: the
// net found (the full section's when out of reach) and the target.
int tavlora_calculate_target(int kind, int section) {
    return Guarded([kind, section] {
        if (kind < 1 || kind > 3 || section < 1 || section > 3) throw std::invalid_argument("no such score or section");
        tavlora::web::TargetPageResult result = tavlora::web::CalculateTarget(kind, section, Input(slots::kInTarget),
                                                                              NetInputs(), Input(slots::kInNetsMark));
        outputs[slots::kOutOutcome] = OutcomeName(result.outcome);
        outputs[slots::kOutNetLabel] = std::move(result.netLabel);
        outputs[slots::kOutNet] = std::move(result.net);
        outputs[slots::kOutCorrectLabel] = std::move(result.correctLabel);
        outputs[slots::kOutCorrect] = std::move(result.correct);
        outputs[slots::kOutNote] = std::move(result.note);
        const bool failed = Publish(std::move(result.calculation));
        numbers[slots::kNumberFound] = static_cast<double>(result.quarters) / 4;
        numbers[slots::kNumberTarget] = result.target;
        numberCount = 2;
        return failed;
    });
}

// In: the three net texts (the section's own is not read) and the page's
// mark. The numbers: for every quarter step the net of `section` (1..3) and
// the three shown scores. Out: the Turkish description, of score `kind`
// (1..3) or of all three (0). A given net that fails reaches the guard like
// any other error (2): the page then draws no chart.
int tavlora_score_curve(int section, int kind) {
    return Guarded([section, kind] {
        if (section < 1 || section > 3 || kind < 0 || kind > 3) throw std::invalid_argument("no such section or score");
        tavlora::web::ScoreCurve curve =
            tavlora::web::CalculateScoreCurve(section, kind, NetInputs(), Input(slots::kInNetsMark));
        numbers = curve.points;
        numberCount = curve.count;
        outputs[slots::kOutText] = std::move(curve.description);
        return false;
    });
}

const double* tavlora_numbers() { return numbers.data(); }

std::size_t tavlora_numbers_count() { return numberCount; }

}  // extern "C"
