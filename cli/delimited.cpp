#include "delimited.h"

#include <algorithm>

namespace tavlora::cli {

char SeparatorChar(Separator separator) {
    switch (separator) {
        case Separator::Tab: return '\t';
        case Separator::Semicolon: return ';';
        case Separator::Comma: return ',';
    }
    return '\t';
}

std::string SeparatorName(Separator separator) {
    return separator == Separator::Tab ? "TAB" : std::string("'") + SeparatorChar(separator) + "'";
}

std::optional<Separator> SeparatorFromName(std::string_view name) {
    if (name == "tab") return Separator::Tab;
    if (name == "semicolon") return Separator::Semicolon;
    if (name == "comma") return Separator::Comma;
    return std::nullopt;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

namespace {

// Reads a quoted field's text from line[at] on, up to its closing quote
// (which it passes) or the line's end; true when the quote was closed.
bool ReadQuoted(std::string_view line, std::size_t& at, std::string& field) {
    for (;;) {
        const std::size_t quote = line.find('"', at);
        if (quote == std::string_view::npos) {
            field.append(line.substr(at));
            at = line.size();
            return false;
        }
        field.append(line.substr(at, quote - at));
        at = quote + 1;
        if (at < line.size() && line[at] == '"') {
            field += '"';
            ++at;
            continue;
        }
        return true;
    }
}

}  // namespace

bool RecordReader::NextLine() {
    if (!ahead_.empty()) {
        Line& front = ahead_.front();
        line_.swap(front.text);
        ending_ = front.ending;
        lineNumber_ = front.number;
        ahead_.pop_front();
        return true;
    }
    if (!lines_.Next(line_)) return false;
    ending_ = lines_.LastEnding();
    lineNumber_ = lines_.LineNumber();
    return true;
}

bool RecordReader::SplitLine(std::string_view line, Separator separator, Record& record) {
    const char fieldSeparator = SeparatorChar(separator);
    std::size_t at = 0;
    // The line may go on with the quoted field that the line before left open.
    bool quoted = inQuotes_;
    for (;;) {
        if (!quoted) {
            record.fields.emplace_back();
            quoted = at < line.size() && line[at] == '"';
            record.quoted.push_back(quoted);
            if (quoted) {
                ++at;
                record.quoteLine = lineNumber_;
            }
        }
        if (quoted) {
            inQuotes_ = !ReadQuoted(line, at, record.fields.back());
            if (inQuotes_) return false;
            quoted = false;
        }
        const std::size_t end = line.find(fieldSeparator, at);
        const std::string_view rest =
            line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (watchQuotes_) strayQuote_ = strayQuote_ || rest.find('"') != std::string_view::npos;
        record.fields.back().append(rest);
        if (end == std::string_view::npos) return true;
        at = end + 1;
    }
}

void RecordReader::SplitPlainLine(std::string_view line, Separator separator, Record& record) {
    const char fieldSeparator = SeparatorChar(separator);
    std::size_t count = 0;
    for (std::size_t at = 0;; ++count) {
        const std::size_t end = line.find(fieldSeparator, at);
        const std::string_view field = line.substr(at, end == std::string_view::npos ? end : end - at);
        if (count < record.fields.size()) {
            record.fields[count].assign(field);
        } else {
            record.fields.emplace_back(field);
        }
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    record.fields.resize(count + 1);
    record.quoted.assign(count + 1, false);
}

void RecordReader::ReadRecord(Separator separator, Record& record) {
    // Only a record that may be empty is kept as text too: it is written
    // back as it stood, and a long record of data is then not held twice.
    const char blankish[] = {' ', '"', SeparatorChar(separator)};
    bool mayBeEmpty = true;
    inQuotes_ = false;
    record.line = lineNumber_;
    record.ending = ending_;
    // Most records are one line without a quote: split at every separator
    // into the fields of the record before (their storage used again), and
    // written back, they are that line.
    if (line_.find('"') == std::string::npos) {
        record.plainLine = line_;
        if (line_.find_first_not_of(blankish, 0, sizeof blankish) == std::string::npos) record.text = line_;
        SplitPlainLine(line_, separator, record);
        record.lastLine = lineNumber_;
        return;
    }
    record.fields.clear();
    record.quoted.clear();
    for (;;) {
        mayBeEmpty = mayBeEmpty && line_.find_first_not_of(blankish, 0, sizeof blankish) == std::string::npos;
        if (mayBeEmpty) record.text += line_;
        record.ending = ending_;
        if (SplitLine(line_, separator, record)) break;
        if (record.fields.back().size() > fieldLimit_) {
            record.fault = Record::Fault::OverlongField;
            break;
        }
        // A quoted field goes on past the line's end, with the line break in it.
        const std::string_view lineBreak = EndingText(record.ending);
        if (lineBreak.empty() || !NextLine()) {
            record.fault = Record::Fault::UnclosedQuote;
            break;
        }
        record.fields.back().append(lineBreak);
        if (mayBeEmpty) record.text.append(lineBreak);
    }
    if (!mayBeEmpty) record.text.clear();
    record.lastLine = lineNumber_;
}

Separator RecordReader::DetectSeparator() {
    // The current line and the lines after it, as far as the first record
    // reaches with any separator, are kept to be read again.
    ahead_.push_front(Line{line_, ending_, lineNumber_});
    std::optional<Separator> splits;       // the first that splits the record
    std::optional<Separator> splitsClean;  // ... and leaves no quote inside a field
    Record scratch;
    watchQuotes_ = true;
    for (const Separator candidate : {Separator::Tab, Separator::Semicolon, Separator::Comma}) {
        scratch.fields.clear();
        scratch.quoted.clear();
        inQuotes_ = false;
        strayQuote_ = false;
        for (std::size_t i = 0;; ++i) {
            if (i == ahead_.size()) {
                if (!lines_.Next(line_)) break;
                ahead_.push_back(Line{line_, lines_.LastEnding(), lines_.LineNumber()});
            }
            const Line& line = ahead_[i];
            if (SplitLine(line.text, candidate, scratch) || scratch.fields.back().size() > fieldLimit_ ||
                line.ending == LineEnding::None) {
                break;
            }
            scratch.fields.back().append(EndingText(line.ending));
        }
        if (scratch.fields.size() < 2) continue;
        if (!splits) splits = candidate;
        if (!splitsClean && !strayQuote_) splitsClean = candidate;
    }
    watchQuotes_ = false;
    if (splits) return splitsClean.value_or(*splits);
    // A quote that never closes swallows the record whichever the
    // separator: the first line, read without quotes, decides then.
    Separator chosen = Separator::Tab;
    std::ptrdiff_t most = 0;
    for (const Separator candidate : {Separator::Tab, Separator::Semicolon, Separator::Comma}) {
        const std::ptrdiff_t count =
            std::count(ahead_.front().text.begin(), ahead_.front().text.end(), SeparatorChar(candidate));
        if (count > most) {
            most = count;
            chosen = candidate;
        }
    }
    return chosen;
}

bool RecordReader::Next(Record& record) {
    record.plainLine = {};
    record.text.clear();
    record.fault = Record::Fault::None;
    record.quoteLine = 0;
    if (!NextLine()) return false;
    if (!separator_) {
        if (IsBlank(line_)) {
            record.fields.assign(1, line_);
            record.quoted.assign(1, false);
            record.text = line_;
            record.ending = ending_;
            record.line = lineNumber_;
            record.lastLine = lineNumber_;
            return true;
        }
        separator_ = DetectSeparator();
        NextLine();  // the same line again
    }
    ReadRecord(*separator_, record);
    return true;
}

namespace {

// Which bytes make a field need quotes, per separator.
struct QuoteTable {
    explicit QuoteTable(char separator) {
        for (const char c : {separator, '"', '\r', '\n'}) needs[static_cast<unsigned char>(c)] = true;
    }
    std::array<bool, 256> needs{};
};

const QuoteTable& TableOf(Separator separator) {
    static const QuoteTable kTables[] = {QuoteTable('\t'), QuoteTable(';'), QuoteTable(',')};
    return kTables[static_cast<int>(separator)];
}

}  // namespace

void AppendField(std::string& out, std::string_view field, Separator separator, bool quote) {
    const std::array<bool, 256>& needs = TableOf(separator).needs;
    if (!quote) {
        quote = std::any_of(field.begin(), field.end(), [&](char c) { return needs[static_cast<unsigned char>(c)]; });
    }
    if (!quote) {
        out.append(field);
        return;
    }
    out += '"';
    for (std::size_t at = 0;;) {
        const std::size_t found = field.find('"', at);
        out.append(field.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at + 1));
        if (found == std::string_view::npos) break;
        out += '"';
        at = found + 1;
    }
    out += '"';
}

}  // namespace tavlora::cli
