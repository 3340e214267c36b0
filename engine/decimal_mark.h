// DecimalMark: the one decimal mark of the whole process, which ParseNet
// accepts and FormatScore writes. It is one character, held as its UTF-8
// bytes (never empty, never NUL). LoadDecimalMark takes it from the user's
// regional settings; the platform-specific read lives in its own file.
// Single-threaded by design: the mark changes only between two calculations.
#pragma once

#include <string>
#include <string_view>

namespace tavlora {

// The current mark; "." until LoadDecimalMark or SetDecimalMark says otherwise.
const std::string& DecimalMark();

// Reads the decimal symbol of the user's current regional settings. A symbol
// that is not exactly one character, or a failed read, gives ".". Never fails.
void LoadDecimalMark();

// Sets the mark explicitly (a command-line choice, or a test). A text that is
// not exactly one UTF-8 character gives ".", as a regional read would.
void SetDecimalMark(std::string_view mark);

// The rule both of the above apply: `symbol` itself when it is exactly one
// well-formed UTF-8 character other than NUL, "." otherwise.
std::string DecimalMarkFromSymbol(std::string_view symbol);

namespace platform {
// The user's decimal symbol as the platform reports it, in UTF-8, or an empty
// text when the read fails. `firstRead` is true at start-up only.
std::string ReadRegionalDecimalSymbol(bool firstRead);
}  // namespace platform

}  // namespace tavlora
