#include "delimited.h"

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

Separator DetectSeparator(std::string_view line, bool commaMaySeparate) {
    if (line.find('\t') != std::string_view::npos) return Separator::Tab;
    bool quoted = false;
    bool semicolon = false;
    bool comma = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;  // a doubled quote toggles twice
        else if (!quoted && c == ';') semicolon = true;
        else if (!quoted && c == ',') comma = true;
    }
    if (semicolon) return Separator::Semicolon;
    if (comma && commaMaySeparate) return Separator::Comma;
    return Separator::Tab;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string_view EndingText(LineEnding ending) {
    switch (ending) {
        case LineEnding::None: return "";
        case LineEnding::Lf: return "\n";
        case LineEnding::CrLf: return "\r\n";
    }
    return "";
}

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

bool RecordReader::splitLine(std::string_view line, Record& record) {
    const char fieldSeparator = SeparatorChar(*separator_);
    if (*separator_ == Separator::Tab) {
        for (;;) {
            const std::size_t at = line.find(fieldSeparator);
            record.fields.emplace_back(line.substr(0, at));
            if (at == std::string_view::npos) return true;
            line.remove_prefix(at + 1);
        }
    }
    std::size_t at = 0;
    // The line may go on with the quoted field that the line before left open.
    bool quoted = inQuotes_;
    for (;;) {
        if (!quoted) {
            record.fields.emplace_back();
            quoted = at < line.size() && line[at] == '"';
            if (quoted) ++at;
        }
        if (quoted) {
            inQuotes_ = !ReadQuoted(line, at, record.fields.back());
            if (inQuotes_) return false;
            quoted = false;
        }
        // Text between a closing quote and the separator belongs to the field.
        const std::size_t end = line.find(fieldSeparator, at);
        record.fields.back().append(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return true;
        at = end + 1;
    }
}

bool RecordReader::next(Record& record) {
    record.fields.clear();
    record.text.clear();
    record.unclosedQuote = false;
    inQuotes_ = false;
    if (!lines_.next(line_)) return false;
    if (!separator_) {
        if (IsBlank(line_)) {
            record.fields.push_back(line_);
            record.text = line_;
            record.ending = lines_.lastEnding();
            return true;
        }
        separator_ = DetectSeparator(line_, commaMaySeparate_);
    }
    // Only a record that may be empty is kept as text too: it is written
    // back as it stood, and a long record of data is then not held twice.
    const char blankish[] = {' ', '"', SeparatorChar(*separator_)};
    bool mayBeEmpty = true;
    for (;;) {
        mayBeEmpty = mayBeEmpty && line_.find_first_not_of(blankish, 0, sizeof blankish) == std::string::npos;
        if (mayBeEmpty) record.text += line_;
        record.ending = lines_.lastEnding();
        if (splitLine(line_, record)) break;
        // A quoted field goes on past the line's end, with the line break in it.
        const std::string_view lineBreak = EndingText(record.ending);
        if (lineBreak.empty() || !lines_.next(line_)) {
            record.unclosedQuote = true;
            break;
        }
        record.fields.back().append(lineBreak);
        if (mayBeEmpty) record.text.append(lineBreak);
    }
    if (!mayBeEmpty) record.text.clear();
    return true;
}

void AppendField(std::string& out, std::string_view field, Separator separator) {
    const char mustQuote[] = {SeparatorChar(separator), '"', '\r', '\n'};
    if (separator == Separator::Tab || field.find_first_of(mustQuote, 0, sizeof mustQuote) == std::string_view::npos) {
        out.append(field);
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace tavlora::cli
