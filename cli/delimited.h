// Delimited text, as spreadsheet programs save it: records of fields with a
// TAB, ';' or ',' between them. With ';' and ',' a field may be quoted as RFC
// 4180 says: "Yılmaz; Ali" holds the separator, a doubled "" inside quotes is
// one quote, and a quoted field may hold line breaks, so one record can span
// several lines. A quote that does not open a field is an ordinary character.
// TAB-separated lines are split at every TAB with no quoting, as tab-separated
// exports are read. The reader works on the lines of a LineReader and keeps
// only the current record; the writer quotes a field only where it must.
// This knows nothing of nets or scores.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"

namespace tavlora::cli {

enum class Separator { Tab, Semicolon, Comma };

char SeparatorChar(Separator separator);
// How messages name it: "TAB", "';'", "','".
std::string SeparatorName(Separator separator);
// The --separator words: "tab", "semicolon", "comma".
std::optional<Separator> SeparatorFromName(std::string_view name);

// The separator that a file's first non-blank line shows: TAB if the line
// holds one, else ';' if one stands outside quotes, else ',' (outside quotes,
// and only where a comma may separate fields: not when it is the decimal
// mark); TAB when none of them does.
Separator DetectSeparator(std::string_view line, bool commaMaySeparate);

// A line with nothing but spaces in it (or nothing at all).
bool IsBlank(std::string_view line);

struct Record {
    std::vector<std::string> fields;       // unquoted
    std::string text;                      // the record as it stood, line breaks inside included, when it may be
                                           // empty (nothing but blanks, quotes and separators); else empty
    LineEnding ending = LineEnding::None;  // the ending of its last line
    bool unclosedQuote = false;            // the file ended inside a quoted field
};

class RecordReader {
public:
    // Without a separator, the first non-blank line decides it (DetectSeparator).
    RecordReader(LineReader& lines, std::optional<Separator> separator, bool commaMaySeparate)
        : lines_(lines), separator_(separator), commaMaySeparate_(commaMaySeparate) {}

    // The next record. Before the separator is known, a blank line is a
    // record of one field, the line itself.
    bool next(Record& record);

    // Known once a non-blank line has been read (or given from the start).
    std::optional<Separator> separator() const { return separator_; }

    bool readFailed() const { return lines_.readFailed(); }
    int readError() const { return lines_.readError(); }

private:
    // Splits `line` into fields, going on with the quoted field left open by
    // the line before; true when the record ends with this line.
    bool splitLine(std::string_view line, Record& record);

    LineReader& lines_;
    std::optional<Separator> separator_;
    bool commaMaySeparate_;
    bool inQuotes_ = false;
    std::string line_;
};

// Appends `field` to `out` as a field of `separator`'s files: quoted (with
// doubled quotes inside) when it holds the separator, a quote, CR or LF and
// the separator allows quoting; as it is otherwise.
void AppendField(std::string& out, std::string_view field, Separator separator);

// The text of a line ending.
std::string_view EndingText(LineEnding ending);

}  // namespace tavlora::cli
