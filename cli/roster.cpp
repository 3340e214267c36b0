#include "roster.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "answer_counts.h"
#include "decimal_mark.h"
#include "decoding_source.h"
#include "errors.h"
#include "line_calculation.h"
#include "parse_net.h"
#include "score_report.h"

namespace tavlora::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF: the sink writes its encoding's mark
constexpr std::string_view kMessageHeader = "Hata";

bool ReadsAsNumber(std::string_view text) {
    try {
        ParseNet(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool AllFieldsBlank(const Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(), [](const std::string& f) { return IsBlank(f); });
}

std::string MarkConflict() {
    return "the decimal mark '" + DecimalMark() + "' is the batch's field separator; choose another with " +
           "--decimal-mark or --separator";
}

class Roster {
public:
    Roster(const RosterOptions& options, TextSink& output)
        : options_(options), output_(output), netCount_(options.answers ? 6 : 3) {}

    // False when the output cannot be written.
    bool write(const Record& record, Separator separator, std::string& refusal);

    bool anyFailed() const { return anyFailed_; }

private:
    // The fields that hold the nets (or counts); false when the record has too few.
    bool pickNetFields(const Record& record);
    std::string fieldCountMessage(std::size_t found) const;
    void appendRecord(const Record& record, std::span<const std::string> extra, LineEnding ending);

    const RosterOptions& options_;
    TextSink& output_;
    const std::size_t netCount_;
    Separator separator_ = Separator::Tab;
    bool firstRecord_ = true;
    std::size_t expectedFields_ = 0;  // 0 until the header or the first record sets it
    bool countFromHeader_ = false;
    bool anyFailed_ = false;
    LineEnding lastEnding_ = LineEnding::Lf;
    std::array<std::string_view, 6> picked_{};
    LineOutcome outcome_;
    std::vector<std::string> extra_;
    std::string text_;
};

bool Roster::pickNetFields(const Record& record) {
    const std::size_t count = record.fields.size();
    if (options_.columns.empty()) {
        if (count < netCount_) return false;
        for (std::size_t k = 0; k < netCount_; ++k) picked_[k] = record.fields[count - netCount_ + k];
        return true;
    }
    for (std::size_t k = 0; k < netCount_; ++k) {
        const auto column = static_cast<std::size_t>(options_.columns[k]);
        if (column > count) return false;
        picked_[k] = record.fields[column - 1];
    }
    return true;
}

std::string Roster::fieldCountMessage(std::size_t found) const {
    const std::string separated = " separated by " + SeparatorName(separator_);
    const std::string foundText = ", found " + std::to_string(found);
    if (!options_.columns.empty()) {
        const int needed = *std::max_element(options_.columns.begin(), options_.columns.end());
        if (found < static_cast<std::size_t>(needed)) {
            return "expected at least " + std::to_string(needed) + " fields" + separated + " for --columns" + foundText;
        }
    } else if (found < netCount_) {
        return std::string(options_.answers ? "expected 6 answer count fields" : "expected 3 net fields") + separated +
               foundText;
    }
    return "expected " + std::to_string(expectedFields_) + " fields" + separated + " as " +
           (countFromHeader_ ? "the header has" : "the first line has") + foundText;
}

void Roster::appendRecord(const Record& record, std::span<const std::string> extra, LineEnding ending) {
    text_.clear();
    const char separator = SeparatorChar(separator_);
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        if (i > 0) text_ += separator;
        AppendField(text_, record.fields[i], separator_);
    }
    for (const std::string& field : extra) {
        text_ += separator;
        AppendField(text_, field, separator_);
    }
    text_ += EndingText(ending);
}

bool Roster::write(const Record& record, Separator separator, std::string& refusal) {
    if (record.ending != LineEnding::None) lastEnding_ = record.ending;
    if (AllFieldsBlank(record) && !record.unclosedQuote) {
        text_ = record.text;
        text_ += EndingText(record.ending);
        return output_.write(text_);
    }
    if (firstRecord_) {
        firstRecord_ = false;
        separator_ = separator;
        if (DecimalMark() == std::string(1, SeparatorChar(separator))) {
            refusal = MarkConflict();
            return true;
        }
        const bool header = options_.header.value_or(
            pickNetFields(record) &&
            std::none_of(picked_.begin(), picked_.begin() + static_cast<std::ptrdiff_t>(netCount_),
                         [](std::string_view field) { return ReadsAsNumber(field); }));
        if (header) {
            expectedFields_ = record.fields.size();
            countFromHeader_ = true;
            const std::vector<std::string> labels = OutputHeaderFields(options_.answers);
            appendRecord(record, labels, lastEnding_);
            return output_.write(text_);
        }
    }

    const std::size_t found = record.fields.size();
    const bool enough = pickNetFields(record);
    if (expectedFields_ == 0 && enough) expectedFields_ = found;
    if (record.unclosedQuote) {
        outcome_ = {};
        outcome_.message = "a quoted field is not closed before the end of the file";
        outcome_.failed = true;
    } else if (!enough || found != expectedFields_) {
        outcome_ = {};
        outcome_.message = fieldCountMessage(found);
        outcome_.failed = true;
    } else {
        CalculateLine(std::span<const std::string_view>(picked_.data(), netCount_), options_.answers, outcome_);
    }
    anyFailed_ = anyFailed_ || outcome_.failed;

    extra_.clear();
    if (options_.answers) extra_.insert(extra_.end(), outcome_.nets.begin(), outcome_.nets.end());
    extra_.insert(extra_.end(), outcome_.scores.begin(), outcome_.scores.end());
    extra_.push_back(outcome_.message);
    appendRecord(record, extra_, lastEnding_);
    return output_.write(text_);
}

}  // namespace

std::vector<std::string> OutputHeaderFields(bool answers) {
    std::vector<std::string> fields;
    if (answers) {
        for (Section section : kSections) {
            // A loop over three sections reads plainer than std::transform.
            // cppcheck-suppress useStlAlgorithm
            fields.push_back(NetLabel(section));
        }
    }
    fields.insert(fields.end(), kScoreLabels.begin(), kScoreLabels.end());
    fields.emplace_back(kMessageHeader);
    return fields;
}

BatchResult RunRoster(ChunkSource& bytes, Encoding encoding, const RosterOptions& options, TextSink& output) {
    if (!Representable(DecimalMark(), encoding)) {
        return BatchResult(
            BatchStatus::Refused, 0,
            "the decimal mark '" + DecimalMark() + "' cannot be written in " + std::string(EncodingName(encoding)));
    }
    if (options.separator && DecimalMark() == std::string(1, SeparatorChar(*options.separator))) {
        return BatchResult(BatchStatus::Refused, 0, MarkConflict());
    }
    DecodedChunks decoded(bytes, encoding);
    LineReader lines(decoded);
    RecordReader records(lines, options.separator, DecimalMark() != ",");
    Roster roster(options, output);
    Record record;
    bool markWritten = false;
    while (records.next(record)) {
        if (!markWritten && decoded.hadByteOrderMark() && !output.write(kByteOrderMark)) {
            return BatchResult(BatchStatus::WriteFailed, output.error());
        }
        markWritten = true;
        std::string refusal;
        const bool written = roster.write(record, records.separator().value_or(Separator::Tab), refusal);
        if (!refusal.empty()) return BatchResult(BatchStatus::Refused, 0, refusal);
        if (!written) return BatchResult(BatchStatus::WriteFailed, output.error());
    }
    if (records.readFailed()) return BatchResult(BatchStatus::ReadFailed, records.readError());
    if (!output.flush()) return BatchResult(BatchStatus::WriteFailed, output.error());
    return BatchResult(roster.anyFailed() ? BatchStatus::SomeFailed : BatchStatus::AllComputed);
}

}  // namespace tavlora::cli
