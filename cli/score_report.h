// The command-line form: computes the scores of one set of nets (or of six
// answer counts, whose nets are shown first) and prints each text that the
// calculation writes, labelled as the window labels its field, as soon as it
// is written. An error ends the calculation where the window's would end: the
// scores shown before it stay printed and the message goes to the error
// writer, as it stands (the window's full-stop rule is not applied). Bad
// answer counts stop everything before the first line is printed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "messages.h"
#include "sections.h"

namespace tavlora::cli {

// The window's labels of the quantitative, verbal and equal-weight fields,
// as the window design holds them.
const std::array<std::string, 3>& ScoreLabels();

// The label of a section's net ("Sayısal 1 Net" and so on), as the window
// design holds it.
std::string NetLabel(Section section);

// One output line: the label, a colon and the text, the texts of all labels
// (nets and scores) starting in the same column.
std::string LabelledLine(const std::string& label, const std::string& text);

// Receives one whole line (with its LF) or one message (without).
using WriteText = std::function<void(const std::string& text)>;

// True when the calculation ended without an error. The nets are read and
// the scores written with `decimalMark`.
bool ReportScores(const std::array<std::string, 3>& nets, std::string_view decimalMark, const WriteText& out,
                  const WriteText& error);
// Bad answer counts are reported in `language`.
bool ReportAnswers(const std::array<std::string, 6>& counts, std::string_view decimalMark, const WriteText& out,
                   const WriteText& error, Language language);

}  // namespace tavlora::cli
