// The roster batch form, the default of --batch: a file as a spreadsheet
// program saves it (a header row, perhaps rows above it, name or number
// columns, TAB, ';' or ',' between fields with quoting where a field needs
// it, any of the encodings of text_encoding.h, LF, CR-LF or CR line ends)
// comes back with the scores beside each candidate, in the same encoding,
// separator and line endings, so that the program that saved it opens the
// result again as it was.
//
// The first `skip` records are passed through as they stand. The nets are
// then the last three fields of a record (the last six answer counts with
// --answers), or the fields that --columns names. Each output record is the
// input record's fields as read (quoted where they were quoted), then (with
// answer counts) the three nets, the three scores and the message; fields
// that the calculation did not reach stay empty. Where the decimal mark is
// the separator, the fields that hold it (every score) are quoted, as the
// input's nets must be. The header, or without one the first record that is
// not blank, sets how many fields a record has; a record with another number
// gets a message. The first such record is taken as the header when the
// options say so, or when none of its fields reads as a number (which the
// result reports, so that the user can be told). Blank records, and those
// whose fields hold only spaces, are written back as they were and are no
// error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "delimited.h"
#include "line_reader.h"
#include "messages.h"
#include "text_encoding.h"
#include "text_sink.h"

namespace tavlora::cli {

struct RosterOptions {
    bool answers = false;
    std::vector<int> columns;            // 1-based numbers of the net fields; empty: the last ones
    std::optional<bool> header;          // absent: decided from the first record
    std::optional<Separator> separator;  // absent: decided from the first record
    std::size_t skip = 0;                // records passed through before the header
    std::size_t fieldLimit = kFieldLimit;
    Language language = Language::English;  // of the message column's own notes
};

// The header's fields that follow the input's own.
std::vector<std::string> OutputHeaderFields(bool answers);

struct RosterResult {
    BatchResult batch;
    std::size_t guessedHeaderLine = 0;  // the header's line, when it was taken as one by its look
};

// Reads `bytes` in `encoding` and writes the output to `sink` (which
// encodes it), with `mark` as the decimal mark; refuses to start when the
// mark cannot be written in the encoding. Whatever ends the run, the rows
// computed before it are flushed to `sink` first; an exception (running out
// of memory) is passed on after that.
RosterResult RunRoster(ChunkSource& bytes, Encoding encoding, const RosterOptions& options, const std::string& mark,
                       TextSink& sink);

}  // namespace tavlora::cli
