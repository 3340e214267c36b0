// The roster batch form, the default of --batch: a file as a spreadsheet
// program saves it (a header row, name or number columns, ';' or TAB between
// fields, any of the encodings of text_encoding.h, LF or CR-LF) comes back
// with the scores beside each candidate, in the same encoding, separator and
// line endings, so that the program that saved it opens the result again.
//
// The nets are the last three fields of a record (the last six answer counts
// with --answers), or the fields that --columns names. Each output record is
// the input record's fields as read, then (with answer counts) the three
// nets, the three scores and the message; fields that the calculation did not
// reach stay empty. The header, or without one the first non-empty record,
// sets how many fields a record has; a record with another number gets a
// message. A header is the first non-blank record when none of its net fields
// reads as a number (unless the options say). Blank records, and those whose
// fields hold only spaces, are written back as they were and are no error.
#pragma once

#include <optional>
#include <vector>

#include "batch.h"
#include "delimited.h"
#include "line_reader.h"
#include "text_encoding.h"
#include "text_sink.h"

namespace tavlora::cli {

struct RosterOptions {
    bool answers = false;
    std::vector<int> columns;            // 1-based numbers of the net fields; empty: the last ones
    std::optional<bool> header;          // absent: decided from the first record
    std::optional<Separator> separator;  // absent: decided from the first non-blank line
};

// The header's fields that follow the input's own.
std::vector<std::string> OutputHeaderFields(bool answers);

// Reads `bytes` in `encoding` and writes the output to `output` (which
// encodes it). Uses the current DecimalMark(); refuses to start when the
// mark cannot be told from the separator or written in the encoding.
BatchResult RunRoster(ChunkSource& bytes, Encoding encoding, const RosterOptions& options, TextSink& output);

}  // namespace tavlora::cli
