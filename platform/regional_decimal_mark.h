// The decimal mark of the user's regional settings, for the programs that
// follow them (both windows and tavlora-cli): the one process-wide mark their
// shells hand to the engine with every calculation. The engine itself keeps
// no mark; the web page, which has no regional settings to read, never uses
// this. The mark is one character, held as its UTF-8 bytes (never empty,
// never NUL). The platform-specific read lives in its own file per system.
// Single-threaded by design: the mark changes only between two calculations.
#pragma once

#include <string>
#include <string_view>

namespace tavlora {

// The current mark; "." until LoadDecimalMark or SetDecimalMark says otherwise.
const std::string& DecimalMark();

// Reads the decimal symbol of the user's current regional settings. A symbol
// that is not exactly one character, or a failed read, gives "."
// (DecimalMarkFromSymbol). Never fails.
void LoadDecimalMark();

// Sets the mark explicitly (a command-line choice, or a test), by the same rule.
void SetDecimalMark(std::string_view mark);

namespace platform {
// The user's decimal symbol as the platform reports it, in UTF-8, or an empty
// text when the read fails. `firstRead` is true at start-up only.
std::string ReadRegionalDecimalSymbol(bool firstRead);
}  // namespace platform

}  // namespace tavlora
