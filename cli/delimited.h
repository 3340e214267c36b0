// Delimited text, as spreadsheet programs save it: records of fields with a
// TAB, ';' or ',' between them, quoted as RFC 4180 says whichever the
// separator: a quoted field ("Yılmaz; Ali", "12,5") may hold the separator,
// a doubled "" inside quotes is one quote, and line breaks, so one record can
// span several lines (the break stays in the field byte for byte). A quote
// that does not open a field is an ordinary character, and text between a
// closing quote and the next separator belongs to the field. The reader
// works on the lines of a LineReader and keeps only the current record; a
// quoted field that grows past a limit ends its record there, so that one
// stray quote cannot make the reader hold the rest of the file. The writer
// quotes a field where it must, or where the input did. This knows nothing
// of nets or scores.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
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

// A line with nothing but spaces in it (or nothing at all).
bool IsBlank(std::string_view line);

// More than a name or a net ever needs; a quoted field that grows past it
// is a quote that was never meant to open one.
inline constexpr std::size_t kFieldLimit = std::size_t{1} << 20;

struct Record {
    std::vector<std::string> fields;       // unquoted
    std::vector<bool> quoted;              // per field: it was quoted in the input
    std::string text;                      // the record as it stood, line breaks inside included, when it may
                                           // be empty (nothing but blanks, quotes and separators); else empty
    std::string_view plainLine;            // the record's one line when it holds no quote (its fields as they
                                           // stood); valid until the next record is read; else empty
    LineEnding ending = LineEnding::None;  // the ending of its last line
    std::size_t line = 0;                  // the number of its first line, from 1
    std::size_t lastLine = 0;              // ... and of its last

    // A quoted field that the file ends inside, or that grew past the
    // limit: the record ends there, and the quote opened on `quoteLine`.
    enum class Fault { None, UnclosedQuote, OverlongField };
    Fault fault = Fault::None;
    std::size_t quoteLine = 0;
};

class RecordReader {
public:
    // Without a separator, the first record that is not blank decides it
    // (see Next()).
    RecordReader(LineReader& lines, std::optional<Separator> separator, std::size_t fieldLimit = kFieldLimit)
        : lines_(lines), separator_(separator), fieldLimit_(fieldLimit) {}

    // The next record. Before the separator is known, a blank line is a
    // record of one field, the line itself; the first other record is read
    // with each separator in turn (quotes and line breaks in quoted fields
    // taken into account), and the file's separator is the first of TAB,
    // ';' and ',' that splits it into fields without leaving a quote inside
    // a field (as '1,"Ali; Veli",40' is left by ';'); failing that, the
    // first that splits it. When none does because a quote in the first
    // line is never closed, the separator that line holds most often, read
    // without quotes; TAB when there is none.
    bool Next(Record& record);

    // Known once a record that is not blank has been read (or given from the start).
    std::optional<Separator> KnownSeparator() const { return separator_; }

    bool ReadFailed() const { return lines_.ReadFailed(); }
    int ReadError() const { return lines_.ReadError(); }

private:
    struct Line {
        std::string text;
        LineEnding ending;
        std::size_t number;
    };

    // The next line: one read ahead while detecting, else the reader's.
    bool NextLine();
    // Splits `line` into fields with `separator`, going on with the quoted
    // field left open by the line before; true when the record ends with it.
    bool SplitLine(std::string_view line, Separator separator, Record& record);
    // Splits a line that holds no quote, the whole record.
    static void SplitPlainLine(std::string_view line, Separator separator, Record& record);
    // Reads a whole record with `separator` from the current line on.
    void ReadRecord(Separator separator, Record& record);
    Separator DetectSeparator();

    LineReader& lines_;
    std::optional<Separator> separator_;
    std::size_t fieldLimit_;
    std::deque<Line> ahead_;  // lines read while detecting, not yet given out
    std::string line_;
    LineEnding ending_ = LineEnding::None;
    std::size_t lineNumber_ = 0;
    bool inQuotes_ = false;
    bool watchQuotes_ = false;  // while detecting: note quotes inside unquoted fields
    bool strayQuote_ = false;
};

// Appends `field` to `out` as a field of `separator`'s files: quoted (with
// doubled quotes inside) when it holds the separator, a quote, CR or LF, or
// when `quote` asks; as it is otherwise.
void AppendField(std::string& out, std::string_view field, Separator separator, bool quote = false);

}  // namespace tavlora::cli
