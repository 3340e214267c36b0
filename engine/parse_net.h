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

// Parses with `decimalMark`, one UTF-8 character (any other text is taken as
// ".", as DecimalMarkFromSymbol rules); the caller says which mark is meant.
Extended ParseNet(std::string_view text, std::string_view decimalMark);

}  // namespace tavlora
