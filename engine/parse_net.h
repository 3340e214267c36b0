// ParseNet: turns the text of one net-count field into an Extended value.
// It accepts a plain decimal number (blanks around it, one sign, digits with
// the decimal mark, an optional exponent) and converts it digit by digit with
// the Extended operations, so the result is bit-exact on every platform.
// Any other text, or a value beyond the extended range, raises EConvertError
// quoting the whole text. It keeps no state.
#pragma once

#include <string_view>

#include "extended.h"

namespace tavlora {

// Parses with the current DecimalMark(), read once at the start.
Extended ParseNet(std::string_view text);

// Parses with an explicit mark (one UTF-8 character).
Extended ParseNet(std::string_view text, std::string_view decimalMark);

}  // namespace tavlora
