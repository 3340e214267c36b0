/*
 * Settles the decimal mark, trying a one-byte test before the full, copying check.
 */
#include "decimal_mark.h"

#include "utf8.h"

namespace tavlora {

std::string DecimalMarkFromSymbol(std::string_view symbol) {
    // Without the explicit length this view would be empty, not one NUL.
    if (symbol == std::string_view("\0", 1) || !IsOneUtf8Character(symbol)) return ".";
    return std::string(symbol);
}

std::string_view UsableDecimalMark(std::string_view mark, std::string& storage) {
    // Where char is signed, an uncast byte above 0x7F is negative and would pass.
    if (mark.size() == 1 && mark[0] != '\0' && static_cast<unsigned char>(mark[0]) < 0x80) return mark;
    storage = DecimalMarkFromSymbol(mark);
    return storage;
}

}  // namespace tavlora
