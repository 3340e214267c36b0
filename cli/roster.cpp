#include "roster.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "decoding_source.h"
#include "errors.h"
#include "line_calculation.h"
#include "parse_net.h"
#include "score_report.h"

namespace tavlora::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF: the sink writes its encoding's mark
constexpr std::string_view kMessageHeader = "Hata";

bool AllFieldsBlank(const Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(), [](const std::string& f) { return IsBlank(f); });
}

std::string FaultMessage(const Record& record, Language language) {
    const std::string opened = std::to_string(record.quoteLine);
    if (record.fault == Record::Fault::UnclosedQuote) return Say(language, MessageId::QuoteNotClosed, {opened});
    return Say(language, MessageId::QuoteTooLong,
               {opened, std::to_string(kFieldLimit >> 20), std::to_string(record.lastLine)});
}

// The output, with the input's byte order mark before its first byte.
class Output {
public:
    Output(TextSink& sink, const DecodedChunks& decoded) : sink_(sink), decoded_(decoded) {}
    bool Write(std::string_view text) {
        if (!markWritten_) {
            markWritten_ = true;
            if (decoded_.HadByteOrderMark() && !sink_.Write(kByteOrderMark)) return false;
        }
        return sink_.Write(text);
    }
    TextSink& Sink() { return sink_; }

private:
    TextSink& sink_;
    const DecodedChunks& decoded_;
    bool markWritten_ = false;
};

class Roster {
public:
    Roster(const RosterOptions& options, const std::string& mark, Output& output)
        : options_(options), mark_(mark), output_(output), netCount_(options.answers ? 6 : 3) {}

    // False when the output cannot be written.
    bool Write(const Record& record, Separator separator);

    bool AnyFailed() const { return anyFailed_; }
    std::size_t GuessedHeaderLine() const { return guessedHeaderLine_; }

private:
    bool ReadsAsNumber(std::string_view text) const;
    bool LooksLikeHeader(const Record& record) const;
    // The fields that hold the nets (or counts); false when the record has too few.
    bool PickNetFields(const Record& record);
    std::string FieldCountMessage(std::size_t found) const;
    void AppendFields(const Record& record);
    void AppendExtra(std::string_view field) {
        text_ += SeparatorChar(separator_);
        cli::AppendField(text_, field, separator_);
    }

    const RosterOptions& options_;
    const std::string& mark_;
    Output& output_;
    const std::size_t netCount_;
    Separator separator_ = Separator::Tab;
    bool firstRecord_ = true;
    std::size_t expectedFields_ = 0;  // 0 until the header or the first record sets it
    bool countFromHeader_ = false;
    bool anyFailed_ = false;
    std::size_t guessedHeaderLine_ = 0;
    LineEnding lastEnding_ = LineEnding::Lf;
    std::array<std::string_view, 6> picked_{};
    LineOutcome outcome_;
    std::string text_;
};

bool Roster::ReadsAsNumber(std::string_view text) const {
    try {
        ParseNet(text, mark_);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// A header row names columns: none of its fields is a number. A row with a
// number in it (a candidate's number, one net that reads) is a candidate,
// whose failing nets then get their message.
bool Roster::LooksLikeHeader(const Record& record) const {
    return std::none_of(record.fields.begin(), record.fields.end(),
                        [&](const std::string& field) { return ReadsAsNumber(field); });
}

bool Roster::PickNetFields(const Record& record) {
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

std::string Roster::FieldCountMessage(std::size_t found) const {
    const Language language = options_.language;
    const std::string separator = SeparatorName(separator_);
    const std::string foundText = std::to_string(found);
    if (!options_.columns.empty()) {
        const int needed = *std::max_element(options_.columns.begin(), options_.columns.end());
        if (found < static_cast<std::size_t>(needed)) {
            return Say(language, MessageId::ExpectedColumnsFields, {std::to_string(needed), separator, foundText});
        }
    } else if (found < netCount_) {
        return Say(language, options_.answers ? MessageId::ExpectedAnswerFields : MessageId::ExpectedNetFields,
                   {separator, foundText});
    }
    return Say(language, countFromHeader_ ? MessageId::ExpectedHeaderFields : MessageId::ExpectedFirstLineFields,
               {std::to_string(expectedFields_), separator, foundText});
}

void Roster::AppendFields(const Record& record) {
    if (!record.plainLine.empty()) {
        text_.assign(record.plainLine);
        return;
    }
    text_.clear();
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        if (i > 0) text_ += SeparatorChar(separator_);
        const std::string& field = record.fields[i];
        // A field read without quotes holds no separator and no line break,
        // so only a quote inside it can call for them.
        if (!record.quoted[i] && field.find('"') == std::string::npos) {
            text_ += field;
        } else {
            cli::AppendField(text_, field, separator_, record.quoted[i]);
        }
    }
}

bool Roster::Write(const Record& record, Separator separator) {
    if (record.ending != LineEnding::None) lastEnding_ = record.ending;
    if (AllFieldsBlank(record) && record.fault == Record::Fault::None) {
        text_ = record.text;
        text_ += EndingText(record.ending);
        return output_.Write(text_);
    }
    if (firstRecord_) {
        firstRecord_ = false;
        separator_ = separator;
        const bool header = options_.header.value_or(PickNetFields(record) && LooksLikeHeader(record));
        if (header) {
            if (!options_.header) guessedHeaderLine_ = record.line;
            expectedFields_ = record.fields.size();
            countFromHeader_ = true;
            AppendFields(record);
            for (const std::string& label : OutputHeaderFields(options_.answers)) AppendExtra(label);
            text_ += EndingText(lastEnding_);
            return output_.Write(text_);
        }
    }

    const std::size_t found = record.fields.size();
    const bool enough = PickNetFields(record);
    if (expectedFields_ == 0 && enough) expectedFields_ = found;
    if (record.fault != Record::Fault::None) {
        outcome_ = {};
        outcome_.message = FaultMessage(record, options_.language);
        outcome_.failed = true;
    } else if (!enough || found != expectedFields_) {
        outcome_ = {};
        outcome_.message = FieldCountMessage(found);
        outcome_.failed = true;
    } else {
        CalculateLine(std::span<const std::string_view>(picked_.data(), netCount_), options_.answers, mark_, outcome_,
                      options_.language);
    }
    anyFailed_ = anyFailed_ || outcome_.failed;

    AppendFields(record);
    if (options_.answers) {
        for (const std::string& net : outcome_.nets) AppendExtra(net);
    }
    // A score holds digits, a sign, an exponent and the mark: it needs
    // quotes exactly where the mark is the separator.
    const bool quoteScores = mark_.find(SeparatorChar(separator_)) != std::string::npos;
    for (const std::string& score : outcome_.scores) {
        text_ += SeparatorChar(separator_);
        if (quoteScores && !score.empty()) {
            cli::AppendField(text_, score, separator_, true);
        } else {
            text_ += score;
        }
    }
    AppendExtra(outcome_.message);
    text_ += EndingText(lastEnding_);
    return output_.Write(text_);
}

// Passes the first `count` records through as they stand, before anything
// is known of the separator: a record goes on over a line break while it
// holds an odd number of quotes (a title cell typed over two lines).
bool SkipRecords(LineReader& lines, std::size_t count, Output& output) {
    std::string line;
    bool open = false;  // carried from line to line until the record's quotes pair up
    for (std::size_t skipped = 0; skipped < count;) {
        if (!lines.Next(line)) return true;
        for (const char c : line) open = open != (c == '"');
        line += EndingText(lines.LastEnding());
        if (!output.Write(line)) return false;
        if (!open) ++skipped;
    }
    return true;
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
    fields.insert(fields.end(), ScoreLabels().begin(), ScoreLabels().end());
    fields.emplace_back(kMessageHeader);
    return fields;
}

RosterResult RunRoster(ChunkSource& bytes, Encoding encoding, const RosterOptions& options, const std::string& mark,
                       TextSink& sink) {
    if (!Representable(mark, encoding)) {
        return {BatchResult(BatchStatus::Refused, 0,
                            Say(options.language, MessageId::MarkNotInEncoding, {mark, EncodingName(encoding)}))};
    }
    DecodedChunks decoded(bytes, encoding);
    LineReader lines(decoded, true);
    Output output(sink, decoded);
    Roster roster(options, mark, output);
    RosterResult result{BatchResult(BatchStatus::AllComputed)};
    try {
        bool written = SkipRecords(lines, options.skip, output);
        RecordReader records(lines, options.separator, options.fieldLimit);
        Record record;
        while (written && records.Next(record))
            written = roster.Write(record, records.KnownSeparator().value_or(Separator::Tab));
        result.guessedHeaderLine = roster.GuessedHeaderLine();
        // The rows computed before a read error are written before its message.
        if (!written || !sink.Flush()) {
            result.batch = BatchResult(BatchStatus::WriteFailed, sink.Error());
        } else if (records.ReadFailed()) {
            result.batch = BatchResult(BatchStatus::ReadFailed, records.ReadError());
        } else if (roster.AnyFailed()) {
            result.batch = BatchResult(BatchStatus::SomeFailed);
        }
    } catch (...) {
        // Out of memory, say: what was computed is written before the message.
        sink.Flush();
        throw;
    }
    return result;
}

}  // namespace tavlora::cli
