// The rule for a decimal mark: one well-formed UTF-8 character other than
// NUL, "." for anything else (several characters, a broken sequence, an empty
// text). ParseNet and the Calculate entry points take the mark from their
// caller and apply this rule; FormatScore writes the mark it is given as it
// is. Where a mark comes from (regional settings, an option, a page) is the
// caller's business.
#pragma once

#include <string>
#include <string_view>

namespace tavlora {

// `symbol` itself when it is exactly one well-formed UTF-8 character other
// than NUL, "." otherwise.
std::string DecimalMarkFromSymbol(std::string_view symbol);

// The mark as the engine uses a caller's `mark`: by the rule above, without a
// copy when it is one ASCII byte other than NUL (the usual case); otherwise
// the rule's result, kept in `storage`, which must outlive the view.
std::string_view UsableDecimalMark(std::string_view mark, std::string& storage);

}  // namespace tavlora
